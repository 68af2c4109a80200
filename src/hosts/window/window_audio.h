// The beeper of the window front end: a square wave played from the host's audio device.
// Without a device (or without an audio subsystem at all) it stays silent after one line on
// standard error; the program runs the same.
#pragma once

#include <atomic>
#include <cstdint>

namespace hosts {

class WindowBeeper {
 public:
  // `volume` 0-100. Opens the default playback device.
  explicit WindowBeeper(int volume);
  ~WindowBeeper();
  WindowBeeper(const WindowBeeper&) = delete;
  WindowBeeper& operator=(const WindowBeeper&) = delete;

  // Starts a square wave of `frequency` Hz lasting `seconds`, replacing any tone still
  // sounding. A frequency or length of 0 silences the beeper at once.
  void Play(int frequency, double seconds);
  void SetMuted(bool muted) { muted_.store(muted); }
  bool muted() const { return muted_.load(); }
  bool available() const { return device_ != 0; }

 private:
  bool Open(int volume);
  // Runs on the audio thread; fills `bytes` bytes of signed 16-bit mono samples.
  static void Fill(void* self, std::uint8_t* stream, int bytes);

  std::uint32_t device_ = 0;  // 0: no device
  int sampleRate_ = 0;
  std::int16_t amplitude_ = 0;
  std::atomic<bool> muted_{false};
  // Tone state, touched only with the device locked (or on the audio thread).
  double phase_ = 0;      // 0-1 through one period
  double phaseStep_ = 0;  // periods per sample
  std::int64_t samplesLeft_ = 0;
};

}  // namespace hosts
