// laborion: the program headless from a script, one calculation on the command line, or, by
// default, the program in a window. The window lives in a second executable,
// laborion-window, so that calc and headless runs never load the window system's libraries.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/headless/headless_machine.h"
#include "hosts/headless/script.h"
#include "machine/sjis.h"
#include "programs/calc_command.h"
#include "programs/command_line.h"
#include "programs/standard_streams.h"
#include "programs/stop_report.h"
#include "programs/window_launch.h"
#include "shell/program.h"

namespace {

int RunHeadless(const std::string& scriptPath) {
  std::string text;
  if (scriptPath == "-") {
    std::ostringstream all;
    all << std::cin.rdbuf();
    text = all.str();
  } else {
    std::ifstream in(scriptPath, std::ios::binary);
    if (!in) {
      std::cerr << "laborion: cannot read script " << scriptPath << '\n';
      return 2;
    }
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
  }
  try {
    hosts::Script script = hosts::ParseScript(text);
    hosts::HeadlessMachine machine;
    machine.SetMouseDriverPresent(!script.noMouse);
    hosts::ScriptRunner runner(std::move(script), std::cout);
    machine.SetInputSource(std::ref(runner));
    const int status = shell::RunProgram(machine);
    if (status != 0) programs::ReportStop(status);
    runner.Finish(machine);
    return status;
  } catch (const hosts::ScriptError& e) {
    std::cerr << "laborion: " << scriptPath << ": " << e.what() << '\n';
    return 2;
  }
}

}  // namespace

int main(int argc, char** argv) {
  programs::OpenClosedStandardStreams();
  const programs::CommandLine command =
      programs::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (command.action) {
    case programs::Action::kHelp:
      std::cout << programs::kUsage;
      return 0;
    case programs::Action::kVersion:
      std::cout << "laborion " << LABORION_VERSION << '\n';
      return 0;
    case programs::Action::kError:
      std::cerr << "laborion: " << command.error << "\n(see laborion --help)\n";
      return 2;
    case programs::Action::kCalc:
      return programs::RunCalcCommand(command.calc, std::cout, std::cerr);
    case programs::Action::kHeadless:
      return RunHeadless(command.script);
    case programs::Action::kWindow:
      break;
  }
  return programs::LaunchWindow(argv);
}
