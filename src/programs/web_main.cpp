// laborion in a web page: runs the program on the page's canvas; when it has ended the page
// shows that it is closed and offers to start again (a tab cannot close itself).
//
// Arguments come from the page's address (see web/page.js): --speed S as on the desktop,
// --no-mouse to run as a machine without a mouse driver.
#include <cstdint>
#include <optional>
#include <string_view>

#include "hosts/browser/browser_host.h"
#include "hosts/browser/browser_page.h"
#include "machine/exit_status.h"
#include "shell/program.h"

namespace {

struct Arguments {
  hosts::BrowserOptions options;
  bool mouse = true;
};

// Digits with at most one point ("0", "2", "0.5"), as page.js writes the address's speed.
// Not strtod: its first use would be compiled as the page starts, with the 128-bit float
// helpers it needs, for one number. Up to 15 digits the value is the correctly rounded one
// (a whole number over a power of ten, both exact, divided once).
std::optional<double> PlainDecimal(std::string_view text) {
  std::int64_t digits = 0;
  std::int64_t scale = 1;
  int count = 0;
  bool point = false;
  for (const char c : text) {
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9' && count < 15) {
      digits = digits * 10 + (c - '0');
      if (point) scale *= 10;
      ++count;
    } else {
      return std::nullopt;
    }
  }
  if (count == 0) return std::nullopt;
  return static_cast<double>(digits) / static_cast<double>(scale);
}

Arguments ParseArguments(int argc, char** argv) {
  Arguments a;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--no-mouse") {
      a.mouse = false;
    } else if (arg == "--speed" && i + 1 < argc) {
      const std::optional<double> speed = PlainDecimal(argv[++i]);
      if (speed && *speed <= 100) a.options.speed = *speed;
    }
  }
  return a;
}

}  // namespace

int main(int argc, char** argv) {
  const Arguments arguments = ParseArguments(argc, argv);
  if (!hosts::page::OpenCanvas()) {
    hosts::page::TellStopped(machine::exit_status::kNoWindow,
                             "the page has no canvas with id 'screen'");
    return machine::exit_status::kNoWindow;
  }
  {
    hosts::BrowserHost host(arguments.options, arguments.mouse);
    // An error stop never comes back here: BrowserHost::ShowErrorReport tells the page and
    // ends the program where it stands.
    shell::RunProgram(host.machine());
  }
  hosts::page::TellClosed();
  return machine::exit_status::kSuccess;
}
