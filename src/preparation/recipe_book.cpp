// The reader of recipes.tsv: run at build time by make_recipe_book, which refuses a broken
// file and writes what it read as constant arrays, and by the tests.
#include "preparation/recipe_book.h"

#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "preparation/decimal.h"
#include "preparation/held_rows.h"
#include "preparation/table.h"

namespace preparation {
namespace {

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t at = line.find('\t');
    fields.push_back(line.substr(0, at));
    if (at == std::string_view::npos) return fields;
    line.remove_prefix(at + 1);
  }
}

// What a book read from text views (as the table's reader keeps it): its texts, and its lists,
// each rebuilt into its span as it grows.
struct BookStorage {
  std::set<std::string, std::less<>> texts;
  std::set<std::string, std::less<>> sources;
  std::vector<TableText> sourceList;
  struct IngredientRows {
    std::vector<IngredientHazard> hazards;
    std::vector<FlashRow> flash;
  };
  struct RecipeRows {
    std::vector<Part> parts;
    std::vector<RecipeStep> steps;
  };
  std::vector<Ingredient> ingredients;
  std::deque<IngredientRows> ingredientRows;
  std::vector<RecipeData> recipes;
  std::deque<RecipeRows> recipeRows;
  std::vector<FlammableRow> flammable;
};

class BookReader {
 public:
  BookReader(std::string_view text, const Table& table)
      : table_(table), storage_(std::make_shared<BookStorage>()) {
    book_.held.storage = storage_;
    std::size_t start = 0;
    std::size_t number = 0;
    while (start <= text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      ++number;
      std::string_view line = text.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (!line.empty() && line.front() != '#') lines_.push_back({number, Fields(line)});
      start = end + 1;
    }
  }

  RecipeBook Read() {
    // The ingredients first, whole, so that the recipes' pointers to them stay good.
    for (const Line& l : lines_) {
      line_ = l.number;
      Facts(l.fields);
    }
    for (const Line& l : lines_) {
      line_ = l.number;
      Recipes(l.fields);
    }
    for (const RecipeData& r : book_.recipes) {
      bool toMark = false;
      for (const Part& p : r.parts) toMark = toMark || p.unit == PartUnit::ToMark;
      if (r.parts.empty()) Fail("recipe '" + r.id + "' has no parts");
      if (!toMark && !r.saturatedWith)
        Fail("recipe '" + r.id + "' has no water to the mark and is not a saturated solution");
    }
    for (const std::string& key : storage_->sources) storage_->sourceList.emplace_back(key);
    book_.sources = storage_->sourceList;
    return std::move(book_);
  }

 private:
  struct Line {
    std::size_t number;
    std::vector<std::string_view> fields;
  };

  [[noreturn]] void Fail(const std::string& what) const {
    throw TableError("recipes line " + std::to_string(line_) + ": " + what);
  }

  void Count(const std::vector<std::string_view>& f, std::size_t n) const {
    if (f.size() != n)
      Fail(std::string(f[0]) + " takes " + std::to_string(n - 1) + " fields, not " +
           std::to_string(f.size() - 1));
  }

  double Number(std::string_view field) const {
    const std::optional<double> v = ParseDecimal(field);
    if (!v) Fail("not a number: '" + std::string(field) + "'");
    return *v;
  }

  TableText Source(std::string_view key) const {
    const auto at = storage_->sources.find(key);
    if (at == storage_->sources.end()) Fail("unknown source '" + std::string(key) + "'");
    return TableText(*at);
  }

  TableText Text(std::string_view text) { return TableText(*storage_->texts.emplace(text).first); }

  bool HasReagent(std::string_view id) const {
    for (const ReagentData& r : table_.reagents)
      if (r.id == id) return true;
    return false;
  }

  bool Signal(std::string_view word) const {
    if (word != "danger" && word != "warning") Fail("signal is danger or warning");
    return word == "danger";
  }

