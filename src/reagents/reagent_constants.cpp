#include "reagents/reagent_constants.h"

#include <array>
#include <cstddef>

namespace reagents {
namespace {

constexpr std::optional<float> kNoNormality = std::nullopt;

// One row per reagent, in the order of the enum.
constexpr std::array<ReagentConstants, 7> kReagents{{
    // reagent, id, kind, S, rho, Ns, k, M, highest %, grams order, small digits
    {Reagent::HydrochloricAcid, "hcl", CalculationKind::Dilution, 37.0f, 1.1789f, 12.0f, 0.0f, 0.0f,
     37.0f, GramsOrder::None, 2},
    {Reagent::SulfuricAcid, "h2so4", CalculationKind::Dilution, 96.0f, 1.83f, 36.0f, 0.0f, 0.0f,
     96.0f, GramsOrder::None, 3},
    {Reagent::AceticAcid, "acetic", CalculationKind::Dilution, 99.0f, 1.05f, 17.0f, 0.0f, 0.0f,
     99.0f, GramsOrder::None, 2},
    {Reagent::HydrogenPeroxide, "h2o2", CalculationKind::Dilution, 30.0f, 1.11f, kNoNormality, 0.0f,
     0.0f, 30.0f, GramsOrder::None, 2},
    {Reagent::Ammonia, "nh3", CalculationKind::Dilution, 28.0f, 0.9f, 15.0f, 0.0f, 0.0f, 28.0f,
     GramsOrder::None, 2},
    {Reagent::SodiumHydroxide, "naoh", CalculationKind::Dissolving, 0.0f, 0.0f, kNoNormality,
     0.0109f, 40.0f, 100.0f, GramsOrder::ByPercentThenHundred, 2},
    {Reagent::PotassiumHydroxide, "koh", CalculationKind::Dissolving, 0.0f, 0.0f, kNoNormality,
     0.0006f, 56.0f, 100.0f, GramsOrder::ByHundredthThenPercent, 2},
}};

constexpr bool InEnumOrder() {
  for (std::size_t i = 0; i < kReagents.size(); ++i) {
    if (static_cast<std::size_t>(kReagents[i].reagent) != i) return false;
  }
  return true;
}
static_assert(InEnumOrder(), "reagent table rows must follow the enum order");

}  // namespace

const ReagentConstants& ConstantsOf(Reagent reagent) {
  return kReagents.at(static_cast<std::size_t>(reagent));
}

std::span<const ReagentConstants> AllReagents() { return kReagents; }

std::optional<Reagent> ReagentFromId(std::string_view id) {
  for (const ReagentConstants& row : kReagents) {
    if (row.id == id) return row.reagent;
  }
  return std::nullopt;
}

}  // namespace reagents
