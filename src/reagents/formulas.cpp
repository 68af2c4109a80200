#include "reagents/formulas.h"

#include <cmath>
#include <stdexcept>

// Every step below is one single-precision operation stored in its own float,
// so the results do not depend on how the compiler would group or fuse them.

namespace reagents {
namespace {

constexpr float kSmallestEntry = 0.001f;
constexpr float kAllSolid = 100.0f;

float GramsOfSolid(GramsOrder order, float density, float volume, float percent) {
  const float mass = density * volume;
  if (order == GramsOrder::ByPercentThenHundred) {
    const float scaled = mass * percent;
    const float grams = scaled / 100.0f;
    return grams;
  }
  const float hundredth = mass * 0.01f;
  const float grams = hundredth * percent;
  return grams;
}

const ReagentConstants& ConstantsOfKind(Reagent reagent, CalculationKind kind) {
  const ReagentConstants& constants = ConstantsOf(reagent);
  if (constants.kind != kind) {
    throw std::invalid_argument("reagent does not use this calculation");
  }
  return constants;
}

}  // namespace

bool EntryAccepted(float value, float upper) {
  if (!std::isfinite(value)) return false;
  if (value < 0.0f) return false;
  if (value > upper) return false;
  if (value > 0.0f && value < kSmallestEntry) return false;
  return true;
}

void ComputeDilution(Reagent reagent, SolutionWork& work) {
  const ReagentConstants& c = ConstantsOfKind(reagent, CalculationKind::Dilution);
  const float percent = work.Percentage();
  const float volume = work.Volume();

  // The mass ratio is only recomputed for a percentage other than 0.
  if (percent != 0.0f) {
    const float quotient = c.stockPercent / percent;
    const float massRatio = quotient + (-1.0f);
    work.MassRatio() = massRatio;
  }
  const float volumeRatio = work.MassRatio() * c.stockDensity;
  work.VolumeRatio() = volumeRatio;

  // 0 % is plain water, whatever ratio an earlier pass left behind.
  if (percent == 0.0f) {
    work.Water() = volume;
    work.Stock() = 0.0f;
    if (c.stockNormality) work.DilutionNormality() = 0.0f;
    return;
  }

  const float parts = volumeRatio + 1.0f;
  const float perPart = volume / parts;
  const float water = perPart * volumeRatio;
  const float stock = perPart * 1.0f;
  work.Water() = water;
  work.Stock() = stock;
  if (c.stockNormality) {
    const float normality = *c.stockNormality / parts;
    work.DilutionNormality() = normality;
  }
}

void ComputeDissolving(Reagent reagent, SolutionWork& work) {
  const ReagentConstants& c = ConstantsOfKind(reagent, CalculationKind::Dissolving);
  const float percent = work.Percentage();
  const float volume = work.Volume();

  if (percent == 0.0f) {
    // Plain water; the density of an earlier pass stays in its slot.
    work.Grams() = 0.0f;
    work.Water() = volume;
    work.DissolvingNormality() = 0.0f;
    return;
  }

  const float rise = percent * c.densityRise;
  const float density = rise + 1.0f;
  work.Density() = density;

  const float grams = GramsOfSolid(c.gramsOrder, density, volume, percent);
  work.Grams() = grams;

  const float solutionMass = density * volume;
  const float water = solutionMass - grams;
  // Pure solid: the difference above is only rounding noise.
  work.Water() = (percent == kAllSolid) ? 0.0f : water;

  // The normality does not depend on the volume; with no volume at all it is
  // taken for 1 ml so that 0/0 never arises.
  const float normalityVolume = (volume == 0.0f) ? 1.0f : volume;
  const float normalityGrams =
      (volume == 0.0f) ? GramsOfSolid(c.gramsOrder, density, normalityVolume, percent) : grams;
  const float volumeByMass = normalityVolume * c.molarMass;
  const float perMl = normalityGrams / volumeByMass;
  const float normality = perMl * 1000.0f;
  work.DissolvingNormality() = normality;
}

}  // namespace reagents
