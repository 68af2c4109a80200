#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace reagents {

enum class Reagent {
  HydrochloricAcid,
  SulfuricAcid,
  AceticAcid,
  HydrogenPeroxide,
  Ammonia,
  SodiumHydroxide,
  PotassiumHydroxide,
};

enum class CalculationKind {
  Dilution,    // a commercial stock liquid thinned with water
  Dissolving,  // a solid base dissolved in water
};

// The two solids take their grams in a different order of operations, which
// can change the last digit in single precision.
enum class GramsOrder {
  None,                    // dilution reagents
  ByPercentThenHundred,    // ((d * V) * p) / 100
  ByHundredthThenPercent,  // ((d * V) * 0.01) * p
};

struct ReagentConstants {
  Reagent reagent;
  std::string_view id;  // command-line name
  CalculationKind kind;
  float stockPercent;                   // S, dilution only
  float stockDensity;                   // rho in g/ml, dilution only
  std::optional<float> stockNormality;  // Ns; none means no normality is computed
  float densityRise;                    // k, rise of the density per percent, dissolving only
  float molarMass;                      // M, dissolving only
  float highestPercent;                 // highest accepted wanted percentage
  GramsOrder gramsOrder;
  int stockSmallDigits;  // digits shown after "0.0" in the stock (or grams) field
};

// Highest accepted wanted volume in ml, the same on every screen.
inline constexpr float kHighestVolume = 9000.0f;

const ReagentConstants& ConstantsOf(Reagent reagent);
std::span<const ReagentConstants> AllReagents();
std::optional<Reagent> ReagentFromId(std::string_view id);

}  // namespace reagents
