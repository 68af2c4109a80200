// The lesson sheet's views: JSON for the page and scripts, text for a terminal. Both word the
// same lines through the catalogues.
#include <algorithm>
#include <string>
#include <vector>

#include "preparation/card_json_parts.h"
#include "preparation/decimal.h"
#include "preparation/json_text.h"
#include "preparation/lesson_model.h"

namespace preparation {
namespace {

// Turns a finished sheet into its two outputs, one JSON object or plain text for a terminal,
// without working out any amount itself. Both views build a Words over the same sheet and take
// their titles, order lines, ledger lines and waste lines from it, so a line reads the same in
// either. Words picks the catalogue key and formats the figures, and Say gives the sentence in the
// request's language. The JSON view adds the raw figures and identifiers beside each sentence,
// while the text view puts the sentences under headings and ends with the full cards.
class Words {
 public:
  explicit Words(const Sheet& s) : s_(s), l_(s.request.language) {}

  std::string Title() const {
    const lesson_data::Lesson* lesson = s_.request.lesson;
    // A gathered sheet has no table row, so this return must come before lesson->id and
    // lesson->grade are read.
    if (!lesson) return Say(l_, Phrase("lesson.title.gathered"));
    return Say(l_, Phrase("lesson.title")
                       .With("experiment", Phrase::Of("lesson.", lesson->id, ".experiment"))
                       .With("grade", Phrase::Of("lesson.grade.", lesson->grade))
                       .With("unit", Phrase::Of("lesson.", lesson->id, ".unit")));
  }

  std::vector<std::string> Lines() const {
    return {Say(l_, Phrase("lesson.line.groups").With("groups", s_.request.groups)),
            Say(l_, Phrase("lesson.line.date").With("date", Date()))};
  }

  // For the worded lines only: an absent date becomes the blank to write on, whereas SheetJson
  // gives its own date fields as null.
  std::string Date() const { return s_.request.date.empty() ? Blank() : s_.request.date; }

  // The line left to be written in by hand.
  std::string Blank() const { return Say(l_, Phrase("lesson.ledger.blank")); }

  // A recipe and a reagent have separate key families in the catalogues, so the variant must be
  // asked which it holds before an id is read. SheetSolution has just these two alternatives, so
  // card() is set when recipe() is null.
  std::string Name(const SheetSolution& s) const {
    if (const RecipeCard* r = s.recipe())
      return Say(l_, Phrase::Of("recipe.", r->request.recipe->id));
    return Say(l_, Phrase::Of("reagent.", s.card()->request.reagent->id));
  }

  // The strength as the order and the waste word it: the card's target, a recipe's own.
  std::string Target(const SheetSolution& s) const {
    if (const RecipeCard* r = s.recipe()) return Say(l_, RecipeStrength(*r));
    // The card keeps the target as text, which is used as it stands; only a recipe's strength has
    // to be worded through the catalogue.
    return s.card()->request.targetText;
  }

  // Takes the place in Sheet::solutions, counted from 0, and prints it counted from 1: i = 0 gives
  // n = 1. The vector must already be in working order, since nothing is sorted here.
  std::string Order(std::size_t i) const {
    const SheetSolution& s = s_.solutions[i];
    return Say(l_, Phrase(s.labStock ? "lesson.order.stock" : "lesson.order.line")
                       .With("n", static_cast<int>(i + 1))
                       .With("name", Name(s))
                       .With("target", Target(s)));
  }

  std::string TakeOutName(const TakeOut& t) const { return Say(l_, TakeOutPhrase(t)); }

  std::string TakeOutLine(const TakeOut& t) const {
    // An item is known by having neither pointer set. It has no bottle to name, and its unit is
    // passed to the phrase, where the two bottle phrases below are chosen by unit instead.
    if (!t.reagent && !t.ingredient)
      return Say(l_, Phrase("lesson.take_out.item")
                         .With("name", TakeOutName(t))
                         .With("amount", Decimals(t.amount, 2))
                         .With("unit", std::string(t.unit)));
    // Whatever is not in "ml" is worded as a solid, so a new unit for a reagent or an ingredient
    // would need its own case here and in SheetJson's form.
    return Say(l_, Phrase(t.unit == "ml" ? "lesson.take_out.liquid" : "lesson.take_out.solid")
                       .With("name", TakeOutName(t))
                       .With("bottle", Bottle(t))
                       .With("amount", Decimals(t.amount, 2)));
  }

