#include "hosts/window/window_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace hosts {

namespace {

constexpr int kWantedSampleRate = 48000;
// Loudest square wave, at volume 100: half of full scale, which is plenty for a beeper.
constexpr double kFullVolumeAmplitude = 16000;

// While the sound drivers are probed, the system's sound libraries write their own complaints
// (a dozen lines when there is no sound card) straight to standard error; the program says in
// one line instead what it means for the user.
class QuietStandardError {
 public:
  QuietStandardError() {
#if defined(__unix__) || defined(__APPLE__)
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
#endif
  }
  ~QuietStandardError() {
#if defined(__unix__) || defined(__APPLE__)
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
#endif
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

WindowBeeper::WindowBeeper(int volume) {
  if (!Open(volume)) std::fputs("laborion: no sound device; the beeper is silent\n", stderr);
}

bool WindowBeeper::Open(int volume) {
  QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = kWantedSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 512;  // about 10 ms: a click stays a click
  wanted.callback = &WindowBeeper::Fill;
  wanted.userdata = this;
  SDL_AudioSpec got{};
  const SDL_AudioDeviceID device =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  device_ = device;
  sampleRate_ = got.freq;
  amplitude_ = static_cast<std::int16_t>(kFullVolumeAmplitude * std::clamp(volume, 0, 100) / 100);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

WindowBeeper::~WindowBeeper() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void WindowBeeper::Play(int frequency, double seconds) {
  if (device_ == 0) return;
  // Above half the sample rate a square wave only aliases; such a tone is not heard.
  const bool audible = frequency > 0 && seconds > 0 && frequency < sampleRate_ / 2;
  SDL_LockAudioDevice(device_);
  if (audible) {
    phaseStep_ = static_cast<double>(frequency) / sampleRate_;
    samplesLeft_ = std::llround(seconds * sampleRate_);
  } else {
    samplesLeft_ = 0;
  }
  SDL_UnlockAudioDevice(device_);
}

void WindowBeeper::Fill(void* self, std::uint8_t* stream, int bytes) {
  auto& beeper = *static_cast<WindowBeeper*>(self);
  auto* samples = reinterpret_cast<std::int16_t*>(stream);
  const int count = bytes / static_cast<int>(sizeof(std::int16_t));
  const std::int16_t amplitude = beeper.muted_.load() ? 0 : beeper.amplitude_;
  for (int i = 0; i < count; ++i) {
    if (beeper.samplesLeft_ <= 0) {
      samples[i] = 0;
      continue;
    }
    samples[i] = beeper.phase_ < 0.5 ? amplitude : static_cast<std::int16_t>(-amplitude);
    beeper.phase_ += beeper.phaseStep_;
    if (beeper.phase_ >= 1) beeper.phase_ -= 1;
    --beeper.samplesLeft_;
  }
}

}  // namespace hosts
