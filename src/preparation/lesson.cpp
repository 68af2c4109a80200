#include "preparation/lesson.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "preparation/decimal.h"
#include "preparation/json_text.h"
#include "preparation/lesson_model.h"
#include "preparation/measure.h"

namespace preparation {
namespace {

using lesson_data::kLessons;

// A class of 4 to 60 groups is a class; beyond, no sheet of one lesson.
constexpr int kMostGroups = 60;

// NaHCO3 from the standard atomic weights (reagents.tsv `atw`): Na 22.990, H 1.008, C 12.011,
// O 15.999 x 3. One mole takes up one mole of H+.
constexpr double kHydrogenCarbonateMolarMass = 84.006;
// What is left over is "nearly neutral" within a tenth of the larger side: a few drops of the
// remedy, as a teacher would add them while checking with BTB.
constexpr double kNearlyNeutral = 0.1;

struct Refused {
  Phrase phrase;
  std::string field;  // "groups", "bottle" ...: --groups, or the page's lesson.field.groups
  std::string code;
};

// Out of line, as the words are C strings: one call at each of the reader's refusals.
[[gnu::noinline]] Refused Refuse(const char* code, const char* field) {
  return {Phrase::Of("lesson.refusal.", code), field, code};
}

// A refusal that quotes the word refused as its `name`.
[[gnu::noinline]] Refused RefuseWord(const char* code, const char* field, const char* name,
                                     std::string_view word) {
  Refused r = Refuse(code, field);
  r.phrase.With(name, Echoed(word));
  return r;
}

// An option and its value after the words.
[[gnu::noinline]] void Add(std::vector<std::string>& words, const char* option,
                           const std::string& value) {
  words.emplace_back(option);
  words.push_back(value);
}

CardAnswer Answered(const Refused& r, Language language, Asker asker) {
  Phrase phrase = r.phrase;
  if (!r.field.empty()) {
    if (asker == Asker::Page)
      phrase.With("field", Phrase::Of("lesson.field.", r.field));
    else
      phrase.With("field", "--" + r.field);
  }
  return {false, Say(language, phrase), r.code, r.field};
}

std::vector<std::string> SplitWords(const std::string& text, char by) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(by, start);
    const std::string word = text.substr(start, end - start);
    if (by != ' ' || !word.empty()) out.push_back(word);
    if (end == std::string::npos) return out;
    start = end + 1;
  }
}

std::optional<double> Number(const std::string& text) { return ParseDecimal(text); }

bool IsDate(const std::string& d) {
  if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (!std::isdigit(static_cast<unsigned char>(d[i]))) return false;
  // Read by hand, the digits being checked: std::stoi would bring the C library's error
  // output (stderr, its file calls) into the card's module.
  const auto two = [&d](std::size_t at) { return (d[at] - '0') * 10 + (d[at + 1] - '0'); };
  const int month = two(5), day = two(8);
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

const lesson_data::Lesson* FindLesson(const std::string& id) {
  for (const lesson_data::Lesson& l : kLessons.lessons)
    if (id == l.id) return &l;
  return nullptr;
}

// The request of the words into `q`, or why they make none.
std::optional<Refused> ReadWords(const std::vector<std::string>& given, LessonRequest& q) {
  // A request text stands for its words, in its place.
  std::vector<std::string> args;
  for (std::size_t i = 0; i < given.size(); ++i) {
    if (given[i] != "--request") {
      args.push_back(given[i]);
      continue;
    }
    if (++i == given.size()) return Refuse("nothing", "request");
    for (std::string& w : WordsOfRequest(given[i])) args.push_back(std::move(w));
  }
  q.language = AskedLanguage(args);
  bool named = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool last = i + 1 == args.size();
    if (a == "--json") {
      q.json = true;
    } else if (a == "--lang") {
      ++i;  // read by AskedLanguage
    } else if (a == "--groups") {
      const std::optional<double> n = last ? std::nullopt : Number(args[++i]);
      if (!n || *n != std::floor(*n) || *n < 1 || *n > kMostGroups)
        return Refuse("groups", "groups");
      q.groups = static_cast<int>(*n);
    } else if (a == "--date") {
      if (last || !IsDate(args[i + 1]))
        return RefuseWord("date", "date", "value", last ? "" : args[i + 1]);
      q.date = args[++i];
    } else if (a == "--bottle" || a == "--held") {
      // REAGENT=FIGURE, the figure above 0.
      const std::string v = last ? "" : args[++i];
      const std::size_t eq = v.find('=');
      const ReagentData* r = eq == std::string::npos ? nullptr : FindReagent(v.substr(0, eq));
      const std::optional<double> n = r ? Number(v.substr(eq + 1)) : std::nullopt;
      if (!n || !(*n > 0)) return RefuseWord("pair", a.c_str() + 2, "value", v);
      if (a == "--bottle")
        q.bottles.emplace_back(r, v.substr(eq + 1));
      else
        q.held.emplace_back(r, *n);
    } else if (a == "--solution") {
      if (last) return Refuse("nothing", "solution");
      q.solutions.push_back(args[++i]);
    } else if (!named && !a.starts_with("--")) {
      named = true;
      if (a.empty()) continue;  // a gathered lesson's request starts with no id
      q.lesson = FindLesson(a);
      if (!q.lesson) return RefuseWord("unknown", "lesson", "lesson", a);
    } else {
      return RefuseWord("word", "", "value", a);
    }
  }
  if (!q.lesson && q.solutions.empty()) return Refuse("nothing", "solution");
  if (q.groups == 0) return Refuse("groups", "groups");
  return std::nullopt;
}

