// The reagent table as the build writes it from reagents.tsv (tools/make_reagent_table):
// plain arrays, read into a Table at the first use, so the program carries neither the file's
// text nor its reader.
#pragma once

#include <optional>
#include <span>

#include "preparation/table.h"

namespace preparation::table_data {

struct Density {
  double percent;
  double density;
  const char* source;
};

struct Hazard {
  double from;
  bool fromExclusive;
  std::optional<double> below;
  const char* hazard;
  const char* pictogram;
  bool danger;
  const char* source;
};

struct Reagent {
  const char* id;
  const char* nameJa;
  const char* nameEn;
  const char* formula;
  double molarMass;
  Kind kind;
  std::optional<int> equivalents;
  const char* source;
  double bottleDefault;
  std::span<const double> bottlePresets;
  double bottleSize;
  const char* bottleSource;
  std::span<const Density> densities;
  std::optional<double> gekibutsuAbove;
  const char* gekibutsuSource;
  std::span<const Hazard> hazards;
  std::span<const char* const> handling;
};

struct Vessel {
  const char* kind;
  double capacity;
  double step;
};

struct Scale {
  std::optional<double> below;
  double step;
};

struct Data {
  std::span<const Reagent> reagents;
  std::span<const char* const> sources;
  std::span<const Vessel> glass;
  std::span<const double> flasks;
  std::span<const Scale> balances;
};

// Written by make_reagent_table.
extern const Data kData;

}  // namespace preparation::table_data
