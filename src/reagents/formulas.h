#pragma once

#include "reagents/reagent_constants.h"
#include "reagents/solution_work.h"

namespace reagents {

// The limit test of one typed entry: 0, or a finite number from 0.001 up to
// `upper` inclusive.
bool EntryAccepted(float value, float upper);

// Reads the percentage (slot 1) and volume (slot 2), writes slots 3 to 7
// (slot 7 only for reagents with a normality). Throws std::invalid_argument
// for a dissolving reagent.
void ComputeDilution(Reagent reagent, SolutionWork& work);

// Reads slots 1 and 2, writes slots 3 to 6. Throws std::invalid_argument for
// a dilution reagent.
void ComputeDissolving(Reagent reagent, SolutionWork& work);

}  // namespace reagents