struct Entry {
  std::vector<std::string> words;
  bool labStock;
};

std::vector<Entry> Entries(const LessonRequest& q) {
  std::vector<Entry> out;
  if (!q.solutions.empty()) {
    for (const std::string& s : q.solutions) {
      std::vector<std::string> words = SplitWords(s, ' ');
      const bool stock = std::find(words.begin(), words.end(), "--volume") == words.end();
      out.push_back({std::move(words), stock});
    }
  } else {
    for (const lesson_data::Solution& s : q.lesson->solutions)
      out.push_back({SplitWords(s.words, ' '), s.labStock});
  }
  return out;
}

// The words for the card: the solution's own, the class's bottle for its reagent, the
// language.
std::vector<std::string> CardWords(const LessonRequest& q, std::vector<std::string> words) {
  const bool ownBottle = std::find(words.begin(), words.end(), "--bottle") != words.end() ||
                         std::find(words.begin(), words.end(), "--purity") != words.end();
  const ReagentData* r =
      words.empty() || RecipeOfWords(words) ? nullptr : FindReagent(words.front());
  if (r && !ownBottle)
    for (const auto& [reagent, value] : q.bottles)
      if (reagent == r) Add(words, r->kind == Kind::Liquid ? "--bottle" : "--purity", value);
  Add(words, "--lang", std::string(LanguageCodes()[q.language]));
  return words;
}

CardAnswer RefusedIn(const LessonRequest& q, const std::vector<std::string>& words,
                     const Refusal& r, Asker asker) {
  const ReagentData* reagent = words.empty() ? nullptr : FindReagent(words.front());
  const RecipeData* recipe = RecipeOfWords(words);
  Phrase phrase("lesson.refusal.in_solution");
  if (recipe)
    phrase.With("name", Phrase::Of("recipe.", recipe->id));
  else if (reagent)
    phrase.With("name", Phrase::Of("reagent.", reagent->id));
  else
    phrase.With("name", Echoed(words.empty() ? "" : words.front()));
  phrase.With("text", Worded(r, q.language, asker == Asker::Page));
  std::string code = r.phrase.key.substr(r.phrase.key.rfind('.') + 1);
  return CardAnswer{false, Say(q.language, phrase), code, r.field};
}

// A solution of the class put after `into`, its words given `option` and `value`: a recipe's
// card when its words name a recipe (with the sheet's date for its labels), else a reagent's
// card; or the refusal of its words. A lab stock is always a reagent's.
std::optional<CardAnswer> Made(const LessonRequest& q, const Entry& e, const char* option,
                               const std::string& value, Asker asker,
                               std::vector<SheetSolution>& into) {
  const bool labStock = e.labStock;
  std::vector<std::string> words = CardWords(q, e.words);
  Add(words, option, value);
  if (!labStock && RecipeOfWords(words)) {
    if (!q.date.empty()) Add(words, "--date", q.date);
    const auto request = ParseRecipeArguments(words);
    if (const auto* r = std::get_if<Refusal>(&request)) return RefusedIn(q, words, *r, asker);
    auto card = MakeRecipeCard(std::get<RecipeRequest>(request));
    if (const auto* r = std::get_if<Refusal>(&card)) return RefusedIn(q, words, *r, asker);
    into.push_back({std::get<RecipeCard>(std::move(card)), false});
    return std::nullopt;
  }
  const auto request = ParseArguments(words);
  if (const auto* r = std::get_if<Refusal>(&request)) return RefusedIn(q, words, *r, asker);
  auto card = MakeCard(std::get<Request>(request));
  if (const auto* r = std::get_if<Refusal>(&card)) return RefusedIn(q, words, *r, asker);
  into.push_back({std::get<Card>(std::move(card)), labStock});
  return std::nullopt;
}

