// laborion in a web page: runs the program on the page's canvas; when it has ended the page
// shows that it is closed and offers to start again (a tab cannot close itself).
//
// Arguments come from the page's address (see web/page.js): --speed S as on the desktop,
// --no-mouse to run as a machine without a mouse driver.
#include <optional>
#include <string_view>

#include "hosts/browser/browser_host.h"
#include "hosts/browser/browser_page.h"
#include "machine/exit_status.h"
#include "numbers/plain_decimal.h"
#include "shell/program.h"

namespace {

struct Arguments {
  hosts::BrowserOptions options;
  bool mouse = true;
};

Arguments ParseArguments(int argc, char** argv) {
  Arguments a;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--no-mouse") {
      a.mouse = false;
    } else if (arg == "--speed" && i + 1 < argc) {
      // A plain decimal, as the desktop's --speed takes; anything else leaves the pace as it is.
      const std::optional<double> speed = numbers::ParseDecimal(argv[++i]);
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
