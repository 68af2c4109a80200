// The recipe book: indicators and test reagents made to a recipe of their own (recipes.tsv
// beside this file), each ingredient with its amount for the source's volume, its hazards and
// the key of its source. The build checks the file and writes it as constant arrays of these
// structs (texts and lists are views, as in table.h); the card scales a recipe to the volume
// asked (recipe_card.h).
#pragma once

#include <optional>
#include <string_view>

#include "preparation/table.h"

namespace preparation {

enum class IngredientKind { Solid, Liquid, Water };

// A hazard of an ingredient, and of a mixture holding at least `mixFrom` % of it.
struct IngredientHazard {
  std::optional<double>
      mixFrom;          // none: the ingredient itself only (flammability, by the flash point)
  TableText hazard;     // "Carc. 1B H350"
  TableText pictogram;  // "GHS08"
  bool danger;
  TableText source;
};

// The flash point (°C) of the ingredient's water mixture at `percent`.
struct FlashRow {
  double percent;
  double flashC;
  TableText source;
};

struct Ingredient {
  TableText id;  // the catalogues' key: recipe.ingredient.ID
  IngredientKind kind;
  std::optional<double> density;  // liquids, g/ml
  // A reagent of the reagent table whose rows give the hazards, at the stock's %.
  TableText reagent;
  double reagentPercent = 0;
  TableText source;
  List<IngredientHazard> hazards;
  List<FlashRow> flash;    // rising percent
  bool gekibutsu = false;  // the ingredient on the shelf
  TableText gekibutsuSource;
};

// How a part's amount is measured.
enum class PartUnit {
  Grams,    // weighed
  Ml,       // measured
  AboutMl,  // water poured roughly, to dissolve in
  ToMark,   // water up to the final volume
  Drops,    // until the colour turns: no amount
};

struct Part {
  const Ingredient* ingredient;
  std::optional<double> amount;  // for the recipe's base volume; none for drops
  PartUnit unit;
  TableText source;
};

struct RecipeStep {
  TableText action;                 // recipe.step.ACTION
  std::optional<std::size_t> part;  // index into the recipe's parts
};

struct RecipeData {
  TableText id;  // recipe.ID
  double baseMl;
  const Ingredient* main;  // its strength is of this ingredient; none: the recipe's own
  Waste waste;             // as a reagent's: the steps' last line
  bool keeps;              // recipe.keeps.ID says how it keeps
  TableText source;
  List<Part> parts;
  List<RecipeStep> steps;
  // Put in to excess: the solution holds this % of it.
  const Ingredient* saturatedWith = nullptr;
  double saturatedPercent = 0;
  TableText saturatedSource;
};

// A flash point below `belowC` gives this class (the first row that holds it).
struct FlammableRow {
  double belowC;
  TableText hazard;
  TableText pictogram;
  bool danger;
  TableText source;
};

struct RecipeBook {
  List<Ingredient> ingredients;
  List<RecipeData> recipes;
  List<FlammableRow> flammable;
  List<TableText> sources;  // in rising order
  Held held;
  const Ingredient* FindIngredient(std::string_view id) const;
  const RecipeData* FindRecipe(std::string_view id) const;
};

// Reads a book in the format of recipes.tsv. Throws TableError for a malformed line, an
// unknown record, ingredient, reagent or source key, flash rows out of order, or a recipe
// without parts, without a final volume or with a step that names no part of it.
// `table` is the reagent table the ingredients' REAGENT names.
RecipeBook ParseRecipeBook(std::string_view text, const Table& table);

// The compiled-in book: constant data, written by make_recipe_book.
const RecipeBook& TheRecipeBook();

}  // namespace preparation
