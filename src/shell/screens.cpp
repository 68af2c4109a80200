#include "shell/screens.h"

namespace shell {

void RunScreen(platform::Machine&, input::Mouse&, reagents::SolutionWork&, Destination) {
  // The screens are attached as they are built; until then the menu simply redraws.
}

}  // namespace shell
