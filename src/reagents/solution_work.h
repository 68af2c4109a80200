#pragma once

#include <array>

namespace reagents {

// The seven single-precision slots that a calculation screen fills pass by pass.
// Slots are numbered 1 to 7; what a slot holds depends on the kind of calculation,
// so the named accessors below say which kind they belong to.
struct SolutionWork {
  std::array<float, 7> slots{};

  // Slot by its number, 1 to 7 (throws std::out_of_range otherwise).
  float& Slot(int number) { return slots.at(static_cast<std::size_t>(number - 1)); }
  float Slot(int number) const { return slots.at(static_cast<std::size_t>(number - 1)); }

  void Clear() { slots.fill(0.0f); }

  // Both kinds: the two entries and the water volume in ml.
  float& Percentage() { return Slot(1); }
  float& Volume() { return Slot(2); }
  float& Water() { return Slot(5); }
  float Percentage() const { return Slot(1); }
  float Volume() const { return Slot(2); }
  float Water() const { return Slot(5); }

  // Dilution: grams of water per gram of stock, ml of water per ml of stock,
  // ml of stock, normality.
  float& MassRatio() { return Slot(3); }
  float& VolumeRatio() { return Slot(4); }
  float& Stock() { return Slot(6); }
  float& DilutionNormality() { return Slot(7); }
  float MassRatio() const { return Slot(3); }
  float VolumeRatio() const { return Slot(4); }
  float Stock() const { return Slot(6); }
  float DilutionNormality() const { return Slot(7); }

  // Dissolving: solution density in g/ml, grams of solid, normality.
  float& Density() { return Slot(3); }
  float& Grams() { return Slot(4); }
  float& DissolvingNormality() { return Slot(6); }
  float Density() const { return Slot(3); }
  float Grams() const { return Slot(4); }
  float DissolvingNormality() const { return Slot(6); }
};

}  // namespace reagents
