// The card's notes on its reagent and bottle: what is weighed where it is not the solute (a
// hydrate), and the figures that rest on an estimate. Every view shows them after the
// strengths.
#include "preparation/card_model.h"
#include "preparation/decimal.h"

namespace preparation {

std::vector<Phrase> Notes(const Card& c) {
  const ReagentData& r = *c.request.reagent;
  const Bottle& bottle = r.Stock();
  const Phrase name("reagent." + r.id);
  std::vector<Phrase> notes;
  if (!bottle.formula.empty())
    notes.push_back(Phrase("note.weighed_form")
                        .With("name", name)
                        .With("form", Phrase::Of("bottle.", bottle.id))
                        .With("formula", bottle.formula)
                        .With("molar_mass", Fixed(*bottle.molarMass, 3))
                        .With("solute", r.formula));
  if (r.densities.empty()) notes.push_back(Phrase("note.density_estimate").With("name", name));
  const Request& q = c.request;
  if (q.fromText)
    notes.push_back(Phrase("note.from")
                        .With("name", name)
                        .With("from", *q.fromText)
                        .With("percent", Significant(bottle.strength, 4) + " %"));
  if (q.massG)
    notes.push_back(Phrase("note.mass")
                        .With("mass", Decimals(*q.massG * (q.groups ? q.groups : 1), 2) + " g")
                        .With("volume", Decimals(c.whole.finalMl, 2) + " ml"));
  if (c.factor)
    notes.push_back(Phrase("note.weighed_standard")
                        .With("weighed", Decimals(*q.weighedG, 3) + " g")
                        .With("strength", Strength(*c.weighedStrength, *q.target.unit, 4))
                        .With("factor", Fixed(*c.factor, 3)));
  return notes;
}

}  // namespace preparation
