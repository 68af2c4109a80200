#include "platform/headless_machine.h"

namespace platform {

void HeadlessMachine::AwaitInput(WaitKind kind, std::int64_t deadlineMicros) {
  if (!source_) throw QuitRequested{};
  source_(*this, kind, deadlineMicros);
}

void HeadlessMachine::ShowErrorReport(int code, std::string_view) { errorReports_.push_back(code); }

Picture HeadlessMachine::Shot() const {
  Picture picture;
  Compose(picture, true);
  return picture;
}

}  // namespace platform
