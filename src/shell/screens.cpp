#include "shell/screens.h"

#include <optional>

#include "reagents/reagent_screen.h"
#include "reagents/reference_sheet.h"

namespace shell {
namespace {

std::optional<reagents::Reagent> ReagentOf(Destination destination) {
  switch (destination) {
    case Destination::kHydrochloricAcid:
      return reagents::Reagent::HydrochloricAcid;
    case Destination::kSulfuricAcid:
      return reagents::Reagent::SulfuricAcid;
    case Destination::kAceticAcid:
      return reagents::Reagent::AceticAcid;
    case Destination::kHydrogenPeroxide:
      return reagents::Reagent::HydrogenPeroxide;
    case Destination::kAmmonia:
      return reagents::Reagent::Ammonia;
    case Destination::kSodiumHydroxide:
      return reagents::Reagent::SodiumHydroxide;
    case Destination::kPotassiumHydroxide:
      return reagents::Reagent::PotassiumHydroxide;
    case Destination::kReferenceSheet:
    case Destination::kExit:
      break;
  }
  return std::nullopt;
}

}  // namespace

void RunScreen(machine::Machine& m, input::Mouse& mouse, reagents::SolutionWork& work,
               Destination destination) {
  if (const auto reagent = ReagentOf(destination)) {
    reagents::ReagentScreen(m, mouse, work, reagents::ScreenParametersOf(*reagent));
    return;
  }
  switch (destination) {
    case Destination::kReferenceSheet:
      reagents::ReferenceSheet(m, mouse);
      break;
    default:
      break;
  }
}

}  // namespace shell
