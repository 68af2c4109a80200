// A reagent row's questions about itself: its flags, its bottles, its 劇物 as a stock. In the
// reader's library, which the table's writer links too.
#include <algorithm>
#include <vector>

#include "preparation/table.h"

namespace preparation {

std::optional<Waste> WasteNamed(std::string_view word) {
  if (word == "ordinary") return Waste::Ordinary;
  if (word == "acid") return Waste::Acid;
  if (word == "alkali") return Waste::Alkali;
  if (word == "heavy_metal") return Waste::HeavyMetal;
  return std::nullopt;
}

const char* WasteStep(Waste waste) {
  switch (waste) {
    case Waste::HeavyMetal:
      return "heavy_metal";
    case Waste::Acid:
    case Waste::Alkali:
      return "neutralise";
    case Waste::Ordinary:
      break;
  }
  return "school";
}

bool ReagentData::Handles(std::string_view flag) const {
  if (flag == "acid") return waste == Waste::Acid;
  if (flag == "base") return waste == Waste::Alkali;
  if (flag == "heavy_metal") return waste == Waste::HeavyMetal;
  return std::any_of(handling.begin(), handling.end(),
                     [&](const Flag& f) { return f.flag == flag; });
}

const Bottle* ReagentData::FindBottle(std::string_view id) const {
  for (const Bottle& b : bottles)
    if (b.id == id) return &b;
  return nullptr;
}

bool ReagentData::StockIsGekibutsu(double percent) const {
  const bool above = gekibutsuAbove && percent > *gekibutsuAbove;
  if (Stock().form == "solution") return above;
  if (Stock().gekibutsu) return *Stock().gekibutsu;
  return gekibutsuSubstance || above;
}

std::shared_ptr<const ReagentData> WithStock(const ReagentData& reagent, const Bottle& bottle,
                                             std::string_view dropped) {
  // The copy and the rows it views, in one block. The other bottles and texts are the
  // table's, which outlives every request.
  struct Copy {
    ReagentData reagent;
    std::vector<double> presets;
    std::vector<Bottle> bottles;
    std::vector<Flag> handling;
  };
  auto copy = std::make_shared<Copy>();
  copy->presets.assign(bottle.presets.begin(), bottle.presets.end());
  copy->bottles.push_back(bottle);
  copy->bottles.front().presets = copy->presets;
  for (const Bottle& b : reagent.bottles)
    if (b.id != bottle.id) copy->bottles.push_back(b);
  for (const Flag& f : reagent.handling)
    if (f.flag != dropped) copy->handling.push_back(f);
  ReagentData& r = copy->reagent;
  r = reagent;
  r.bottles = copy->bottles;
  r.handling = copy->handling;
  r.kind = bottle.form == "solution" ? Kind::Liquid : Kind::Solid;
  return {copy, &copy->reagent};
}

}  // namespace preparation
