// The card of a recipe (BTB, phenolphthalein, iodine, Benedict's, limewater, acetic orcein):
// the recipe book's amounts scaled to the volume asked and measured as the card measures, its
// steps, the hazards of the solution made (by the mixture rules) and of each ingredient, and
// how it keeps. `laborion prepare RECIPE --volume ML [--groups N [--spare PERCENT]]
// [--lang ja|en] [--json] [--date YYYY-MM-DD]`: a recipe has its own strength, so --target,
// --bottle and --purity are refused.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "preparation/card.h"
#include "preparation/catalogue.h"
#include "preparation/hazards.h"
#include "preparation/measure.h"
#include "preparation/phrase.h"
#include "preparation/recipe.h"
#include "preparation/recipe_book.h"

namespace preparation {

struct RecipeRequest {
  const RecipeData* recipe = nullptr;
  double volumeMl = 0;  // per group when groups > 0
  int groups = 0;
  double sparePercent = 0;
  Language language = 0;
  bool json = false;
  // The labels' date: --date, else today's on the machine; none in the page's module, which
  // reads no clock (the page sends its date field's).
  std::optional<std::chrono::year_month_day> date;
};

// One part of the recipe for one batch: the amount the source's figures give, and as it is
// measured (none for drops and for the water to the mark).
struct ScaledPart {
  const Part* part;
  std::optional<double> exact;
  std::optional<Reading> reading;
};

// The hazards of one ingredient as it is on the shelf.
struct IngredientHazards {
  const Ingredient* ingredient;
  GhsLabel ghs;
  bool gekibutsu;
};

struct RecipeCard {
  RecipeRequest request;
  double askedMl;
  double finalMl;
  int batches;
  double batchMl;
  std::vector<ScaledPart> parts;  // one batch, in the recipe's order
  Phrase vessel;                  // where a batch is made up to the mark
  // g of the main ingredient per 100 ml, or its saturation; none for a recipe of several
  std::optional<double> strengthPercent;
  GhsLabel madeGhs;
  std::vector<IngredientHazards> ingredients;  // each once, in the recipe's order
  bool anyGekibutsu;
  std::vector<Phrase> steps;
};

// The recipe the words name (their reagent word, if it is a recipe's id), else nullptr.
const RecipeData* RecipeOfWords(const std::vector<std::string>& args);

std::variant<RecipeRequest, Refusal> ParseRecipeArguments(const std::vector<std::string>& args);
std::variant<RecipeCard, Refusal> MakeRecipeCard(const RecipeRequest& request);

// The strength as a label gives it: a percentage, or the catalogue's words for a saturated
// solution or a recipe's own strength.
Phrase RecipeStrength(const RecipeCard& card);

// The date as a label writes it in the card's language (the catalogue's date form).
Phrase DatePhrase(std::chrono::year_month_day date);

std::string RecipeCardJson(const RecipeCard& card);
// The card's "labels" object alone.
std::string RecipeLabelsJson(const RecipeCard& card);
std::string RecipeCardText(const RecipeCard& card);

// The answer for words that name a recipe (none when they name none), written by `view`. A
// function, not a flag: the page's module links only the JSON view, without the text.
using RecipeView = std::string (*)(const RecipeCard&);
std::optional<CardAnswer> AnswerRecipe(const std::vector<std::string>& args, Asker asker,
                                       RecipeView view);

// The text, or the JSON when the words held --json.
std::string RecipeCardTextOrJson(const RecipeCard& card);

// The recipes for the page's reagent list: {"id","name_ja","name_en","names","kind":"recipe"}
// each, joined by commas (no brackets), to go after the reagents.
std::string RecipeListJson();

}  // namespace preparation
