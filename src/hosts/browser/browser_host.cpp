#include "hosts/browser/browser_host.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "machine/picture.h"

#include "hosts/browser/browser_input.h"
#include "hosts/browser/browser_page.h"
#include "hosts/common/text_copy.h"
#include "hosts/common/pacing.h"
#include "hosts/common/keys.h"

namespace hosts {

namespace {

// One frame of a 60 Hz display; a frame counts as due a little early so that presents
// keep in step with the animation frames the waits end on.
constexpr std::int64_t kFrameMicros = 16'667;
constexpr std::int64_t kFrameDueMicros = 12'000;
// When the program falls this far behind modelled time, pacing starts afresh instead of
// rushing to catch up.
constexpr std::int64_t kMaxLagMicros = 100'000;
// Blinking text: visible for the first half of each period.
constexpr std::int64_t kBlinkPeriodMicros = 500'000;
// Events waiting beyond this many are dropped (the program has stopped reading them).
constexpr std::size_t kMaxQueuedEvents = 1024;

// Wait codes as the page's status shows them.
constexpr int kBusy = 0;
int WaitCode(machine::WaitKind kind) {
  switch (kind) {
    case machine::WaitKind::kMouseRead:
      return 1;
    case machine::WaitKind::kKeyEntry:
      return 2;
    case machine::WaitKind::kTimedWait:
      return 3;
  }
  return kBusy;
}

BrowserHost* activeMachine = nullptr;

EM_BOOL OnKeyDown(int /*eventType*/, const EmscriptenKeyboardEvent* event, void* /*userData*/) {
  if (!activeMachine) return EM_FALSE;
  // An input method is composing: its text arrives through the page's input field.
  if (event->keyCode == 229) return EM_FALSE;
  return activeMachine->QueueKeyDown(event->key, event->shiftKey, event->ctrlKey, event->altKey,
                                     event->metaKey)
             ? EM_TRUE
             : EM_FALSE;
}

std::uint32_t Rgba(int colour) {
  const machine::Rgb& c = machine::Palette()[colour & 15];
  // Little-endian memory order R, G, B, A, as ImageData holds it.
  return 0xFF000000u | (std::uint32_t{c.b} << 16) | (std::uint32_t{c.g} << 8) | c.r;
}

}  // namespace

extern "C" {
// Called by the page with text from its input field (input methods, pasting, soft keyboards).
EMSCRIPTEN_KEEPALIVE void laborion_type_text(const char* utf8) {
  if (activeMachine && utf8) activeMachine->QueueText(utf8);
}
// The most characters one text event hands over (the page cuts longer pastes to this).
EMSCRIPTEN_KEEPALIVE int laborion_text_limit() { return static_cast<int>(machine::kEntryLimit); }
// A key by its DOM `key` value that reached the entry field without a key press of its own
// (a soft keyboard's Backspace or Enter).
EMSCRIPTEN_KEEPALIVE void laborion_press_key(const char* key) {
  if (activeMachine && key) activeMachine->QueueKeyDown(key, false, false, false, false);
}
// A pointer event at client coordinates in CSS pixels (see page::ListenPointer).
EMSCRIPTEN_KEEPALIVE void laborion_pointer(double clientX, double clientY, int buttons, int press) {
  if (activeMachine) activeMachine->QueueMouse(clientX, clientY, buttons, press != 0);
}
}

BrowserHost* BrowserHost::active() { return activeMachine; }

BrowserHost::BrowserHost(const BrowserOptions& options, bool mouseDriver)
    : options_(options),
      mouseDriver_(mouseDriver),
      composed_(std::make_unique<machine::Picture>()),
      shown_(std::make_unique<machine::Picture>()),
      rgba_(std::make_unique<std::uint32_t[]>(machine::kScreenWidth * machine::kScreenHeight)) {
  if (activeMachine) throw std::logic_error("only one browser machine at a time");
  if (!page::OpenCanvas()) throw std::runtime_error("the page has no canvas with id 'screen'");
  for (int colour = 0; colour < 16; ++colour) colours_[colour] = Rgba(colour);
  activeMachine = this;

  // Presses on the picture; moves and releases anywhere, so that a button let go beside the
  // canvas is seen.
  page::ListenPointer(true);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKeyDown);
  page::InstallBeeper(options_.volume);

  Reanchor();
  lastYieldMicros_ = page::NowMicros();
}

BrowserHost::~BrowserHost() {
  page::ListenPointer(false);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  page::PlayBeeper(0, 0);
  activeMachine = nullptr;
}

// --- Events ------------------------------------------------------------------------------