  // A reagent's bottle by its %; a recipe's own ingredient has the bottle of its name only.
  static std::string Bottle(const TakeOut& t) {
    // The model holds 0 as the bottle figure of a recipe's own ingredient; the empty text keeps
    // that 0 from being printed as a strength.
    return t.reagent ? Decimals(t.bottle, 3) + " %" : "";
  }

  std::string LedgerText(const LedgerLine& line) const {
    // The line only points to its take-out entry and is followed without a check, so that entry
    // must still be alive and in place when the sheet is worded.
    const TakeOut& t = *line.taken;
    return Say(l_, Phrase("lesson.ledger.line")
                       .With("date", Date())
                       .With("name", TakeOutName(t))
                       .With("bottle", Bottle(t))
                       .With("used", Decimals(t.amount, 2))
                       .With("unit", std::string(t.unit))
                       .With("left", line.left ? Amount(*line.left, 2, t.unit) : Blank()));
  }

  std::string WasteWhat(const WasteLine& w) const {
    // This asks whether an index is present, not whether it is nonzero: a WasteLine for solution 0
    // still goes on to the solution branch.
    if (!w.solution) return Say(l_, Phrase::Of("lesson.product.", w.product));
    const SheetSolution& s = s_.solutions[*w.solution];
    return Name(s) + " " + Target(s);
  }

  // Name and target go to the phrase separately, so the catalogue's sentence decides where each
  // stands; WasteWhat joins them with a space for the JSON "what" field.
  std::string WasteText(const WasteLine& w) const {
    const Phrase container = Phrase::Of("lesson.container.", w.container);
    if (!w.solution)
      return Say(
          l_,
          Phrase("lesson.waste.product").With("name", WasteWhat(w)).With("container", container));
    const SheetSolution& s = s_.solutions[*w.solution];
    return Say(l_, Phrase("lesson.waste.solution")
                       .With("name", Name(s))
                       .With("target", Target(s))
                       .With("container", container));
  }

  // Near neutrality is tested first, so acidLeft chooses the sentence only when the balance is not
  // nearly neutral. The check sentence is added in all three cases.
  std::string BalanceText(const WasteBalance& b) const {
    const char* key = b.nearlyNeutral ? "lesson.balance.near"
                      : b.acidLeft    ? "lesson.balance.acid"
                                      : "lesson.balance.base";
    Phrase p(key);
    p.With("acid", Significant(b.acidMol, 3)).With("base", Significant(b.baseMol, 3));
    // The amount has one decimal for grams of NaHCO3 and none for millilitres of HCl. BalanceJson
    // uses the same decimals, so its figure and its sentence must be changed together.
    if (b.remedy) p.With("amount", Decimals(*b.remedy, b.acidLeft ? 1 : 0));
    return Say(l_, p) + " " + Say(l_, Phrase("lesson.balance.check"));
  }

  Language language() const { return l_; }

