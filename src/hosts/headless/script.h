// The headless run's input script: one command a line, '#' starts a comment.
//   move X Y | down | up | rdown | rup | click X Y      (mouse; click holds the left button
//                                                       for one mouse read)
//   type TEXT (UTF-8; \n is Enter, \\ a backslash) | key NAME
//   shot FILE.png | text | pixel X Y | tones | mouse-calls      (reports, run at once)
//   nomouse                                                     (first line only)
// At each wait point the runner runs the reports that come next and applies the first input
// command. A wait point that finds the script at its end ends the program.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/headless/headless_machine.h"

namespace hosts {

struct ScriptCommand {
  int line = 0;
  std::string name;
  int x = 0, y = 0;               // move, click, pixel
  std::vector<std::string> keys;  // type, key: the keystrokes
  std::string path;               // shot
};

struct ScriptError : std::runtime_error {
  ScriptError(int line, const std::string& what)
      : std::runtime_error("script line " + std::to_string(line) + ": " + what), line(line) {}
  int line;
};

struct Script {
  bool noMouse = false;
  std::vector<ScriptCommand> commands;
};

// Throws ScriptError naming the line of an unknown command or a bad argument.
Script ParseScript(std::string_view text);

// The keystroke for a key name (enter, backspace, escape, f1-f10, up, down, left, right);
// empty when the name is unknown.
std::string KeyByName(std::string_view name);

class ScriptRunner {
 public:
  ScriptRunner(Script script, std::ostream& out);
  void operator()(HeadlessMachine& machine, machine::WaitKind kind, std::int64_t deadlineMicros);
  // Runs the reports left after the program has ended (a final shot, text, tones).
  void Finish(HeadlessMachine& machine);

 private:
  bool RunReport(HeadlessMachine& machine, const ScriptCommand& command);
  void ApplyInput(HeadlessMachine& machine, const ScriptCommand& command);

  Script script_;
  std::size_t next_ = 0;
  std::ostream& out_;
  int buttons_ = 0;
  bool releasePending_ = false;
};

}  // namespace hosts