// What is taken from the bottle: the readings the card measures, for all its batches (ml of a
// liquid, g of a solid), as the ledger records them.
double StockAmount(const Card& c) {
  const bool liquid = c.request.reagent->kind == Kind::Liquid;
  const std::optional<Reading>& reading =
      liquid ? (c.stockByVolume ? c.stockByVolume : c.stockVolumeAbout) : c.stockByMass;
  return reading ? reading->value * c.batches : 0;
}

bool Draws(const Card& from, const Card& stock) {
  return from.request.reagent == stock.request.reagent &&
         stock.request.target.unit->kind == UnitKind::Mass &&
         std::abs(from.request.stockPercent - stock.request.target.value) < 1e-9;
}

std::optional<double> Moles(const Card& c) {
  const ReagentData& r = *c.request.reagent;
  const Unit* molar = nullptr;
  for (const Unit& u : TheTable().units)
    if (u.kind == UnitKind::Amount) molar = &u;
  if (!molar || !r.equivalents) return std::nullopt;
  const std::optional<double> perLitre = c.whole.StrengthIn(*molar);
  if (!perLitre) return std::nullopt;
  return c.whole.finalMl / 1000 * *perLitre * *r.equivalents;
}

// The sheet of `sheet.request`, or the refusal of one of its solutions.
std::optional<CardAnswer> MakeSheet(Sheet& sheet, Asker asker) {
  const LessonRequest& q = sheet.request;
  const std::vector<Entry> entries = Entries(q);
  std::vector<SheetSolution> made;
  for (const Entry& e : entries) {
    if (e.labStock) continue;
    if (auto refused = Made(q, e, "--groups", std::to_string(q.groups), asker, made))
      return refused;
  }
  // A lab stock is made for what the others draw from it, to a measurable volume.
  for (const Entry& e : entries) {
    if (!e.labStock) continue;
    std::vector<SheetSolution> shape;
    if (auto refused = Made(q, e, "--volume", "100", asker, shape)) return refused;
    double needed = 0;
    for (const SheetSolution& s : made)
      if (s.card() && Draws(*s.card(), *shape.front().card())) needed += StockAmount(*s.card());
    if (needed <= 0) continue;  // the class's bottle is another: no stock to make
    const std::string volume = Decimals(RoundUpVolume(TheTable(), needed), 2);
    if (auto refused = Made(q, e, "--volume", volume, asker, sheet.solutions)) return refused;
  }
  for (SheetSolution& s : made) sheet.solutions.push_back(std::move(s));

  // From the store: each bottle once, summed; what a lab stock of the sheet gives is not.
  const auto take = [&](const ReagentData* reagent, const Ingredient* ingredient, double bottle,
                        bool liquid, bool gekibutsu, double amount) {
    auto same = std::find_if(sheet.takeOut.begin(), sheet.takeOut.end(), [&](const TakeOut& t) {
      return t.reagent == reagent && t.ingredient == ingredient && t.item.empty() &&
             std::abs(t.bottle - bottle) < 1e-9;
    });
    if (same == sheet.takeOut.end()) {
      sheet.takeOut.push_back({reagent, "", ingredient, bottle, 0, liquid ? "ml" : "g", gekibutsu});
      same = sheet.takeOut.end() - 1;
    }
    same->amount += amount;
    same->gekibutsu = same->gekibutsu || gekibutsu;
  };
  for (const SheetSolution& s : sheet.solutions) {
    if (const RecipeCard* r = s.recipe()) {
      // Each weighed or measured ingredient; water from the tap or the still is not taken out,
      // nor what goes in by drops. An ingredient of a reagent row is that reagent's bottle.
      for (const ScaledPart& part : r->parts) {
        const Ingredient& i = *part.part->ingredient;
        if (i.kind == IngredientKind::Water || !part.reading) continue;
        const ReagentData* reagent = i.reagent.empty() ? nullptr : FindReagent(i.reagent);
        take(reagent, reagent ? nullptr : &i, reagent ? i.reagentPercent : 0,
             i.kind == IngredientKind::Liquid, i.gekibutsu, part.reading->value * r->batches);
      }
      continue;
    }
    const Card& c = *s.card();
    bool fromStock = false;
    for (const SheetSolution& t : sheet.solutions)
      if (t.labStock && &t != &s && Draws(c, *t.card())) fromStock = true;
    if (fromStock) continue;
    take(c.request.reagent, nullptr, c.request.stockPercent,
         c.request.reagent->kind == Kind::Liquid, c.stockGekibutsu, StockAmount(c));
  }
  if (q.lesson)
    for (const lesson_data::Item& item : q.lesson->items)
      sheet.takeOut.push_back(
          {nullptr, item.id, nullptr, 0, item.amount * q.groups, item.unit, false});

  for (const TakeOut& t : sheet.takeOut) {
    if (!t.gekibutsu) continue;
    LedgerLine line{&t, std::nullopt, std::nullopt};
    for (const auto& [reagent, held] : q.held)
      if (reagent == t.reagent) {
        if (held < t.amount - 1e-9) {
          Refused r = Refuse("held", "held");
          r.phrase.With("name", TakeOutPhrase(t))
              .With("used", Amount(t.amount, 1, t.unit))
              .With("held", Amount(held, 1, t.unit));
          return Answered(r, q.language, asker);
        }
        line.held = held;
        line.left = held - t.amount;
      }
    sheet.ledger.push_back(line);
  }

  double acid = 0, base = 0;
  for (std::size_t i = 0; i < sheet.solutions.size(); ++i) {
    const SheetSolution& s = sheet.solutions[i];
    if (s.labStock) continue;  // kept for the next lesson
    const std::string container = ContainerOf(s);
    sheet.waste.push_back({i, "", container});
    if (!s.card()) continue;  // a recipe's acid or alkali is not counted in moles
    const std::optional<double> mol = Moles(*s.card());
    if (mol && container == "acid") acid += *mol;
    if (mol && container == "alkali") base += *mol;
  }
  if (q.lesson)
    for (const lesson_data::Product& p : q.lesson->products)
      sheet.waste.push_back({std::nullopt, p.id, p.container});
  if (acid > 0 || base > 0) {
    WasteBalance b{acid, base, std::abs(acid - base) <= kNearlyNeutral * std::max(acid, base),
                   std::nullopt, acid > base};
    if (!b.nearlyNeutral)
      b.remedy = b.acidLeft ? (acid - base) * kHydrogenCarbonateMolarMass : (base - acid) * 1000;
    sheet.balance = b;
  }
  return std::nullopt;
}

