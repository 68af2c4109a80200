// The page side of the browser machine: a few small JavaScript functions for the canvas,
// the beeper, the waits and the status the page can read. Their state lives on the page's
// `Module` object (Module.laborion holds the status, see web/page.js).
#pragma once

#include <cstddef>
#include <cstdint>

namespace hosts::page {

// Finds <canvas id="screen"> and prepares its 640 x 400 image. False when there is none.
bool OpenCanvas();
struct CanvasRect {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};
// Where the picture is shown in the viewport, in CSS pixels: the canvas itself, or the
// page's fitted view of it (Module.laborionPicture).
CanvasRect CanvasPlace();
// Copies `rows` rows from `firstRow` (0-399) of a 640 x 400 picture, each pixel as R, G, B, A
// bytes, onto the canvas; the other rows stay as they were.
void DrawCanvas(const std::uint32_t* rgba, int firstRow, int rows);

// Pointer events (mouse, touch, pen) of the page go to laborion_pointer while `on`: a press
// on the picture, moves and releases anywhere. A touch's tap is a click.
void ListenPointer(bool on);

// The code page 932 readings of every JIS code from the browser's Shift_JIS decoder
// (Module.laborionReadings), for machine::SetReadingsSource: `count` of them, rows then cells,
// 0 where none. False when the page has none to give.
bool ReadCodePage932(std::uint16_t* readings, std::size_t count);

// The screen's words for screen readers (Module.onLaborionWords): in UTF-8, a line for each
// line of the screen in reading order, its pieces "X,Y,TEXT" parted by tabs, the number being
// typed left out (text_copy.h). Sent when it has changed.
void PublishWords(const char* utf8);
// A 640 x 400 RGBA picture for the page to save (Module.onLaborionPicture(ImageData)).
void OfferPicture(const std::uint32_t* rgba);
// Where the screen's buttons are, for the page's keyboard path (Module.onLaborionButtons): a
// line "X,Y" a button, the middle of its label in picture pixels, in reading order.
void PublishButtons(const char* lines);
// What Ctrl+C in the page copies: the screen's words as the window copies them (text_copy.h).
void PublishCopyText(const char* utf8);
// Whether a number entry waits for keys (the page then focuses its entry field), and where
// its cursor blinks: text row 1-25, column 1-80, colour as 0xRRGGBB (the page draws it).
void PublishEntry(bool active, int row, int column, int rgb);

// The first click or key press on the page starts the audio (browsers allow it only then).
void InstallBeeper(int volume);
// A square wave of `frequency` Hz for `seconds`, replacing whatever sounds; 0 silences.
void PlayBeeper(int frequency, double seconds);
void MuteBeeper(bool muted);

// Gives the browser control until `millis` have passed or EndWait is called (by an event
// handler), whichever comes first; a negative time waits for EndWait alone, 0 only lets
// waiting events and painting through. Asyncify unwinds the program's stack meanwhile and
// winds it back afterwards.
void Wait(double millis);
// Ends the wait under way, if any.
void EndWait();
// As Wait, until the browser has drawn its next frame (what the canvas holds now is then on
// the screen) or EndWait is called, and `millis` at most: a hidden page draws no frames.
void WaitForFrame(double millis);
// Gives the browser control for good: the program sleeps and is never woken, its stack left
// as it was (nothing unwinds, no destructor runs). The page's calls of the program's exports
// (the card) go on working, as during any wait.
void EndProgram();

// The program has ended: the page shows that it is closed (Module.onLaborionClosed), or that
// it stopped with exit status `code` and the message in UTF-8 (Module.onLaborionStopped).
void TellClosed();
void TellStopped(int code, const char* utf8Message);

// Where the program is (0 busy, 1 mouse read, 2 key entry, 3 timed wait), whether it sleeps
// until an event with the picture shown and nothing due, how many mouse reads it has made, how
// many keystrokes are typed but not read yet, and the modelled time.
void Status(int waitCode, bool idle, long polls, int pendingKeys, double modelMillis);
// Only the count of keystrokes typed but not read yet (an event handler has queued one).
void PendingKeys(int pendingKeys);
// The first mouse read, its picture on the canvas: a performance mark "laborion-first-poll"
// and a console line.
void MarkFirstPoll();

// Wall-clock time in microseconds (performance.now).
std::int64_t NowMicros();

}  // namespace hosts::page