 private:
  const Sheet& s_;
  Language l_;
};

// The lesson's source keys, each once, in the order the lesson's rows give them.
std::vector<std::string> Sources(const lesson_data::Lesson& lesson) {
  std::vector<std::string> sources;
  // Splits one space-separated list and skips keys already gathered. For "a b", the first pass
  // finds the space at 1, adds "a" and drops 2 characters; the second finds no space, takes end =
  // 1, adds "b" and drops the last character. Both min calls matter: find gives npos on the last
  // key, and end + 1 would then run past the text. Doubled spaces give an empty key, which is
  // skipped.
  const auto add = [&sources](std::string_view keys) {
    while (!keys.empty()) {
      const std::size_t end = std::min(keys.find(' '), keys.size());
      const std::string key(keys.substr(0, end));
      if (!key.empty() && std::find(sources.begin(), sources.end(), key) == sources.end())
        sources.push_back(key);
      keys.remove_prefix(std::min(end + 1, keys.size()));
    }
  };
  // The calls fix the order of the result: the lesson's own keys, then those of its solutions,
  // items and products. They read the lesson's table row, not Sheet::solutions.
  add(lesson.sources);
  for (const lesson_data::Solution& sol : lesson.solutions) add(sol.sources);
  for (const lesson_data::Item& item : lesson.items) add(item.source);
  for (const lesson_data::Product& p : lesson.products) add(p.source);
  return sources;
}

std::string LessonJson(const Words& w, const lesson_data::Lesson* lesson) {
  const Language l = w.language();
  JsonObject o;
  if (lesson) {
    o.String("id", lesson->id)
        .Said("grade", l, Phrase::Of("lesson.grade.", lesson->grade))
        .Said("unit", l, Phrase::Of("lesson.", lesson->id, ".unit"))
        .Said("experiment", l, Phrase::Of("lesson.", lesson->id, ".experiment"));
  } else {
    // A gathered lesson keeps the same keys as a table lesson, so a reader finds every field: the
    // id is an empty string and the other three are null.
    o.String("id", "").Raw("grade", "null").Raw("unit", "null").Raw("experiment", "null");
  }
  return o.String("name", w.Title())
      .Raw("sources", JsonStrings(lesson ? Sources(*lesson) : std::vector<std::string>{}))
      .Text();
}

// A figure of a reagent's bottle, none for a recipe's own ingredient.
std::optional<double> BottleFigure(const TakeOut& t) {
  // Gives no value instead of the model's 0, so the JSON does not show a recipe's own ingredient
  // as a bottle of 0 %.
  return t.reagent ? std::optional<double>(t.bottle) : std::nullopt;
}

std::string BalanceJson(const Words& w, const WasteBalance& b) {
  // Holds ready-made JSON, either the word null or a whole object, which is why it goes in through
  // Raw below; String would turn it into quoted text.
  std::string remedy = "null";
  if (b.remedy)
    remedy = JsonObject()
                 .String("reagent", b.acidLeft ? "nahco3" : "hcl")
                 .Number("amount", *b.remedy, b.acidLeft ? 1 : 0)
                 .String("unit", b.acidLeft ? "g" : "ml")
                 .String("text", w.BalanceText(b))
                 .Text();
  return JsonObject()
      .Number("acid_mol", b.acidMol, 4)
      .Number("base_mol", b.baseMol, 4)
      .Bool("nearly_neutral", b.nearlyNeutral)
      .Raw("remedy", remedy)
      .String("text", w.BalanceText(b))
      .Text();
}

}  // namespace

std::string SheetJson(const Sheet& s) {
  const Words w(s);
  const Language l = w.language();
  // Already a JSON literal, quoted or null, so it must be added with Raw. It serves both the
  // sheet's date and the date of each ledger line.
  const std::string date = s.request.date.empty() ? "null" : JsonString(s.request.date);
  std::vector<std::string> solutions, order, labels;
  // One pass fills all three arrays, so entry i of "solutions", "order" and "labels" is the same
  // solution. Skipping an entry in one of them would break that match.
  for (std::size_t i = 0; i < s.solutions.size(); ++i) {
    const SheetSolution& sol = s.solutions[i];
    solutions.push_back(sol.recipe() ? RecipeCardJson(*sol.recipe()) : CardJson(*sol.card()));
    labels.push_back(sol.recipe() ? RecipeLabelsJson(*sol.recipe()) : LabelsJson(*sol.card()));
    order.push_back(JsonObject()
                        .String("reagent", sol.recipe() ? sol.recipe()->request.recipe->id
                                                        : sol.card()->request.reagent->id)
                        .String("target", w.Target(sol))
                        .Bool("lab_stock", sol.labStock)
                        .String("text", w.Order(i))
                        .Text());
  }
  std::vector<std::string> takeOut;
  for (const TakeOut& t : s.takeOut) {
    // The item test comes before the unit, so a thing used as it is has the form "item" even when
    // it is measured in g or ml.
    const bool item = !t.reagent && !t.ingredient;
    const char* form = item ? "item" : t.unit == "ml" ? "liquid" : "solid";
    takeOut.push_back(JsonObject()
                          .String("reagent", t.reagent      ? t.reagent->id
                                             : t.ingredient ? t.ingredient->id
                                                            : t.item)
                          .String("name", w.TakeOutName(t))
                          .String("form", form)
                          .Number("bottle", BottleFigure(t), 3)
                          .Bool("recipe_ingredient", t.ingredient != nullptr)
                          .Number("amount", t.amount, 2)
                          .String("unit", t.unit)
                          .String("text", w.TakeOutLine(t))
                          .Text());
  }
  std::vector<std::string> ledger;
  for (const LedgerLine& line : s.ledger) {
    const TakeOut& t = *line.taken;
    ledger.push_back(JsonObject()
                         .Raw("date", date)
                         .String("reagent", t.reagent ? t.reagent->id : t.ingredient->id)
                         .String("name", w.TakeOutName(t))
                         .Number("bottle", BottleFigure(t), 3)
                         .Number("used", t.amount, 2)
                         .String("unit", t.unit)
                         .Number("held", line.held, 2)
                         .Number("left", line.left, 2)
                         .String("preparer", "")
                         .String("text", w.LedgerText(line))
                         .Text());
  }
  std::vector<std::string> waste;
  for (const WasteLine& line : s.waste)
    waste.push_back(JsonObject()
                        .String("what", w.WasteWhat(line))
                        .String("from", line.solution ? "solution" : "product")
                        .String("container", line.container)
                        .Said("container_name", l, Phrase::Of("lesson.container.", line.container))
                        .String("text", w.WasteText(line))
                        .Text());
  return JsonObject()
      .Raw("lesson", LessonJson(w, s.request.lesson))
      .Number("groups", s.request.groups, 0)
      .Raw("date", date)
      .String("language", LanguageCodes()[l])
      .String("request", RequestText(s.request))
      .String("title", w.Title())
      .Raw("lines", JsonStrings(w.Lines()))
      .Raw("solutions", JsonArray(solutions))
      .Raw("order", JsonArray(order))
      .Raw("take_out", JsonArray(takeOut))
      .Raw("ledger", JsonArray(ledger))
      .Raw("waste", JsonArray(waste))
      .Raw("waste_balance", s.balance ? BalanceJson(w, *s.balance) : "null")
      .Raw("labels", JsonArray(labels))
      .Text();
}

std::string SheetText(const Sheet& s) {
  const Words w(s);
  const Language l = w.language();
  std::string out = w.Title() + "\n";
  for (const std::string& line : w.Lines()) out += line + "\n";
  // Appends to out through the reference it captures, with an empty line before each heading, so
  // calls must come in the order the sections are to appear.
  const auto heading = [&](const char* key) { out += "\n■ " + Say(l, Phrase(key)) + "\n"; };
  heading("lesson.heading.order");
  for (std::size_t i = 0; i < s.solutions.size(); ++i) out += "  " + w.Order(i) + "\n";
  heading("lesson.heading.take_out");
  for (const TakeOut& t : s.takeOut) out += "  " + w.TakeOutLine(t) + "\n";
  // The ledger heading is left out when there is nothing to enter, while the other headings are
  // printed even over an empty list.
  if (!s.ledger.empty()) {
    heading("lesson.heading.ledger");
    for (const LedgerLine& line : s.ledger) out += "  " + w.LedgerText(line) + "\n";
  }
  heading("lesson.heading.waste");
  for (const WasteLine& line : s.waste) out += "  " + w.WasteText(line) + "\n";
  if (s.balance) out += "  " + w.BalanceText(*s.balance) + "\n";
  heading("lesson.heading.solutions");
  for (const SheetSolution& sol : s.solutions) {
    std::string card = sol.recipe() ? RecipeCardText(*sol.recipe()) : CardText(*sol.card());
    // Adds the line end only if the card lacks one, so the "\n" put before the next card leaves an
    // empty line between them instead of merely ending the last line.
    if (!card.ends_with('\n')) card += '\n';
    out += "\n" + card;
  }
  return out;
}

}  // namespace preparation
