#include "hosts/browser/browser_host.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "draw/button.h"
#include "hosts/browser/browser_input.h"
#include "hosts/browser/browser_page.h"
#include "hosts/common/keys.h"
#include "hosts/common/text_copy.h"
#include "machine/glyph_table.h"
#include "machine/machine.h"
#include "machine/picture.h"
#include "machine/sjis.h"

namespace hosts {

namespace {

// Events waiting beyond this many are dropped (the program has stopped reading them).
constexpr std::size_t kMaxQueuedEvents = 1024;

// The longest the first picture is given to reach the screen before the words are read (a
// page in a hidden tab draws no frames).
constexpr double kFirstFrameMillis = 100;

// How many of the program's busy steps may pass between two looks at the clock.
constexpr int kStepsPerClockRead = 16;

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

// The words as the page takes them: a line a line of the screen, its pieces "X,Y,TEXT" apart
// by tabs (no piece holds a tab).
std::string WordsForPage(const std::vector<ScreenLine>& lines) {
  std::string words;
  for (const ScreenLine& line : lines) {
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (i != 0) words += '\t';
      words += std::to_string(line[i].x) + ',' + std::to_string(line[i].y) + ',' + line[i].utf8;
    }
    words += '\n';
  }
  return words;
}

// The buttons on the screen by their labels' middles, "X,Y" a line, for the page's keyboard
// path. A label spaced out ("酢  酸") reads as two pieces of one button.
std::string ButtonsForPage(const std::vector<ScreenLine>& lines) {
  constexpr int kLabelGap = 24;
  std::vector<ScreenPiece> labels;
  for (const ScreenLine& line : lines) {
    for (const ScreenPiece& piece : line) {
      if (piece.foreground != draw::kButtonLabelInk ||
          piece.background != (draw::kButtonLabelBox & 15))
        continue;
      if (!labels.empty() && labels.back().y == piece.y &&
          piece.x - (labels.back().x + labels.back().width) <= kLabelGap) {
        labels.back().width = piece.x + piece.width - labels.back().x;
        continue;
      }
      labels.push_back(piece);
    }
  }
  std::string buttons;
  for (const ScreenPiece& label : labels)
    buttons += std::to_string(label.x + label.width / 2) + ',' + std::to_string(label.y + 8) + '\n';
  return buttons;
}

}  // namespace

extern "C" {
// Called by the page with text from its input field (input methods, pasting, soft keyboards).
EMSCRIPTEN_KEEPALIVE void laborion_type_text(const char* utf8) {
  if (activeMachine && utf8) activeMachine->QueueText(utf8);
}
// The picture as the window's F12 saves it (blinking text shown, no pointer, no cursor), handed
// to the page's onLaborionPicture; nothing before the program has started.
EMSCRIPTEN_KEEPALIVE void laborion_save_picture() {
  if (activeMachine) activeMachine->OfferPicture();
}
// The most characters one text event hands over (the page cuts longer pastes to this).
EMSCRIPTEN_KEEPALIVE int laborion_text_limit() { return static_cast<int>(machine::kEntryLimit); }
// A key by its DOM `key` value that reached the entry field without a key press of its own
// (a soft keyboard's Backspace or Enter).
EMSCRIPTEN_KEEPALIVE void laborion_press_key(const char* key) {
  if (activeMachine && key) activeMachine->QueueKeyDown(key, false, false, false, false);
}
// A pointer event at client coordinates in CSS pixels (see page::ListenPointer); `touch` for a
// finger or a pen.
EMSCRIPTEN_KEEPALIVE void laborion_pointer(double clientX, double clientY, int buttons, int press,
                                           int touch) {
  if (activeMachine) activeMachine->QueueMouse(clientX, clientY, buttons, press != 0, touch != 0);
}
// The page's keyboard path: the pointer to picture pixel (x, y), buttons as for
// laborion_pointer.
EMSCRIPTEN_KEEPALIVE void laborion_point_at(int x, int y, int buttons, int press) {
  if (activeMachine) activeMachine->QueuePicturePoint(x, y, buttons, press != 0);
}
}

BrowserHost* BrowserHost::active() { return activeMachine; }

BrowserHost::BrowserHost(const BrowserOptions& options, bool mouseDriver)
    : options_(options),
      mouseDriver_(mouseDriver),
      machine_(*this),
      console_(machine_),
      presenter_(options.speed, page::NowMicros),
      rgba_(std::make_unique<std::uint32_t[]>(machine::kScreenPixels)) {
  if (activeMachine) std::abort();  // only one at a time
  for (int colour = 0; colour < 16; ++colour) colours_[colour] = Rgba(colour);
  activeMachine = this;
  // The web build's glyph tables leave the code page 932 readings to the browser.
  machine::SetReadingsSource(page::ReadCodePage932);

  // Presses on the picture; moves and releases anywhere, so that a button let go beside the
  // canvas is seen.
  page::ListenPointer(true);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKeyDown);
  page::InstallBeeper(options_.volume);
  presenter_.DrawEntryCursor(false);

  lastYieldMicros_ = page::NowMicros();
}

