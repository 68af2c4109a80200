#include "hosts/headless/headless_machine.h"

namespace hosts {

HeadlessMachine::HeadlessMachine()
    : machine::Machine(static_cast<machine::Host&>(*this)),
      machine::Console(static_cast<machine::Machine&>(*this)) {}

HeadlessMachine::HeadlessMachine(InputSource source) : HeadlessMachine() {
  source_ = std::move(source);
}

void HeadlessMachine::AwaitInput(machine::Console&, machine::WaitKind kind,
                                 std::int64_t deadlineMicros) {
  if (!source_) throw machine::QuitRequested{};
  source_(*this, kind, deadlineMicros);
}

void HeadlessMachine::TimeAdvanced(machine::Console&) {
  if (observer_) observer_(*this);
}

void HeadlessMachine::ToneRequested(machine::Console&, const machine::ToneRecord& tone) {
  if (tones_.size() >= kToneRecordLimit) {
    tones_.erase(tones_.begin(), tones_.begin() + kToneRecordLimit / 2);
    tonesDropped_ += kToneRecordLimit / 2;
  }
  tones_.push_back(tone);
}

void HeadlessMachine::ShowErrorReport(machine::Console&, int code, std::string_view) {
  errorReports_.push_back(code);
}

void HeadlessMachine::ClearToneRecord() {
  tones_.clear();
  tonesDropped_ = 0;
}

machine::Picture HeadlessMachine::Shot() const {
  machine::Picture picture;
  Compose(picture, true);
  return picture;
}

}  // namespace hosts
