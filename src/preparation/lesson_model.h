// The lesson sheet between its computation and its views (lesson_sheet.cpp): the cards and
// the figures summed from them, no sentence.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "preparation/card_model.h"
#include "preparation/lesson_data.h"
#include "preparation/recipe_card.h"

namespace preparation {

// What `laborion lesson` was asked, read from its words.
struct LessonRequest {
  const lesson_data::Lesson* lesson = nullptr;  // none: the solutions gathered
  int groups = 0;
  std::vector<std::pair<const ReagentData*, std::string>> bottles;  // --bottle R=P
  std::vector<std::pair<const ReagentData*, double>> held;          // --held R=A
  std::string date;                                                 // "" : none
  Language language = 0;
  bool json = false;
  std::vector<std::string> solutions;  // --solution: replaces the lesson's
};

// A solution of the sheet: a card of a reagent, or a recipe's card (an indicator, a test
// reagent), which has its own strength and is never a lab stock.
struct SheetSolution {
  std::variant<Card, RecipeCard> made;
  bool labStock;
  const Card* card() const { return std::get_if<Card>(&made); }
  const RecipeCard* recipe() const { return std::get_if<RecipeCard>(&made); }
};

// What is taken out of the store: a reagent's bottle, or a thing used as it is.
struct TakeOut {
  const ReagentData* reagent;              // none for an item or a recipe's own ingredient
  std::string_view item;                   // lesson.item.ID for an item (the table's text)
  const Ingredient* ingredient = nullptr;  // a recipe's ingredient of no reagent row
  double bottle;  // the stock's % or the solid's purity (0 for an ingredient's own)
  double amount;
  std::string_view unit;  // "ml", "g"
  bool gekibutsu;         // the bottle is gekibutsu: a ledger line
};

struct LedgerLine {
  const TakeOut* taken;
  std::optional<double> held, left;
};

struct WasteLine {
  std::optional<std::size_t> solution;  // a solution's place in Sheet::solutions
  std::string product;                  // else a product's id
  std::string container;
};

struct WasteBalance {
  double acidMol, baseMol;
  bool nearlyNeutral;
  std::optional<double> remedy;  // NaHCO3 g when acid is left, 1 mol/L HCl ml when alkali
  bool acidLeft;
};

struct Sheet {
  LessonRequest request;
  std::vector<SheetSolution> solutions;  // in the order of the work
  std::vector<TakeOut> takeOut;
  std::vector<LedgerLine> ledger;
  std::vector<WasteLine> waste;
  std::optional<WasteBalance> balance;  // none without acid or alkali waste
};

// The request's words back as one text for a link (lesson.h).
std::string RequestText(const LessonRequest& request);

// The views.
std::string SheetJson(const Sheet& sheet);
std::string SheetText(const Sheet& sheet);

// A figure of what is taken out with its unit: "9.4 ml".
std::string Amount(double value, int decimals, std::string_view unit);

// The name of what is taken out: a reagent's, a recipe's ingredient's or an item's.
Phrase TakeOutPhrase(const TakeOut& t);

// The waste container of a solution (lesson.container.ID): a reagent's from its row of the
// reagent table, a recipe's from its row of the recipe book.
std::string ContainerOf(const SheetSolution& s);

}  // namespace preparation
