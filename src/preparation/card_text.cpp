// The card as text lines for a terminal: the figures, the hazards, then the numbered steps,
// each line a message of the catalogues.
#include "preparation/card_model.h"
#include "preparation/decimal.h"

namespace preparation {
namespace {

std::string Shown(const Reading& r, const char* unit) {
  return Fixed(r.value, StepDecimals(r.step)) + " " + unit;
}

std::string Step(const Reading& r, const char* unit) {
  return Decimals(r.step, StepDecimals(r.step)) + " " + unit;
}

const char* KindKey(const ReagentData& r) { return r.kind == Kind::Liquid ? "liquid" : "solid"; }

}  // namespace

Phrase HazardLine(bool gekibutsu, const GhsLabel& g) {
  Phrase ghs = Phrase("text.no_ghs");
  if (g.Any()) {
    std::string pictograms;
    for (const std::string& p : g.pictograms) pictograms += p + " ";
    ghs = Phrase("text.ghs").With("pictograms", pictograms).With("signal", Phrase(SignalKey(g)));
  }
  return Phrase("text.hazard")
      .With("gekibutsu", Phrase(gekibutsu ? "text.gekibutsu" : "text.not_gekibutsu"))
      .With("ghs", ghs);
}

std::vector<Phrase> AmountLines(int groups, double perGroupMl, double sparePercent, double askedMl,
                                double finalMl, int batches, double batchMl) {
  const auto ml = [](double v) { return Decimals(v, 2) + " ml"; };
  const std::string asked = ml(askedMl), whole = ml(finalMl);
  std::vector<Phrase> lines;
  if (groups)
    lines.push_back(Phrase(asked == whole ? "text.amount.groups" : "text.amount.groups_rounded")
                        .With("groups", std::to_string(groups))
                        .With("per_group", ml(perGroupMl))
                        .With("spare", Decimals(sparePercent, 1))
                        .With("asked", asked)
                        .With("whole", whole));
  else if (asked != whole)
    lines.push_back(Phrase("text.amount.to_mark").With("asked", asked).With("whole", whole));
  if (batches > 1)
    lines.push_back(
        Phrase("text.batches").With("batches", std::to_string(batches)).With("batch", ml(batchMl)));
  return lines;
}

std::string CardText(const Card& c) {
  const Request& q = c.request;
  const ReagentData& r = *q.reagent;
  const Recipe& w = c.whole;
  const bool liquid = r.kind == Kind::Liquid;
  const Phrase name("reagent." + r.id);
  std::string out;
  const auto line = [&](const Phrase& phrase) { out += Say(q.language, phrase) + "\n"; };
  const std::string whole = Decimals(w.finalMl, 2) + " ml";
  line(Phrase("text.title").With("name", name).With("target", q.targetText).With("whole", whole));
  const std::string stock = Decimals(q.stockPercent, 3) + " %";
  if (liquid)
    line(Phrase("text.stock.liquid")
             .With("name", name)
             .With("stock", stock)
             .With("density", Significant(*w.stockDensity, 4) + " g/ml")
             .With("stock_molar", Significant(*w.stockMolPerLitre, 4) + " mol/L")
             .With("hazard", HazardLine(c.stockGekibutsu, c.stockGhs)));
  else
    line(Phrase("text.stock.solid")
             .With("name", name)
             .With("stock", stock)
             .With("hazard", HazardLine(c.stockGekibutsu, c.stockGhs)));
  // Every unit's figure, by its id, for the catalogue's line of strengths.
  Phrase strengths("text.strengths");
  Phrase normality = Phrase::Literal("");
  const auto& units = TheTable().units;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::optional<double> value = w.strengths[i];
    const std::string shown = value ? Strength(*value, units[i], 4) : "—";
    strengths.With(units[i].id, shown);
    if (units[i].use == UnitUse::Reference && value)
      normality = Phrase("text.normality").With("normality", shown);
  }
  line(Phrase("text.made")
           .With("strengths", strengths)
           .With("normality", normality)
           .With("hazard", HazardLine(c.madeGekibutsu, c.madeGhs)));
  for (const Phrase& note : Notes(c)) line(note);
  if (c.madeGhs.Any()) {
    std::string hazards;
    for (const Phrase& h : HazardLines(c.madeGhs))
      hazards += (hazards.empty() ? "" : " / ") + Say(q.language, h);
    line(Phrase("text.hazards").With("hazards", hazards));
  }
  if (c.plan.gekibutsu && c.plan.gekibutsu->nearLimit)
    line(Phrase("text.gekibutsu_near").With("why", GekibutsuWhy(c)));
  const bool byMass = c.plan.route == Route::ByMass || c.plan.route == Route::ByMassForMol;
  const char* method = byMass ? "text.method.mass." : "text.method.volume.";
  line(Phrase(method + std::string(KindKey(r))).With("vessel", c.vessel));
  for (const Phrase& amount : AmountLines(q.groups, q.volumeMl, q.sparePercent, c.askedMl,
                                          w.finalMl, c.batches, c.batchMl))
    line(amount);
  const Phrase per = c.batches > 1 ? Phrase("text.per_batch") : Phrase::Literal("");
  // In two steps the first readings are the intermediate's: no exact figure of one step.
  const bool twoSteps = c.plan.route == Route::TwoSteps;
  const auto exact = [&](std::optional<double> value, const char* unit) {
    return value && !twoSteps ? Significant(*value, 4) + unit : std::string("—");
  };
  // A one-mark pipette has no graduations to name: it holds its one volume.
  if (c.stockByVolume)
    line(Phrase(c.stockByVolume->tool.key == "tool.volumetric_pipette"
                    ? "text.measure.stock_ml.mark"
                    : "text.measure.stock_ml")
             .With("per", per)
             .With("exact", exact(c.batch.stockMl, " ml"))
             .With("shown", Shown(*c.stockByVolume, "ml"))
             .With("tool", c.stockByVolume->tool)
             .With("step", Step(*c.stockByVolume, "ml")));
  if (c.stockByMass)
    line(Phrase(liquid ? "text.measure.stock_g" : "text.measure.solid_g")
             .With("per", per)
             .With("exact", exact(c.batch.stockG, " g"))
             .With("shown", Shown(*c.stockByMass, "g"))
             .With("tool", c.stockByMass->tool));
  if (c.waterByMass)
    line(Phrase("text.measure.water_g")
             .With("per", per)
             .With("exact", exact(c.batch.waterG, " g"))
             .With("shown", Shown(*c.waterByMass, "g"))
             .With("tool", c.waterByMass->tool));
  else if (!byMass)
    line(Phrase("text.water_to_mark"));
  line(Phrase(c.plan.factor ? "text.as_measured.factor" : "text.as_measured")
           .With("value", Strength(c.asMeasured, *q.target.unit, 4))
           .With("error", SignedPercent(c.asMeasuredErrorPercent))
           .With("factor", c.plan.factor
                               ? Phrase("labels.factor").With("factor", Fixed(*c.plan.factor, 3))
                               : Phrase::Literal("")));
  line(Phrase("text.uncertainty").With("value", Decimals(c.plan.uncertaintyPercent, 2)));
  line(Phrase("text.bottle")
           .With("size", Decimals(r.Stock().size, 0) + (liquid ? " ml" : " g"))
           .With("share", Decimals(c.bottleSharePercent, 1)));
  line(Phrase("text.steps"));
  for (std::size_t i = 0; i < c.steps.size(); ++i)
    out += std::to_string(i + 1) + ". " + Say(q.language, c.steps[i]) + "\n";
  return out;
}

}  // namespace preparation
