// What a front end gives the machine: the places where the program waits for the outside
// world, where modelled time has moved on, where the beeper changes and where an error stop
// is reported. The machine calls these hooks from inside the program's own calls; a hook
// reaches the model through the Console it is handed.
//
// A hook may throw QuitRequested to end the program (a closed window, Ctrl+C, a script that
// has run out); it unwinds the whole program.
#pragma once

#include <cstdint>
#include <string_view>

namespace machine {

class Console;

inline constexpr double kTicksPerSecond = 18.2;

// Where the program waits for the outside world.
enum class WaitKind {
  kMouseRead,  // every mouse driver function 3
  kKeyEntry,   // number entry with an empty keyboard buffer
  kTimedWait,  // WaitSeconds: ended early by a key typed during it
};

// One beeper request as the machine received it: at modelled time `timeMicros`, `frequency`
// in hertz for `ticks` ticks of 1/18.2 s. Ticks of 0 silence the beeper at once.
struct ToneRecord {
  std::int64_t timeMicros;
  int frequency;
  double ticks;

  bool silent() const { return !(ticks > 0) || frequency <= 0; }
  double seconds() const { return ticks > 0 ? ticks / kTicksPerSecond : 0; }
};

// Thrown (by a host, from a hook) when the program must end: the window was closed, Ctrl+C,
// or a headless script ran out. The exit status is 0.
struct QuitRequested {};

// Thrown by the machine's error stop after the host has shown the report. Exit status `code`.
struct ProgramStopped {
  int code;
};

class Host {
 public:
  // The program waits for input here. The host gathers events (feeding them through the
  // console), presents the picture and may block until something happens. For kTimedWait it
  // must either feed a key or let modelled time move towards `deadlineMicros`
  // (Console::AdvanceClock); for the other kinds it returns when it has fed something or
  // when it wants the program to look again.
  virtual void AwaitInput(Console& console, WaitKind kind, std::int64_t deadlineMicros) = 0;
  // Modelled time has moved on after some work; a paced host presents and sleeps here.
  virtual void TimeAdvanced(Console& /*console*/) {}
  // The beeper starts a square wave, or falls silent (tone.silent()).
  virtual void ToneRequested(Console& /*console*/, const ToneRecord& /*tone*/) {}
  // The error report, already printed on the text plane: a windowed host keeps it on screen
  // until a key or a close.
  virtual void ShowErrorReport(Console& /*console*/, int /*code*/,
                               std::string_view /*messageSjis*/) {}
  // Whether the display can give 16 colours (error 5 at SetUpScreen when not).
  virtual bool CanShowSixteenColours() const { return true; }
  // Whether a mouse driver is installed; without one, driver function 0 reports absence and
  // the others do nothing.
  virtual bool HasMouseDriver() const { return true; }

 protected:
  ~Host() = default;
};

}  // namespace machine