template <typename View>
CardAnswer Answer(const std::vector<std::string>& args, Asker asker, View view) {
  Sheet sheet;
  if (const auto refused = ReadWords(args, sheet.request))
    return Answered(*refused, AskedLanguage(args), asker);
  if (auto refused = MakeSheet(sheet, asker)) return std::move(*refused);
  return {true, view(sheet), "", ""};
}

std::string Grade(Language l, const lesson_data::Lesson& lesson) {
  return Say(l, Phrase::Of("lesson.grade.", lesson.grade));
}

}  // namespace

std::string Amount(double value, int decimals, std::string_view unit) {
  std::string out = Decimals(value, decimals);
  out += ' ';
  out += unit;
  return out;
}

Phrase TakeOutPhrase(const TakeOut& t) {
  if (t.reagent) return Phrase::Of("reagent.", t.reagent->id);
  if (t.ingredient) return Phrase::Of("recipe.ingredient.", t.ingredient->id);
  return Phrase::Of("lesson.item.", t.item);
}

std::string ContainerOf(const SheetSolution& s) {
  // A solution's waste is its row of the reagent table or of the recipe book; the containers
  // are named by the same words.
  const RecipeCard* recipe = s.recipe();
  switch (recipe ? recipe->request.recipe->waste : s.card()->request.reagent->waste) {
    case Waste::Acid:
      return "acid";
    case Waste::Alkali:
      return "alkali";
    case Waste::HeavyMetal:
      return "heavy_metal";
    case Waste::Ordinary:
      break;
  }
  return "ordinary";
}