  Ingredient& IngredientOf(std::string_view id) {
    for (Ingredient& i : storage_->ingredients)
      if (i.id == id) return i;
    Fail("unknown ingredient '" + std::string(id) + "'");
  }

  BookStorage::IngredientRows& RowsOf(const Ingredient& i) {
    return storage_->ingredientRows[static_cast<std::size_t>(&i - storage_->ingredients.data())];
  }

  RecipeData& RecipeOf(std::string_view id) {
    for (RecipeData& r : storage_->recipes)
      if (r.id == id) return r;
    Fail("unknown recipe '" + std::string(id) + "'");
  }

  BookStorage::RecipeRows& RowsOf(const RecipeData& r) {
    return storage_->recipeRows[static_cast<std::size_t>(&r - storage_->recipes.data())];
  }

  void Facts(const std::vector<std::string_view>& f) {
    const std::string_view kind = f[0];
    if (kind == "source") {
      if (f.size() < 2 || f[1].empty()) Fail("a source needs its key");
      storage_->sources.emplace(f[1]);
    } else if (kind == "ingredient") {
      Count(f, 6);
      if (book_.FindIngredient(f[1])) Fail("ingredient '" + std::string(f[1]) + "' twice");
      Ingredient i;
      i.id = Text(f[1]);
      if (f[2] == "solid")
        i.kind = IngredientKind::Solid;
      else if (f[2] == "liquid")
        i.kind = IngredientKind::Liquid;
      else if (f[2] == "water")
        i.kind = IngredientKind::Water;
      else
        Fail("an ingredient is solid, liquid or water");
      if (f[3] != "-") i.density = Number(f[3]);
      if (i.kind == IngredientKind::Liquid && !i.density) Fail("a liquid needs its density");
      if (f[4] != "-") {
        const std::size_t at = f[4].find('@');
        if (at == std::string_view::npos) Fail("a reagent is written ID@PERCENT");
        i.reagent = Text(f[4].substr(0, at));
        i.reagentPercent = Number(f[4].substr(at + 1));
        if (!HasReagent(i.reagent)) Fail("unknown reagent '" + i.reagent + "'");
      }
      i.source = Source(f[5]);
      storage_->ingredientRows.emplace_back();
      AddRow(storage_->ingredients, book_.ingredients, i);
    } else if (kind == "ghs") {
      Count(f, 7);
      Ingredient& i = IngredientOf(f[1]);
      AddRow(RowsOf(i).hazards, i.hazards,
             {f[2] == "-" ? std::nullopt : std::optional<double>(Number(f[2])), Text(f[3]),
              Text(f[4]), Signal(f[5]), Source(f[6])});
    } else if (kind == "flash") {
      Count(f, 5);
      Ingredient& i = IngredientOf(f[1]);
      const double percent = Number(f[2]);
      if (!i.flash.empty() && percent <= i.flash.back().percent) Fail("flash rows rise in %");
      AddRow(RowsOf(i).flash, i.flash, {percent, Number(f[3]), Source(f[4])});
    } else if (kind == "flammable") {
      Count(f, 6);
      AddRow(storage_->flammable, book_.flammable,
             {Number(f[1]), Text(f[2]), Text(f[3]), Signal(f[4]), Source(f[5])});
    } else if (kind == "gekibutsu") {
      Count(f, 3);
      Ingredient& i = IngredientOf(f[1]);
      i.gekibutsu = true;
      i.gekibutsuSource = Source(f[2]);
    } else if (kind != "recipe" && kind != "part" && kind != "saturated" && kind != "step") {
      Fail("unknown record '" + std::string(kind) + "'");
    }
  }