void BrowserHost::QueueMouse(double clientX, double clientY, int buttons, bool press) {
  const page::CanvasRect place = page::CanvasPlace();
  const PicturePoint point =
      CanvasToPicture(clientX - place.left, clientY - place.top, place.width, place.height);
  Event event;
  event.kind = press ? Event::Kind::kPress : Event::Kind::kMouse;
  event.x = point.x;
  event.y = point.y;
  event.buttons = buttons;
  // A move after a move replaces it: only the latest position matters between reads.
  if (!press && !events_.empty() && events_.back().kind == Event::Kind::kMouse &&
      events_.back().buttons == buttons) {
    events_.back() = event;
    return;
  }
  if (events_.size() >= kMaxQueuedEvents) return;
  events_.push_back(std::move(event));
}

bool BrowserHost::QueueKeyDown(std::string_view key, bool shift, bool ctrl, bool alt,
                                  bool meta) {
  const HostKey hostKey = HostKeyForDomKey(key);
  const KeyModifiers modifiers{shift, ctrl, alt};
  switch (CommandForKey(hostKey, modifiers)) {
    case WindowCommand::kToggleMute:
      muted_ = !muted_;
      page::MuteBeeper(muted_);
      return true;
    case WindowCommand::kToggleFullScreen:
    case WindowCommand::kSaveScreenshot:
    case WindowCommand::kCopyText:  // the page's copy event hands over the text
      return false;  // the browser's own full screen and tools
    case WindowCommand::kNone:
      break;
  }
  std::string keystroke;
  if (hostKey != HostKey::kOther) {
    keystroke = KeystrokeForKey(hostKey, modifiers);
  } else if (!ctrl && !alt && !meta && IsTypedCharacter(key)) {
    std::vector<std::string> typed = KeystrokesForText(key);
    if (!typed.empty()) keystroke = std::move(typed.front());
  } else {
    return false;  // shortcuts and keys of no meaning stay with the browser
  }
  if (keystroke.empty()) return false;
  QueueKeystroke(std::move(keystroke));
  page::PendingKeys(static_cast<int>(keysQueued_ + (console_ ? console_->keysWaiting() : 0)));
  return true;
}

void BrowserHost::QueueKeystroke(std::string keystroke, bool waitsForRoom) {
  if (events_.size() >= kMaxQueuedEvents) return;  // a flood beyond the queue is dropped
  Event event;
  event.kind = Event::Kind::kKey;
  event.keystroke = std::move(keystroke);
  event.waitsForRoom = waitsForRoom;
  events_.push_back(std::move(event));
  ++keysQueued_;
}

void BrowserHost::QueueText(std::string_view utf8) {
  // One event hands over at most what an entry holds; a long paste loses the rest quietly.
  std::vector<std::string> keystrokes = KeystrokesForText(utf8);
  if (keystrokes.size() > machine::kEntryLimit) keystrokes.resize(machine::kEntryLimit);
  for (std::string& keystroke : keystrokes) QueueKeystroke(std::move(keystroke), true);
  page::PendingKeys(static_cast<int>(keysQueued_ + (console_ ? console_->keysWaiting() : 0)));
}

bool BrowserHost::PumpEvents(bool stopAtPress) {
  while (!events_.empty()) {
    if (events_.front().waitsForRoom && console_->keysWaiting() >= static_cast<std::size_t>(machine::kKeyBufferSize)) {
      return false;  // the rest once the program has read some
    }
    Event event = std::move(events_.front());
    events_.pop_front();
    switch (event.kind) {
      case Event::Kind::kKey:
        --keysQueued_;
        console_->FeedKey(std::move(event.keystroke));
        break;
      case Event::Kind::kMouse:
        console_->FeedMouse(event.x, event.y, event.buttons);
        break;
      case Event::Kind::kPress:
        console_->FeedMouse(event.x, event.y, event.buttons);
        if (stopAtPress) return true;
        break;
    }
  }
  return false;
}

// --- Hooks -------------------------------------------------------------------------------

void BrowserHost::AwaitInput(machine::Console& console, machine::WaitKind kind,
                             std::int64_t deadlineMicros) {
  Bind(console);
  PublishScreen();
  if (kind == machine::WaitKind::kMouseRead) {
    ++polls_;
    if (!firstPollMarked_) {
      firstPollMarked_ = true;
      page::MarkFirstPoll();
    }
  }
  waiting_ = true;
  struct EndWait {
    BrowserHost& machine;
    ~EndWait() {
      machine.waiting_ = false;
      machine.Reanchor();
    }
  } endWait{*this};

  // The program sees the mouse buttons only as held or not at each read, so a wait ends at
  // a press: a quick click's release stays queued until the program has read the press.
  const int code = WaitCode(kind);
  if (PumpEvents(true)) {
    PresentIfDue();
    PublishStatus(code);
    return;
  }
  PresentIfDue();
  if (kind != machine::WaitKind::kTimedWait) {
    Yield(MicrosToNextFrame(), code);
    PumpEvents(true);
    return;
  }
  console_->AdvanceClock(Pacing{options_.speed}.TimedWaitStep(
      deadlineMicros - console_->nowMicros(), MicrosToNextFrame(),
      [&](std::int64_t micros) {
        Yield(micros, code);
        PumpEvents(true);
      },
      [] { return page::NowMicros(); }));
}

