#include "shell/screens.h"

#include "reagents/reference_sheet.h"

namespace shell {

void RunScreen(platform::Machine& m, input::Mouse& mouse, reagents::SolutionWork&,
               Destination destination) {
  switch (destination) {
    case Destination::kReferenceSheet:
      reagents::ReferenceSheet(m, mouse);
      break;
    default:
      // The calculation screens are attached as they are built; until then the menu redraws.
      break;
  }
}

}  // namespace shell
