// The planner's data, row by row with the key of each figure's source: enthalpies of
// dilution and solution, the grades' ranges, what each reagent needs, and the glassware.
// A C++ table until reagents.tsv's reader learns these records; the keys are listed in
// PlanSources() with their full references.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "preparation/grade.h"
#include "preparation/plan.h"

namespace preparation {

struct PlanSource {
  const char* key;
  const char* text;
};

// Every source key the rows below use.
const std::vector<PlanSource>& PlanSources();

// How an enthalpy row gives its strength.
enum class Basis {
  Molality,     // mol solute per kg water
  WaterPerMol,  // mol water per mol solute
  Pure,         // the undiluted solute
};

struct EnthalpyRow {
  const char* reagent;
  Basis basis;
  double x;
  double kjPerMol;  // ΦL, the heat given off diluting without end (kJ/mol solute)
  const char* source;
};

struct SolutionRow {
  const char* reagent;
  double kjPerMol;  // ΔsolH° at infinite dilution
  const char* source;
};

// The most heat one mole gives off on any dilution, where no table is published.
struct BoundRow {
  const char* reagent;
  double kjPerMol;
  const char* source;
};

struct GradeDataRow {
  const char* reagent;
  double low, high;
  const char* source;
};

struct FlagRow {
  const char* reagent;
  ReagentFlags flags;
  const char* source;
};

struct MeasureRow {
  Ware kind;
  double ml, step, toleranceMl;
  const char* source;
};

std::span<const EnthalpyRow> EnthalpyRows();
const std::vector<SolutionRow>& SolutionRows();
const std::vector<BoundRow>& BoundRows();
const std::vector<GradeDataRow>& GradeRows();
const std::vector<FlagRow>& FlagRows();
const std::vector<MeasureRow>& MeasureRows();

// The reagent's enthalpies as ΦL against mass % (converted with `molarMass`).
Thermal ThermalOf(std::string_view reagent, double molarMass);
ReagentFlags FlagsOf(std::string_view reagent);
std::vector<GradeRow> GradesOf(std::string_view reagent);

// The glassware and balances of a school's shelf, from the rows.
const Glassware& SchoolGlassware();

}  // namespace preparation