  void Recipes(const std::vector<std::string_view>& f) {
    const std::string_view kind = f[0];
    if (kind == "recipe") {
      Count(f, 7);
      if (book_.FindRecipe(f[1])) Fail("recipe '" + std::string(f[1]) + "' twice");
      RecipeData r;
      r.id = Text(f[1]);
      r.baseMl = Number(f[2]);
      if (!(r.baseMl > 0)) Fail("a recipe makes more than 0 ml");
      r.main = f[3] == "-" ? nullptr : &IngredientOf(f[3]);
      const std::optional<Waste> waste = WasteNamed(f[4]);
      if (!waste) Fail("waste is ordinary, acid, alkali or heavy_metal");
      r.waste = *waste;
      if (f[5] != "yes" && f[5] != "-") Fail("keeps is yes or -");
      r.keeps = f[5] == "yes";
      r.source = Source(f[6]);
      storage_->recipeRows.emplace_back();
      AddRow(storage_->recipes, book_.recipes, r);
    } else if (kind == "part") {
      Count(f, 6);
      RecipeData& r = RecipeOf(f[1]);
      Part p{&IngredientOf(f[2]), std::nullopt, PartUnit::Grams, Source(f[5])};
      const std::string_view unit = f[4];
      if (unit == "g")
        p.unit = PartUnit::Grams;
      else if (unit == "ml")
        p.unit = PartUnit::Ml;
      else if (unit == "about_ml")
        p.unit = PartUnit::AboutMl;
      else if (unit == "to_mark")
        p.unit = PartUnit::ToMark;
      else if (unit == "drops")
        p.unit = PartUnit::Drops;
      else
        Fail("a part's unit is g, ml, about_ml, to_mark or drops");
      const bool water = p.ingredient->kind == IngredientKind::Water;
      const bool solid = p.ingredient->kind == IngredientKind::Solid;
      if ((p.unit == PartUnit::Grams) != solid) Fail("solids are weighed in g, and only they");
      if ((p.unit == PartUnit::AboutMl || p.unit == PartUnit::ToMark) && !water)
        Fail("only water is poured roughly or up to the mark");
      if (p.unit == PartUnit::Drops) {
        if (f[3] != "-") Fail("drops take no amount");
      } else {
        p.amount = Number(f[3]);
        if (!(*p.amount > 0)) Fail("an amount is above 0");
      }
      if (p.unit == PartUnit::ToMark && *p.amount != r.baseMl)
        Fail("water to the mark is the recipe's volume");
      AddRow(RowsOf(r).parts, r.parts, p);
    } else if (kind == "saturated") {
      Count(f, 5);
      RecipeData& r = RecipeOf(f[1]);
      r.saturatedWith = &IngredientOf(f[2]);
      r.saturatedPercent = Number(f[3]);
      r.saturatedSource = Source(f[4]);
    } else if (kind == "step") {
      Count(f, 5);
      RecipeData& r = RecipeOf(f[1]);
      RecipeStep s{Text(f[2]), std::nullopt};
      if (f[3] != "-") {
        const Ingredient* wanted = &IngredientOf(f[3]);
        const double nth = Number(f[4]);
        double seen = 0;
        for (std::size_t i = 0; i < r.parts.size(); ++i)
          if (r.parts[i].ingredient == wanted && ++seen == nth) s.part = i;
        if (!s.part) Fail("recipe '" + r.id + "' has no such part of '" + std::string(f[3]) + "'");
      } else if (f[4] != "-") {
        Fail("a step without an ingredient takes '-' for its part");
      }
      AddRow(RowsOf(r).steps, r.steps, s);
    }
  }

  const Table& table_;
  std::shared_ptr<BookStorage> storage_;
  std::vector<Line> lines_;
  std::size_t line_ = 0;
  RecipeBook book_;
};

}  // namespace

const Ingredient* RecipeBook::FindIngredient(std::string_view id) const {
  for (const Ingredient& i : ingredients)
    if (i.id == id) return &i;
  return nullptr;
}

const RecipeData* RecipeBook::FindRecipe(std::string_view id) const {
  for (const RecipeData& r : recipes)
    if (r.id == id) return &r;
  return nullptr;
}

RecipeBook ParseRecipeBook(std::string_view text, const Table& table) {
  return BookReader(text, table).Read();
}

}  // namespace preparation
