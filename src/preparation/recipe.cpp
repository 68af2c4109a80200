#include "preparation/recipe.h"

#include "preparation/decimal.h"
#include "preparation/density.h"

namespace preparation {
namespace {

std::string Pct(double p) { return Significant(p, 4) + " %"; }

// The percents the density rows cover (without rows, the whole range, at water's density).
double Lowest(const ReagentData& r) {
  return r.densities.empty() ? 0 : r.densities.front().percent();
}
double Highest(const ReagentData& r) {
  return r.densities.empty() ? 100 : r.densities.back().percent();
}

Refusal OutsideTable(const ReagentData& r, const char* which, const std::string& strength,
                     const char* field) {
  return {Phrase::Of("refusal.outside_table.", which)
              .With("name", Phrase::Of("reagent.", r.id))
              .With("lo", Pct(Lowest(r)))
              .With("hi", Pct(Highest(r)))
              .With("strength", strength),
          field};
}

// The saturated solution's strength refused for a target beyond it, with the sentence.
Refusal AboveSolubility(const ReagentData& r, const std::string& strength) {
  return {Phrase("refusal.above_solubility")
              .With("name", Phrase::Of("reagent.", r.id))
              .With("strength", strength)
              .With("most", Pct(*r.solubility)),
          "target"};
}

}  // namespace

// The mass % at which the solution holds `value` in `unit`, or none outside the rows' range.
// Every unit but the mass fraction's own rises with the percent in every table here (solute
// per litre), so the answer is unique.
std::optional<double> PercentFor(const ReagentData& r, const Unit& unit, double value) {
  if (unit.kind == UnitKind::Mass) return value / unit.scale;
  double lo = Lowest(r);
  double hi = Highest(r);
  const auto at = [&](double p) { return *UnitValue(unit, r, p, *DensityOf(r, p)); };
  if (!(value >= at(lo) && value <= at(hi))) return std::nullopt;
  for (int step = 0; step < 100 && hi - lo > 1e-12; ++step) {
    const double mid = (lo + hi) / 2;
    (at(mid) < value ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

std::optional<double> UnitValue(const Unit& u, const ReagentData& r, double percent,
                                double density) {
  switch (u.kind) {
    case UnitKind::Mass:
      return percent * u.scale;
    case UnitKind::MassPerVolume:
      return percent * density * u.scale;
    case UnitKind::Amount:
      return percent * density * u.scale / r.molarMass;
    case UnitKind::Equivalent:
      if (!r.equivalents) return std::nullopt;
      return percent * density * u.scale / r.molarMass * *r.equivalents;
  }
  return std::nullopt;
}

std::string Strength(double value, const Unit& unit, int significant) {
  return Significant(value, significant) + " " + unit.symbol;
}

std::optional<double> Recipe::StrengthIn(const Unit& unit) const {
  const auto& units = TheTable().units;
  for (std::size_t i = 0; i < units.size(); ++i)
    if (&units[i] == &unit || units[i].id == unit.id) return strengths[i];
  return std::nullopt;
}

std::variant<Recipe, Refusal> Compute(const ReagentData& r, Target target, double finalMl,
                                      double stockPercent) {
  if (!(target.value > 0) || !(finalMl > 0) || !(stockPercent > 0))
    return Refusal{Phrase("refusal.not_positive"), ""};
  const bool liquid = r.kind == Kind::Liquid;
  if (!liquid && stockPercent > 100) return Refusal{Phrase("refusal.purity_above_100"), "purity"};
  const Unit& unit = *target.unit;

  Recipe out{};
  out.reagent = &r;
  out.finalMl = finalMl;
  out.stockPercent = stockPercent;
  double stockMolarity = 0;
  if (liquid) {
    const std::optional<double> rho = DensityOf(r, stockPercent);
    if (!rho) return OutsideTable(r, "stock", Pct(stockPercent), "bottle");
    out.stockDensity = rho;
    stockMolarity = MolPerLitre(r, stockPercent, *rho);
    out.stockMolPerLitre = stockMolarity;
  }

  // The strength of what is made, as mass % and in the target's unit; none is made beyond the
  // saturated solution, whether or not the density rows reach that far.
  const std::optional<double> percent = PercentFor(r, unit, target.value);
  if (r.solubility) {
    const std::optional<double> rhoSaturated = DensityOf(r, *r.solubility);
    const bool beyond =
        percent ? *percent > *r.solubility + 1e-9
                : rhoSaturated &&
                      target.value > *UnitValue(unit, r, *r.solubility, *rhoSaturated) * (1 + 1e-9);
    if (beyond) return AboveSolubility(r, Strength(target.value, unit, 4));
  }
  const std::optional<double> rho = percent ? DensityOf(r, *percent) : std::nullopt;
  if (!rho) return OutsideTable(r, "target", Strength(target.value, unit, 4), "target");
  out.massPercent = *percent;
  out.density = *rho;
  // A solid's strongest solution is the solid itself; a hydrate's carries its water.
  const double strongest = liquid ? stockPercent : stockPercent / r.WeighedPerSolute();
  if (out.massPercent > strongest + 1e-9) {
    const std::string wanted = Strength(target.value, unit, 4);
    if (liquid)
      return Refusal{Phrase("refusal.stronger_than_stock")
                         .With("target", wanted)
                         .With("stock", Pct(stockPercent))
                         .With("stock_molar", Significant(stockMolarity, 4) + " mol/L"),
                     "target"};
    return Refusal{Phrase("refusal.stronger_than_solid")
                       .With("target", wanted)
                       .With("stock", Pct(stockPercent))
                       .With("name", Phrase::Of("reagent.", r.id)),
                   "target"};
  }
  // Each unit's value; the target's own unit keeps the figure asked for, and a unit by
  // amount of the same scale gives its equivalents from that figure too.
  const auto& units = TheTable().units;
  out.strengths.resize(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const Unit& u = units[i];
    if (&u == &unit) {
      out.strengths[i] = target.value;
    } else if (u.kind == UnitKind::Equivalent && unit.kind == UnitKind::Amount &&
               u.scale == unit.scale) {
      if (r.equivalents) out.strengths[i] = target.value * *r.equivalents;
    } else {
      out.strengths[i] = UnitValue(u, r, out.massPercent, out.density);
    }
  }

  // Solute, then the stock that carries it.
  double soluteG = 0;
  out.method = unit.method;
  if (unit.method == Method::ByMass) {
    const double finalG = finalMl * out.density;
    soluteG = finalG * out.massPercent / 100;
    out.stockG = soluteG / (stockPercent / 100) * r.WeighedPerSolute();
    out.waterG = finalG - out.stockG;
    if (*out.waterG < 0) out.waterG = 0;  // target equal to the stock, to rounding
    out.waterMl = *out.waterG / kWaterDensity;
  } else {
    // The target's grams a litre (its scale is per 10 g/L: g/L 10, mg/L 10000), then the ml.
    soluteG = target.value / (unit.scale / 10) * finalMl / 1000;
    if (unit.kind == UnitKind::Amount) soluteG *= r.molarMass;
    out.stockG = soluteG / (stockPercent / 100) * r.WeighedPerSolute();
  }
  if (liquid) out.stockMl = out.stockG / *out.stockDensity;
  return out;
}

}  // namespace preparation
