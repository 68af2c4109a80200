// The machine without a window, for tests and scripted runs. Its clock moves only by the
// modelled cost of the work, so blinking, tone times and waits are deterministic. At every
// wait point it asks its input source what happens next; with no source, a wait point ends
// the program (QuitRequested), as a closed window does.
#pragma once

#include <functional>

#include "platform/machine.h"

namespace platform {

class HeadlessMachine : public Machine {
 public:
  // Called at each wait point. It may feed input (FeedKey, FeedMouse) and return to let the
  // program go on, advance time for a timed wait, or throw QuitRequested.
  using InputSource = std::function<void(HeadlessMachine&, WaitKind, std::int64_t deadlineMicros)>;

  HeadlessMachine() { SetToneRecording(true); }
  explicit HeadlessMachine(InputSource source) : source_(std::move(source)) {
    SetToneRecording(true);
  }

  void SetInputSource(InputSource source) { source_ = std::move(source); }
  // Lets modelled time pass (for a timed wait that no key ends).
  void PassTime(std::int64_t micros) { AdvanceClock(micros); }
  // The composed picture with blinking text in its visible phase.
  Picture Shot() const;
  // Error reports shown so far (code of each).
  const std::vector<int>& errorReports() const { return errorReports_; }

 protected:
  void AwaitInput(WaitKind kind, std::int64_t deadlineMicros) override;
  void ShowErrorReport(int code, std::string_view messageSjis) override;

 private:
  InputSource source_;
  std::vector<int> errorReports_;
};

}  // namespace platform
