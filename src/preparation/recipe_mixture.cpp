#include "preparation/recipe_mixture.h"

#include <algorithm>

#include "preparation/table.h"

namespace preparation {
namespace {

// A label built from rows that apply: the card's own rules (order, no repeats, GHS07 left off
// beside GHS05) then word it.
class Applying {
 public:
  // The texts are the tables' (constants), which the label's rows view.
  void Add(TableText hazard, TableText pictogram, bool danger, TableText source) {
    for (const HazardRow& row : hazards_)
      if (row.hazard == hazard) return;
    hazards_.push_back({0, false, std::nullopt, hazard, pictogram, danger, source});
  }
  // The rows of a table reagent that apply at `percent` of it.
  void AddReagent(const ReagentData& reagent, double percent) {
    for (const HazardRow& row : reagent.hazards) {
      ReagentData one;
      one.hazards = List<HazardRow>(&row, 1);
      if (GhsAt(one, percent).Any()) Add(row.hazard, row.pictogram, row.danger, row.source);
    }
  }
  GhsLabel Label() const {
    ReagentData rows;
    rows.hazards = hazards_;
    return GhsAt(rows, 100);
  }

 private:
  std::vector<HazardRow> hazards_;
};

void AddFlammable(Applying& out, const RecipeBook& book, double flashC) {
  for (const FlammableRow& row : book.flammable) {
    if (flashC < row.belowC) {
      out.Add(row.hazard, row.pictogram, row.danger, row.source);
      return;
    }
  }
}

}  // namespace

std::vector<Share> Shares(const RecipeData& recipe,
                          const std::vector<std::pair<const Ingredient*, double>>& masses) {
  std::vector<std::pair<const Ingredient*, double>> m = masses;
  if (recipe.saturatedWith) {
    // What the solution holds: the saturation's share of the rest, the excess left behind.
    double others = 0;
    for (const auto& [ingredient, g] : m)
      if (ingredient != recipe.saturatedWith) others += g;
    const double p = recipe.saturatedPercent / 100;
    for (auto& [ingredient, g] : m)
      if (ingredient == recipe.saturatedWith) g = std::min(g, others * p / (1 - p));
  }
  double total = 0;
  for (const auto& entry : m) total += entry.second;
  std::vector<Share> shares;
  shares.reserve(m.size());
  for (const auto& [ingredient, g] : m)
    shares.push_back({ingredient, total > 0 ? g / total * 100 : 0});
  return shares;
}

std::optional<double> FlashPoint(const Ingredient& ingredient, double percent) {
  const List<FlashRow>& rows = ingredient.flash;
  if (rows.empty() || percent < rows.front().percent) return std::nullopt;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (percent > rows[i].percent) continue;
    const FlashRow& a = rows[i - 1];
    const FlashRow& b = rows[i];
    return a.flashC + (b.flashC - a.flashC) * (percent - a.percent) / (b.percent - a.percent);
  }
  return rows.back().flashC;
}

GhsLabel MixtureGhs(const RecipeBook& book, const std::vector<Share>& shares) {
  Applying out;
  // Additivity: the same hazard's shares, each over its limit, summed.
  for (const Share& s : shares) {
    for (const IngredientHazard& h : s.ingredient->hazards) {
      if (!h.mixFrom) continue;
      double sum = 0;
      for (const Share& t : shares)
        for (const IngredientHazard& g : t.ingredient->hazards)
          if (g.mixFrom && g.hazard == h.hazard) sum += t.percent / *g.mixFrom;
      if (sum >= 1 - 1e-12) out.Add(h.hazard, h.pictogram, h.danger, h.source);
    }
    if (const std::optional<double> flash = FlashPoint(*s.ingredient, s.percent))
      AddFlammable(out, book, *flash);
    if (!s.ingredient->reagent.empty())
      out.AddReagent(*FindReagent(s.ingredient->reagent),
                     s.percent * s.ingredient->reagentPercent / 100);
  }
  return out.Label();
}

GhsLabel IngredientGhs(const Ingredient& ingredient) {
  Applying out;
  for (const IngredientHazard& h : ingredient.hazards)
    out.Add(h.hazard, h.pictogram, h.danger, h.source);
  if (!ingredient.reagent.empty())
    out.AddReagent(*FindReagent(ingredient.reagent), ingredient.reagentPercent);
  return out.Label();
}

}  // namespace preparation