BrowserHost::~BrowserHost() { ReleasePage(); }

void BrowserHost::ReleasePage() {
  page::ListenPointer(false);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  page::PlayBeeper(0, 0);
  activeMachine = nullptr;
}

// --- Events ------------------------------------------------------------------------------

void BrowserHost::QueueMouse(double clientX, double clientY, int buttons, bool press, bool touch) {
  const page::CanvasRect place = page::CanvasPlace();
  const PicturePoint point =
      CanvasToPicture(clientX - place.left, clientY - place.top, place.width, place.height);
  const bool hidden = touch && buttons == 0;
  if (hidden != pointerHidden_) {
    pointerHidden_ = hidden;
    presenter_.HidePointer(hidden);
    page::EndWait();  // the picture changes
  }
  QueuePicturePoint(point.x, point.y, buttons, press);
}

void BrowserHost::QueuePicturePoint(int x, int y, int buttons, bool press) {
  const PicturePoint point{x, y};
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
  page::EndWait();
}

bool BrowserHost::QueueKeyDown(std::string_view key, bool shift, bool ctrl, bool alt, bool meta) {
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
      return false;                 // the browser's own full screen and tools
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
  page::PendingKeys(PendingKeys());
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
  page::EndWait();
}

void BrowserHost::QueueText(std::string_view utf8) {
  // One event hands over at most what an entry holds; a long paste loses the rest quietly.
  std::vector<std::string> keystrokes = KeystrokesForText(utf8);
  if (keystrokes.size() > machine::kEntryLimit) keystrokes.resize(machine::kEntryLimit);
  for (std::string& keystroke : keystrokes) QueueKeystroke(std::move(keystroke), true);
  page::PendingKeys(PendingKeys());
}

int BrowserHost::PendingKeys() const {
  return static_cast<int>(keysQueued_ + console_.keysWaiting());
}

bool BrowserHost::PumpEvents(bool stopAtPress) {
  std::size_t taken = 0;
  bool stopped = false;
  while (taken < events_.size() && !stopped) {
    if (events_[taken].waitsForRoom &&
        console_.keysWaiting() >= static_cast<std::size_t>(machine::kKeyBufferSize)) {
      break;  // the rest once the program has read some
    }
    Event event = std::move(events_[taken++]);
    switch (event.kind) {
      case Event::Kind::kKey:
        --keysQueued_;
        console_.FeedKey(std::move(event.keystroke));
        break;
      case Event::Kind::kMouse:
        console_.FeedMouse(event.x, event.y, event.buttons);
        break;
      case Event::Kind::kPress:
        console_.FeedMouse(event.x, event.y, event.buttons);
        stopped = stopAtPress;
        break;
    }
  }
  events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(taken));
  return stopped;
}

// --- Hooks -------------------------------------------------------------------------------

void BrowserHost::AwaitInput(machine::Console& /*console*/, machine::WaitKind kind,
                             std::int64_t deadlineMicros) {
  if (kind == machine::WaitKind::kMouseRead) {
    ++polls_;
    if (!firstPollMarked_) {
      firstPollMarked_ = true;
      ShowFirstPicture();
    }
  }
  PublishScreen();
  waiting_ = true;
  struct EndWait {
    BrowserHost& machine;
    ~EndWait() {
      machine.waiting_ = false;
      machine.presenter_.Reanchor(machine.console_.nowMicros());
    }
  } endWait{*this};

  // The program sees the mouse buttons only as held or not at each read, so a wait ends at
  // a press: a quick click's release stays queued until the program has read the press.
  const int code = WaitCode(kind);
  if (PumpEvents(true)) {
    Present();
    PublishStatus(code, false);
    return;
  }
  Present();
  // Typed text fed up to the buffer's room: the entry reads it before anything else happens.
  if (kind == machine::WaitKind::kKeyEntry && console_.keysWaiting() > 0) {
    PublishStatus(code, false);
    return;
  }
  if (kind != machine::WaitKind::kTimedWait) {
    Yield(presenter_.WakeIn(console_), code);
    PumpEvents(true);
    return;
  }
  console_.AdvanceClock(presenter_.pacing().TimedWaitStep(
      deadlineMicros - console_.nowMicros(), presenter_.WakeIn(console_),
      [&](std::int64_t micros) {
        Yield(micros, code);
        PumpEvents(true);
      },
      [] { return page::NowMicros(); }));
}

void BrowserHost::TimeAdvanced(machine::Console& /*console*/) {
  if (waiting_) return;
  // Modelled time has run ahead: let the wall clock catch up, showing each frame on the way.
  presenter_.CatchUp(
      console_.nowMicros(),
      [&](std::int64_t micros) {
        Yield(micros, kBusy);
        PumpEvents(false);
      },
      [&] { Present(); });
  // However long the work takes, the page gets a frame now and then. The clock is a call out
  // to the page that costs more than most of the program's steps: it is read every
  // kStepsPerClockRead of them (the menu's first drawing takes some 1 700 steps).
  if (++stepsUnclocked_ < kStepsPerClockRead) return;
  stepsUnclocked_ = 0;
  if (page::NowMicros() - lastYieldMicros_ >= presenter_.frameMicros()) {
    PumpEvents(false);
    Present();
    Yield(0, kBusy);
  }
}