void BrowserHost::TimeAdvanced(machine::Console& console) {
  Bind(console);
  if (waiting_) return;
  std::int64_t wall = page::NowMicros();
  if (options_.speed > 0) {
    if (wall - DueMicros() > kMaxLagMicros) Reanchor();
    // Modelled time has run ahead: let the wall clock catch up, showing each frame on the way.
    for (std::int64_t ahead = DueMicros() - wall; ahead >= 1000; ahead = DueMicros() - wall) {
      Yield(std::min(ahead, MicrosToNextFrame()), kBusy);
      PumpEvents(false);
      PresentIfDue();
      wall = page::NowMicros();
    }
  }
  // However long the work takes, the page gets a frame now and then.
  if (wall - lastYieldMicros_ >= kFrameMicros) {
    PumpEvents(false);
    PresentIfDue();
    Yield(0, kBusy);
  }
}

void BrowserHost::ToneRequested(machine::Console& console, const machine::ToneRecord& tone) {
  Bind(console);
  if (tone.silent()) {
    page::PlayBeeper(0, 0);
    return;
  }
  page::PlayBeeper(tone.frequency, Pacing{options_.speed}.ToneSeconds(tone.seconds()));
}

void BrowserHost::ShowErrorReport(machine::Console& console, int /*code*/,
                                  std::string_view /*messageSjis*/) {
  Bind(console);
  // The machine has printed the message on the text plane; the page keeps the last picture
  // and tells the stop in words as well (see web_main).
  page::PlayBeeper(0, 0);
  shownValid_ = false;
  Present();
  PublishScreen();
  PublishStatus(kBusy);
}

// --- The screen's text for the page ------------------------------------------------------

void BrowserHost::PublishScreen() {
  const bool entry = console_->entryActive();
  if (!entryPublished_ || *entryPublished_ != entry) {
    page::PublishEntry(entry);
    entryPublished_ = entry;
  }
  const machine::TextPlane& text = console_->text();
  if (textPublished_ && *textPublished_ == text) return;
  for (int row = 1; row <= machine::kTextRows; ++row) {
    std::string line = text.RowUtf8(row);
    if (textPublished_ && line == textPublished_->RowUtf8(row)) continue;
    page::PublishRow(row, line.c_str());
  }
  page::PublishCopyText(TextPlaneAsText(text).c_str());
  textPublished_ = std::make_unique<machine::TextPlane>(text);
}

// --- Waiting -----------------------------------------------------------------------------

void BrowserHost::Yield(std::int64_t micros, int waitCode) {
  PublishStatus(waitCode);
  page::Wait(static_cast<double>(std::max<std::int64_t>(0, micros)) / 1000.0);
  lastYieldMicros_ = page::NowMicros();
}

void BrowserHost::PublishStatus(int waitCode) {
  page::Status(waitCode, polls_, static_cast<int>(keysQueued_ + (console_ ? console_->keysWaiting() : 0)),
               static_cast<double>(console_ ? console_->nowMicros() : 0) / 1000.0);
}

// --- machine::Picture -----------------------------------------------------------------------------

bool BrowserHost::BlinkVisible() const {
  return page::NowMicros() % kBlinkPeriodMicros < kBlinkPeriodMicros / 2;
}

std::int64_t BrowserHost::MicrosToNextFrame() const {
  return std::max<std::int64_t>(0, lastPresentMicros_ + kFrameMicros - page::NowMicros());
}

void BrowserHost::PresentIfDue() {
  if (!shownValid_ || page::NowMicros() - lastPresentMicros_ >= kFrameDueMicros) Present();
}

void BrowserHost::Present() {
  lastPresentMicros_ = page::NowMicros();
  machine::Picture& picture = *composed_;
  console_->Compose(picture, BlinkVisible());
  if (console_->pointerVisible()) machine::DrawPointer(picture, console_->pointerX(), console_->pointerY());
  if (shownValid_ && picture == *shown_) return;
  for (std::size_t i = 0; i < picture.size(); ++i) rgba_[i] = colours_[picture[i] & 15];
  page::DrawCanvas(rgba_.get());
  composed_.swap(shown_);
  shownValid_ = true;
}

// --- Pacing ------------------------------------------------------------------------------

void BrowserHost::Reanchor() {
  wallAnchor_ = page::NowMicros();
  modelAnchor_ = console_ ? console_->nowMicros() : 0;
}

std::int64_t BrowserHost::DueMicros() const {
  return wallAnchor_ + Pacing{options_.speed}.WallFor(console_->nowMicros() - modelAnchor_);
}

}  // namespace hosts
