#include "preparation/table.h"

#include <algorithm>

#include "preparation/decimal.h"
#include "preparation/table_data.h"

namespace preparation {
namespace {

Table FromData(const table_data::Data& data) {
  Table t;
  for (const table_data::Reagent& d : data.reagents) {
    ReagentData& r = t.reagents.emplace_back();
    r.id = d.id;
    r.nameJa = d.nameJa;
    r.nameEn = d.nameEn;
    r.formula = d.formula;
    r.molarMass = d.molarMass;
    r.kind = d.kind;
    r.equivalents = d.equivalents;
    r.source = d.source;
    r.bottleDefault = d.bottleDefault;
    r.bottlePresets.assign(d.bottlePresets.begin(), d.bottlePresets.end());
    r.bottleSize = d.bottleSize;
    r.bottleSource = d.bottleSource;
    for (const table_data::Density& row : d.densities)
      r.densities.push_back({DecimalValue(row.percent, table_data::kPercentDecimals),
                             DecimalValue(row.density, table_data::kDensityDecimals),
                             data.sources[row.source]});
    r.gekibutsuAbove = d.gekibutsuAbove;
    r.gekibutsuSource = d.gekibutsuSource;
    for (const table_data::Hazard& h : d.hazards)
      r.hazards.push_back(
          {h.from, h.fromExclusive, h.below, h.hazard, h.pictogram, h.danger, h.source});
    r.handling.assign(d.handling.begin(), d.handling.end());
  }
  t.sources.insert(data.sources.begin(), data.sources.end());
  for (const table_data::Vessel& g : data.glass) t.glass.push_back({g.kind, g.capacity, g.step});
  t.flasks.assign(data.flasks.begin(), data.flasks.end());
  for (const table_data::Scale& b : data.balances) t.balances.push_back({b.below, b.step});
  return t;
}

}  // namespace

bool ReagentData::Handles(std::string_view flag) const {
  return std::find(handling.begin(), handling.end(), flag) != handling.end();
}

const Table& TheTable() {
  static const Table table = FromData(table_data::kData);
  return table;
}

const ReagentData* FindReagent(std::string_view id) {
  for (const ReagentData& r : TheTable().reagents)
    if (r.id == id) return &r;
  return nullptr;
}

}  // namespace preparation