void BrowserHost::ToneRequested(machine::Console& /*console*/, const machine::ToneRecord& tone) {
  if (tone.silent()) {
    page::PlayBeeper(0, 0);
    return;
  }
  page::PlayBeeper(tone.frequency, presenter_.pacing().ToneSeconds(tone.seconds()));
}

void BrowserHost::ShowErrorReport(machine::Console& /*console*/, int code,
                                  std::string_view messageSjis) {
  // The machine has printed the message on the text plane; the page keeps the last picture
  // and tells the stop in words as well.
  page::PlayBeeper(0, 0);
  presenter_.Invalidate();
  Present(true);
  PublishScreen();
  PublishStatus(kBusy, false);
  // The program ends here rather than by the machine's throw, which nothing catches in the
  // browser (web.cmake): the page is let go of as the destructor would, told of the stop, and
  // the program sleeps for good. What its stack holds is never freed; the page needs none of
  // it, and a new start reloads the page.
  ReleasePage();
  page::TellStopped(code, machine::sjis::ToUtf8(messageSjis).c_str());
  page::EndProgram();
}

void BrowserHost::OfferPicture() {
  machine::Picture picture;
  console_.Compose(picture, true);
  // The canvas has its own copy: the buffer is free until the next present fills it again.
  page::OfferPicture(ToRgba(picture));
}

const std::uint32_t* BrowserHost::ToRgba(const machine::Picture& picture) {
  for (std::size_t i = 0; i < picture.size(); ++i) rgba_[i] = colours_[picture[i] & 15];
  return rgba_.get();
}

void BrowserHost::ShowFirstPicture() {
  Present(true);
  page::MarkFirstPoll();
  // Reading the screen's words, and the page's laying out of their Japanese text for screen
  // readers, would hold the picture back: they follow once it is on the screen.
  page::WaitForFrame(kFirstFrameMillis);
}

// --- The screen's text for the page ------------------------------------------------------

void BrowserHost::PublishScreen() {
  // The entry's cursor blinks on the page, over the picture (see the constructor).
  const bool entry = console_.entryActive();
  const machine::TextPlane& plane = console_.text();
  const std::array<int, 4> cursor = {entry ? 1 : 0, plane.cursorRow(), plane.cursorColumn(),
                                     plane.colour() & 7};
  const bool entryChanged = cursor != entryPublished_;
  if (entryChanged) {
    const machine::Rgb& c = machine::Palette()[cursor[3]];
    page::PublishEntry(entry, cursor[1], cursor[2], (c.r << 16) | (c.g << 8) | c.b);
    entryPublished_ = cursor;
  }
  const std::uint64_t graphics = console_.graphics().changes();
  const std::uint64_t text = console_.text().changes();
  if (!entryChanged && graphics == graphicsRead_ && text == textRead_) return;
  graphicsRead_ = graphics;
  textRead_ = text;
  const std::vector<ScreenLine> all = ReadScreen(console_);
  std::string copy = ScreenAsText(all);
  if (copy != copyPublished_) {
    page::PublishCopyText(copy.c_str());
    copyPublished_ = std::move(copy);
  }
  // The words leave out a number being typed: without an entry they are the copy's lines.
  const std::vector<ScreenLine> lines = entry ? ReadScreen(console_, true) : all;
  std::string words = WordsForPage(lines);
  if (words == wordsPublished_) return;
  page::PublishWords(words.c_str());
  page::PublishButtons(ButtonsForPage(lines).c_str());
  wordsPublished_ = std::move(words);
}

// --- Waiting -----------------------------------------------------------------------------

void BrowserHost::Yield(std::int64_t micros, int waitCode) {
  PublishStatus(waitCode, micros == kNoWake);
  // A negative time tells the page to wait for an event alone.
  page::Wait(micros == kNoWake ? -1.0
                               : static_cast<double>(std::max<std::int64_t>(0, micros)) / 1000.0);
  lastYieldMicros_ = page::NowMicros();
}

void BrowserHost::PublishStatus(int waitCode, bool idle) {
  page::Status(waitCode, idle, polls_, PendingKeys(),
               static_cast<double>(console_.nowMicros()) / 1000.0);
}

// --- The picture -------------------------------------------------------------------------

void BrowserHost::Present(bool anyTime) {
  const machine::Picture* picture = presenter_.TakeFrame(console_, anyTime);
  if (!picture) return;
  // Only the rows that changed (at an entry: the cursor's two) are converted and copied.
  const Presenter::RowSpan rows = presenter_.changedRows();
  const std::size_t first = static_cast<std::size_t>(rows.first) * machine::kScreenWidth;
  const std::size_t end = first + static_cast<std::size_t>(rows.count) * machine::kScreenWidth;
  for (std::size_t i = first; i < end; ++i) rgba_[i] = colours_[(*picture)[i] & 15];
  page::DrawCanvas(rgba_.get(), rows.first, rows.count);
  presenter_.Presented();
}

}  // namespace hosts
