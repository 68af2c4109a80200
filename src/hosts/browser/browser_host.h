// The machine in a web page: the composed picture drawn on a 640 x 400 canvas (the page
// fits it to the window), pointer and keyboard fed in from the page's events, the
// beeper played as a Web Audio square wave, and the program paced so that modelled time
// runs at wall-clock speed (times `speed`).
//
// The program runs on the page's only thread. Wherever it waits or runs ahead of the wall
// clock, it sleeps through Asyncify, which hands control back to the browser: events are
// delivered, the canvas is painted, and the program carries on from where it slept.
//
// The page must hold a <canvas id="screen" width="640" height="400">. Sound starts with the
// first click or key press, since browsers allow it only after a gesture. Ctrl+F8 mutes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/common/presenter.h"
#include "hosts/common/sound.h"
#include "machine/console.h"
#include "machine/host.h"
#include "machine/machine.h"
#include "machine/picture.h"

namespace hosts {

struct BrowserOptions {
  // Wall-clock seconds per modelled second: 1 gives the intended feel, 2 half speed,
  // 0 runs the program as fast as it can (waits end at once).
  double speed = 1.0;
  // Beeper loudness 0-100.
  int volume = kDefaultVolume;
};

// The host and the machine it drives, in one object: the host reaches the model through one
// console, bound when both are made.
class BrowserHost final : public machine::Host {
 public:
  // Takes the page's canvas, opened by page::OpenCanvas, and starts listening to its events.
  // Only one at a time.
  // `mouseDriver`: false runs the program as on a machine with no mouse driver.
  BrowserHost(const BrowserOptions& options, bool mouseDriver);
  ~BrowserHost();

  // The machine for the program to run on.
  machine::Machine& machine() { return machine_; }

  // --- Entry points of the page's event handlers ---------------------------------------
  // A pointer event at client (viewport) coordinates in CSS pixels; `buttons` as the DOM
  // reports them (bit 0 left, bit 1 right). `press` for a button going down. `touch` for a
  // finger or a pen: once it is lifted the pointer is left out of the picture until the
  // next mouse event.
  void QueueMouse(double clientX, double clientY, int buttons, bool press, bool touch = false);
  // The same at a picture pixel (the page's keyboard path moving the pointer).
  void QueuePicturePoint(int x, int y, int buttons, bool press);
  // A key press by its DOM `key` value. True when it meant something here (the page then
  // keeps the browser from acting on it as well).
  bool QueueKeyDown(std::string_view key, bool shift, bool ctrl, bool alt, bool meta);
  // Text committed by an input method, or typed into the page's input field, in UTF-8.
  void QueueText(std::string_view utf8);

  // Hands the picture as F12 saves it to the page (page::OfferPicture).
  void OfferPicture();

  // The machine whose events the page delivers now, or null.
  static BrowserHost* active();

 private:
  void AwaitInput(machine::Console& console, machine::WaitKind kind,
                  std::int64_t deadlineMicros) override;
  void TimeAdvanced(machine::Console& console) override;
  void ToneRequested(machine::Console& console, const machine::ToneRecord& tone) override;
  // Tells the page of the stop and ends the program there: it never returns.
  void ShowErrorReport(machine::Console& console, int code, std::string_view messageSjis) override;
  bool HasMouseDriver() const override { return mouseDriver_; }

  // Stops listening to the page's events and silences the beeper.
  void ReleasePage();

  // `waitsForRoom`: typed text, fed only while the type-ahead buffer has room, so that a
  // paste reaches the entry whole (key presses beyond the buffer are lost, as typed).
  void QueueKeystroke(std::string keystroke, bool waitsForRoom = false);
  struct Event {
    enum class Kind { kMouse, kPress, kKey } kind = Kind::kMouse;
    int x = 0;
    int y = 0;
    int buttons = 0;
    std::string keystroke;
    bool waitsForRoom = false;
  };

  // Keystrokes typed and not read yet: queued here or waiting in the type-ahead buffer.
  int PendingKeys() const;
  // Hands the queued events to the machine. With `stopAtPress` it stops after a mouse
  // button press and returns true, so that a quick click's release waits for the next read.
  bool PumpEvents(bool stopAtPress);
  // Gives the browser control for up to `micros` (kNoWake: until an event); an event the
  // page delivers meanwhile ends it early.
  void Yield(std::int64_t micros, int waitCode);
  // `idle`: the program sleeps until an event, with everything shown.
  void PublishStatus(int waitCode, bool idle);
  // The screen's words and the entry state, to the page, when they have changed (at wait
  // points, where sentences stand whole).
  void PublishScreen();
  // At the first mouse read (the menu): the picture drawn and stamped as the page's start,
  // and the browser given a frame to show it in before anything else.
  void ShowFirstPicture();

  // Draws the picture when it differs from what the canvas shows and a frame has passed
  // since the last present (`anyTime`: whenever it differs).
  void Present(bool anyTime = false);
  // The picture in the canvas's RGBA order, in rgba_ (which the result points into).
  const std::uint32_t* ToRgba(const machine::Picture& picture);

  BrowserOptions options_;
  bool mouseDriver_ = true;
  machine::Machine machine_;
  machine::Console console_;
  // Oldest first; PumpEvents hands over from the front and then drops what it handed over.
  std::vector<Event> events_;
  std::size_t keysQueued_ = 0;  // key events in events_

  Presenter presenter_;
  std::unique_ptr<std::uint32_t[]> rgba_;
  std::uint32_t colours_[16] = {};

  // What the page was last told: the planes' change counts it was read at, and the words.
  std::uint64_t graphicsRead_ = ~std::uint64_t{0};
  std::uint64_t textRead_ = ~std::uint64_t{0};
  std::string wordsPublished_;
  std::string copyPublished_;
  // The entry and its cursor (row, column, colour) as the page was last told: -1 for none.
  std::array<int, 4> entryPublished_ = {-1, -1, -1, -1};

  bool waiting_ = false;
  bool muted_ = false;
  bool pointerHidden_ = false;
  bool firstPollMarked_ = false;
  long polls_ = 0;

  std::int64_t lastYieldMicros_ = 0;
  // Busy steps since the clock was last read (see TimeAdvanced).
  int stepsUnclocked_ = 0;
};

}  // namespace hosts