std::vector<std::string> WordsOfRequest(const std::string& text) {
  std::vector<std::string> words;
  const std::vector<std::string> fields = SplitWords(text, ';');
  words.push_back(fields.front());
  for (std::size_t i = 1; i < fields.size(); ++i) {
    const std::string& f = fields[i];
    const std::size_t eq = f.find('=');
    const std::string key = f.substr(0, eq),
                      value = eq == std::string::npos ? "" : f.substr(eq + 1);
    if (key == "g") {
      Add(words, "--groups", value);
    } else if (key == "d") {
      Add(words, "--date", value);
    } else if (key == "l") {
      Add(words, "--lang", value);
    } else if (key == "j") {
      words.push_back("--json");
    } else if (key == "b" || key == "h") {
      std::string pair = value;
      std::replace(pair.begin(), pair.end(), ':', '=');
      Add(words, key == "b" ? "--bottle" : "--held", pair);
    } else if (key == "s") {
      const std::vector<std::string> parts = SplitWords(value, ':');
      std::string solution = parts[0];
      if (parts.size() > 1 && !parts[1].empty()) solution += " --target " + parts[1];
      if (parts.size() > 2 && !parts[2].empty()) solution += " --volume " + parts[2];
      for (std::size_t p = 3; p < parts.size(); ++p) {
        const std::size_t at = parts[p].find('=');
        solution += " --" + parts[p].substr(0, at);
        if (at != std::string::npos) solution += " " + parts[p].substr(at + 1);
      }
      Add(words, "--solution", solution);
    } else {
      words.push_back(f);  // refused as a word the sheet does not know
    }
  }
  return words;
}

std::string RequestText(const LessonRequest& q) {
  std::string out = q.lesson ? q.lesson->id : "";
  out += ";g=" + std::to_string(q.groups);
  if (!q.date.empty()) out += ";d=" + q.date;
  out += ";l=" + std::string(LanguageCodes()[q.language]);
  for (const auto& [r, value] : q.bottles) out += ";b=" + r->id + ":" + value;
  for (const auto& [r, value] : q.held) out += ";h=" + r->id + ":" + Decimals(value, 3);
  for (const std::string& s : q.solutions) {
    const std::vector<std::string> w = SplitWords(s, ' ');
    std::string reagent = w.empty() ? "" : w[0], target, volume, rest;
    for (std::size_t i = 1; i < w.size(); ++i) {
      const bool valued = i + 1 < w.size() && !w[i + 1].starts_with("--");
      if (w[i] == "--target" && valued) {
        target = w[++i];
      } else if (w[i] == "--volume" && valued) {
        volume = w[++i];
      } else if (w[i].starts_with("--")) {
        rest += ":" + w[i].substr(2);
        if (valued) rest += "=" + w[++i];
      }
    }
    for (const std::string* part : {&reagent, &target, &volume}) {
      out += part == &reagent ? ";s=" : ":";
      out += *part;
    }
    out += rest;
  }
  return out;
}

std::string LessonList(const std::vector<std::string>& args) {
  const Language l = AskedLanguage(args);
  std::string out;
  for (const lesson_data::Lesson& lesson : kLessons.lessons) {
    out += lesson.id;
    out += "\t";
    out += Grade(l, lesson);
    out += "\t";
    out += Say(l, Phrase::Of("lesson.", lesson.id, ".unit"));
    out += "\t";
    out += Say(l, Phrase::Of("lesson.", lesson.id, ".experiment"));
    out += "\n";
  }
  return out;
}

std::string LessonListJson(const std::vector<std::string>& args) {
  const Language l = AskedLanguage(args);
  std::vector<std::string> lessons;
  for (const lesson_data::Lesson& lesson : kLessons.lessons) {
    std::vector<std::string> solutions;
    for (const lesson_data::Solution& s : lesson.solutions) {
      const std::string_view words = s.words;
      solutions.push_back(JsonObject()
                              .String("reagent", words.substr(0, words.find(' ')))
                              .String("words", words)
                              .Bool("lab_stock", s.labStock)
                              .Text());
    }
    lessons.push_back(JsonObject()
                          .String("id", lesson.id)
                          .String("grade", Grade(l, lesson))
                          .Said("unit", l, Phrase::Of("lesson.", lesson.id, ".unit"))
                          .Said("experiment", l, Phrase::Of("lesson.", lesson.id, ".experiment"))
                          .Raw("solutions", JsonArray(solutions))
                          .Text());
  }
  return JsonArray(lessons);
}

CardAnswer LessonSheetJson(const std::vector<std::string>& args, Asker asker) {
  return Answer(args, asker, [](const Sheet& s) { return SheetJson(s); });
}

CardAnswer LessonSheet(const std::vector<std::string>& args) {
  return Answer(args, Asker::CommandLine,
                [](const Sheet& s) { return s.request.json ? SheetJson(s) : SheetText(s); });
}

}  // namespace preparation
