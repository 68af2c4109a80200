// laborion: start the program in a window, or headless from a script, or compute one answer.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless_machine.h"
#include "platform/script.h"
#include "platform/sjis.h"
#include "reagents/calc_command.h"
#include "shell/program.h"
#if LABORION_WINDOW
#include "platform/window_machine.h"
#endif

namespace {

constexpr const char* kUsage =
    "Usage: laborion [options]\n"
    "       laborion --headless --script FILE\n"
    "       laborion calc REAGENT PERCENT VOLUME [--json]\n"
    "\n"
    "Tells how to prepare laboratory solutions: millilitres of stock and water for a wanted\n"
    "percentage and volume, grams of sodium or potassium hydroxide, and indicator recipes.\n"
    "\n"
    "Options:\n"
    "  --scale N        window size as a whole multiple of 640 x 400 (default: 2, or what fits)\n"
    "  --fullscreen     start in full screen (F11 or Alt+Enter toggles)\n"
    "  --volume N       beeper loudness 0-100 (default 30; Ctrl+F8 mutes)\n"
    "  --speed S        pace of drawing and typing: 1 as intended, 2 half as fast, 0 instant\n"
    "  --headless       run without a window (with --script)\n"
    "  --script FILE    take input from a script of commands ('-' for standard input)\n"
    "  --help           show this text\n"
    "  --version        show the version\n"
    "\n"
    "In the window: F12 saves a screenshot in the current folder.\n"
    "calc REAGENT is one of hcl, h2so4, acetic, h2o2, nh3, naoh, koh.\n";

struct Options {
  bool headless = false;
  std::string script;
  int scale = 0;
  bool fullscreen = false;
  int volume = 30;
  double speed = 1.0;
};

[[noreturn]] void UsageError(const std::string& message) {
  std::cerr << "laborion: " << message << "\n(see laborion --help)\n";
  std::exit(2);
}

double NumberArgument(const std::vector<std::string>& args, std::size_t& i, double lo, double hi) {
  if (i + 1 >= args.size()) UsageError(args[i] + " needs a value");
  const std::string& text = args[++i];
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0' || !(v >= lo && v <= hi))
    UsageError(args[i - 1] + " takes a number from " + std::to_string(static_cast<int>(lo)) +
               " to " + std::to_string(static_cast<int>(hi)));
  return v;
}

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--headless")
      o.headless = true;
    else if (a == "--fullscreen")
      o.fullscreen = true;
    else if (a == "--script") {
      if (i + 1 >= args.size()) UsageError("--script needs a file");
      o.script = args[++i];
    } else if (a == "--scale")
      o.scale = static_cast<int>(NumberArgument(args, i, 1, 16));
    else if (a == "--volume")
      o.volume = static_cast<int>(NumberArgument(args, i, 0, 100));
    else if (a == "--speed")
      o.speed = NumberArgument(args, i, 0, 100);
    else
      UsageError("unknown option '" + a + "'");
  }
  if (o.headless && o.script.empty()) UsageError("--headless needs --script FILE");
  return o;
}

void ReportStop(int code) {
  std::cerr << platform::sjis::ToUtf8(platform::Machine::ErrorMessage(code)) << '\n';
}

int RunHeadless(const Options& o) {
  std::string text;
  if (o.script == "-") {
    std::ostringstream all;
    all << std::cin.rdbuf();
    text = all.str();
  } else {
    std::ifstream in(o.script, std::ios::binary);
    if (!in) {
      std::cerr << "laborion: cannot read script " << o.script << '\n';
      return 2;
    }
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
  }
  platform::Script script;
  try {
    script = platform::ParseScript(text);
  } catch (const platform::ScriptError& e) {
    std::cerr << "laborion: " << o.script << ": " << e.what() << '\n';
    return 2;
  }
  platform::HeadlessMachine machine;
  machine.SetMouseDriverPresent(!script.noMouse);
  platform::ScriptRunner runner(std::move(script), std::cout);
  machine.SetInputSource(std::ref(runner));
  int status = 0;
  try {
    shell::ProgramStart(machine);
  } catch (const platform::QuitRequested&) {
  } catch (const platform::ProgramStopped& stop) {
    ReportStop(stop.code);
    status = stop.code;
  } catch (const platform::ScriptError& e) {
    std::cerr << "laborion: " << o.script << ": " << e.what() << '\n';
    return 2;
  }
  try {
    runner.Finish(machine);
  } catch (const platform::ScriptError& e) {
    std::cerr << "laborion: " << o.script << ": " << e.what() << '\n';
    return 2;
  }
  return status;
}

int RunWindow(const Options& o) {
#if LABORION_WINDOW
  try {
    platform::WindowMachine machine(
        platform::WindowOptions{o.scale, o.fullscreen, o.volume, o.speed});
    try {
      shell::ProgramStart(machine);
    } catch (const platform::QuitRequested&) {
    } catch (const platform::ProgramStopped& stop) {
      ReportStop(stop.code);
      return stop.code;
    }
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "laborion: " << e.what() << '\n';
    return 3;
  }
#else
  (void)o;
  std::cerr << "laborion: this build has no window; use --headless --script FILE\n";
  return 3;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  if (!args.empty() && args[0] == "--version") {
    std::cout << "laborion " << LABORION_VERSION << '\n';
    return 0;
  }
  if (!args.empty() && args[0] == "calc")
    return reagents::RunCalcCommand(std::vector<std::string>(args.begin() + 1, args.end()),
                                    std::cout, std::cerr);
  const Options options = ParseOptions(args);
  return options.headless ? RunHeadless(options) : RunWindow(options);
}
