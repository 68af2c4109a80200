// The recipe card: the words read (the card's own reader takes the common options), the
// amounts scaled and measured, the steps, and the terminal's text.
#include "preparation/recipe_card.h"

#include <cmath>
#include <ctime>

#include "preparation/card_model.h"
#include "preparation/decimal.h"
#include "preparation/json_text.h"
#include "preparation/recipe_mixture.h"

namespace preparation {

namespace {

// The options that take a value, as the card reads them, and the recipe's own.
constexpr std::string_view kValueOptions[] = {"--target", "--volume", "--bottle", "--purity",
                                              "--groups", "--spare",  "--lang",   "--date"};

// Matches the whole word, so "--volume" counts but "--volume=50" does not. RecipeOfWords and
// ParseRecipeArguments both rely on it to step over an option and its value together; if they
// disagreed, a value could be taken for the recipe's name.
bool TakesValue(std::string_view word) {
  for (const std::string_view o : kValueOptions)
    if (word == o) return true;
  return false;
}

// A class's bulk, as for a card: ten batches of the largest cylinder.
constexpr int kMostBatches = 10;

Refusal Plain(const char* key, const char* field) { return {Phrase(key), field}; }

// Accepts YYYY-MM-DD alone. The length and both dashes are checked first, so the fixed positions
// read below stay inside the text.
std::optional<std::chrono::year_month_day> ReadDate(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto part = [&](std::size_t at, std::size_t n) -> std::optional<int> {
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) {
      // A sign or a space is refused here too, and with at most four digits the sum cannot
      // overflow.
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      v = v * 10 + (text[i] - '0');
    }
    return v;
  };
  const auto y = part(0, 4), m = part(5, 2), d = part(8, 2);
  if (!y || !m || !d) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(*y),
                                         std::chrono::month(static_cast<unsigned>(*m)),
                                         std::chrono::day(static_cast<unsigned>(*d))};
  // Digits in the right places may still be no date: "2023-02-29" gets this far and is refused,
  // while "2024-02-29" passes.
  if (!date.ok()) return std::nullopt;
  return date;
}

// Today's date where the program runs. The page's module has no clock to read (it would be
// an import the page does not give): there the page sends its date.
std::optional<std::chrono::year_month_day> Today() {
#ifdef __EMSCRIPTEN__
  return std::nullopt;
#else
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return std::nullopt;
  // The C library counts years from 1900 and months from 0, so tm_year 125 with tm_mon 2 is March
  // 2025.
  return std::chrono::year_month_day{std::chrono::year(local.tm_year + 1900),
                                     std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                     std::chrono::day(static_cast<unsigned>(local.tm_mday))};
#endif
}

std::string Ml(double ml) { return Decimals(ml, 2) + " ml"; }

// The tool's step sets the decimals, so a figure shows no finer an amount than the tool was read
// to.
std::string Shown(const Reading& r, const char* unit) {
  return Fixed(r.value, StepDecimals(r.step)) + " " + unit;
}

Phrase IngredientName(const Ingredient& i) { return Phrase::Of("recipe.ingredient.", i.id); }

}  // namespace

// The first word that is neither an option nor an option's value decides. If it is no recipe's id
// the search ends there, and later words are not tried.
const RecipeData* RecipeOfWords(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (TakesValue(args[i])) {
      // Steps over the value, so in "--lang ja RECIPE" the "ja" is not tried as a name. When the
      // option is the last word, this only ends the loop.
      ++i;
      continue;
    }
    if (args[i].starts_with("--")) continue;
    return TheRecipeBook().FindRecipe(args[i]);
  }
  return nullptr;
}

// The words must already be known to name a recipe, because the pointer found is followed at once.
// AnswerRecipe checks that with RecipeOfWords before it calls.
std::variant<RecipeRequest, Refusal> ParseRecipeArguments(const std::vector<std::string>& args) {
  RecipeRequest q;
  q.recipe = RecipeOfWords(args);
  const Phrase name = Phrase::Of("recipe.", q.recipe->id);
  // The recipe's own words are taken out here; the rest are the card's, read by its reader
  // (so a recipe refuses a volume or a class as a card does), with a reagent and a target
  // standing in for the recipe's.
  std::vector<std::string> rest;
  std::optional<std::string> date;
  bool named = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Refused on sight, with or without a value, since the recipe sets its own strength. Dropping
    // the two dashes gives the field, "--purity" becoming "purity".
    if (a == "--target" || a == "--bottle" || a == "--purity")
      return Refusal{Phrase("recipe.refusal.strength").With("name", name), a.substr(2)};
    if (a == "--date") {
      if (date) return Plain("refusal.twice", "date");
      if (i + 1 >= args.size()) return Plain("refusal.no_value", "date");
      // Whatever word follows is taken as the date, even another option; ReadDate refuses it
      // further down if it is not one.
      date = args[++i];
      continue;
    }
    // An option travels with its value, so a value spelled like the recipe's id is not swapped for
    // the reagent below. A missing value is left for ParseArguments to judge.
    if (TakesValue(a)) {
      rest.push_back(a);
      if (i + 1 < args.size()) rest.push_back(args[++i]);
      continue;
    }
    // Only the first use of the id is replaced. A second one is passed on as it stands, for the
    // card's reader to deal with.
    if (!named && a == q.recipe->id) {
      named = true;
      rest.push_back(TheTable().reagents.front().id);
      continue;
    }
    rest.push_back(a);
  }
  rest.push_back("--target");
  rest.push_back("1%");
  const auto read = ParseArguments(rest);
  if (const auto* refusal = std::get_if<Refusal>(&read)) return *refusal;
  const Request& card = std::get<Request>(read);
  q.volumeMl = card.volumeMl;
  q.groups = card.groups;
  q.sparePercent = card.sparePercent;
  q.language = card.language;
  q.json = card.json;
  // Today's date is the default and a given date replaces it. Reading the given one after
  // ParseArguments means that a refusal of the other words is reported before a bad date.
  q.date = Today();
  if (date) {
    const auto d = ReadDate(*date);
    if (!d) return Refusal{Phrase("recipe.refusal.bad_date").With("value", Echoed(*date)), "date"};
    q.date = *d;
  }
  return q;
}

namespace {

// Writes the steps from a card that is otherwise complete: batches, parts, vessel, strength and
// ingredients must be set before Write is called. It holds references, so the card must outlive
// it, and Write moves the list out, so each object serves once.
class RecipeSteps {
 public:
  explicit RecipeSteps(const RecipeCard& card) : c_(card), r_(*card.request.recipe) {}

  std::vector<Phrase> Write() {
    // Eye protection follows from a GHS05 pictogram on any ingredient as it is on the shelf, even
    // if the finished solution is too weak to carry it. The hood needs a table reagent that gives
    // off fumes at more than 10 percent; exactly 10 does not call for it.
    bool eyes = false, hood = false;
    for (const IngredientHazards& i : c_.ingredients) {
      for (const std::string& p : i.ghs.pictograms) eyes = eyes || p == "GHS05";
      const Ingredient& g = *i.ingredient;
      if (!g.reagent.empty() && FindReagent(g.reagent)->Handles("fumes") && g.reagentPercent > 10)
        hood = true;
    }
    Say(eyes ? "step.protect.eyes" : "step.protect");
    if (hood) Say("step.hood");
    Say("step.before_lesson");
    if (c_.batches > 1)
      Say(Phrase("step.batches").With("batches", c_.batches).With("batch", Ml(c_.batchMl)));
    // The recipe's steps are written once, with the amounts of one batch; the batches phrase
    // before them and the combine phrase after them cover the repeats.
    for (const RecipeStep& s : r_.steps) Say(Own(s));
    if (c_.batches > 1) Say(Phrase("step.combine").With("batches", c_.batches));
    const auto& q = c_.request;
    if (q.groups)
      Say(Phrase("step.share")
              .With("per_group", Ml(q.volumeMl))
              .With("groups", q.groups)
              .With("spare", Decimals(q.sparePercent, 1)));
    if (r_.keeps) Say(Phrase::Of("recipe.keeps.", r_.id));
    Say(Phrase("step.label")
            .With("name", Phrase::Of("recipe.", r_.id))
            .With("strength", RecipeStrength(c_)));
    if (c_.anyGekibutsu) Say("step.log_gekibutsu.solid");
    // The waste step must stay last: the page's sheet takes its waste row from the end of this
    // list.
    Say(Phrase::Of("step.waste.", WasteStep(r_.waste)));
    return std::move(steps_);
  }

 private:
  void Say(Phrase p) { steps_.push_back(std::move(p)); }
  void Say(const char* key) { Say(Phrase(key)); }

  // A step of the recipe with every figure it may need: the part's name, amount and tool,
  // the volume made up to and its vessel, and the strength.
  Phrase Own(const RecipeStep& s) const {
    Phrase p = Phrase::Of("recipe.step.", s.action);
    p.With("volume", Ml(c_.batchMl)).With("vessel", c_.vessel).With("strength", RecipeStrength(c_));
    // The step's part is an index into the recipe's parts. It serves for the card's list as well,
    // because MakeRecipeCard adds one scaled part for each, in the same order.
    if (!s.part) return p;
    const ScaledPart& part = c_.parts[*s.part];
    p.With("name", IngredientName(*part.part->ingredient));
    // A measured part names the tool it was read on. One with only an amount, such as an
    // approximate volume, names the vessel instead, and one with neither keeps just the figures
    // set above.
    if (part.reading) {
      const bool grams = part.part->unit == PartUnit::Grams;
      p.With("amount", Shown(*part.reading, grams ? "g" : "ml")).With("tool", part.reading->tool);
    } else if (part.exact) {
      p.With("amount", Ml(*part.exact)).With("tool", c_.vessel);
    }
    return p;
  }

  const RecipeCard& c_;
  const RecipeData& r_;
  std::vector<Phrase> steps_;
};

}  // namespace

// Works in a fixed order: the volume and its batches, the parts of one batch, the masses and
// hazards, the strength, and last the steps, which read all of these. It refuses a volume too
// large to make or too small to measure.
std::variant<RecipeCard, Refusal> MakeRecipeCard(const RecipeRequest& q) {
  const Table& table = TheTable();
  const RecipeData& r = *q.recipe;
  RecipeCard c;
  c.request = q;
  // Eight groups of 50 ml with 10 percent spare ask for 8 * 50 * 1.1 = 440 ml. Without groups, the
  // volume is the whole amount and the spare plays no part.
  c.askedMl = q.groups ? q.groups * q.volumeMl * (1 + q.sparePercent / 100) : q.volumeMl;
  double finalMl = q.groups ? RoundUpVolume(table, c.askedMl) : q.volumeMl;
  // The last glass in the table is taken as the largest, so the table's order matters here.
  const double largest = table.glass.back().capacity;
  if (finalMl > kMostBatches * largest + 1e-9)
    return Refusal{Phrase("refusal.too_much")
                       .With("whole", Decimals(finalMl, 0) + " ml")
                       .With("most", Decimals(kMostBatches * largest, 0) + " ml"),
                   "volume"};
  c.batches = 1;
  c.batchMl = finalMl;
  if (finalMl > largest + 1e-9) {
    // With a largest glass of 1000 ml, 2500 ml gives ceil(2.5) = 3 batches of about 833 ml,
    // rounded up below. The small subtraction keeps an exact 2000 ml at two batches when the
    // division lands a hair above 2.
    c.batches = static_cast<int>(std::ceil(finalMl / largest - 1e-9));
    c.batchMl = RoundUpVolume(table, finalMl / c.batches);
  }
  // The batch may grow once more here to reach a mark, so the vessel, the final volume and the
  // scale are all worked out after it. The final volume can therefore be more than was asked.
  c.batchMl = RoundUpToMakeUpMark(table, c.batchMl);
  c.finalMl = c.batchMl * c.batches;
  c.vessel = MakeUpVessel(table, c.batchMl);

  // One batch: each part scaled from the source's volume and measured; the water to the mark
  // is what the other parts leave of the batch.
  const double scale = c.batchMl / r.baseMl;
  double liquidsMl = 0;
  for (const Part& p : r.parts) {
    ScaledPart s{&p, std::nullopt, std::nullopt};
    // Parts in grams, ml or about ml must have an amount in the recipe book, since the lines below
    // read it without a check.
    if (p.amount) s.exact = *p.amount * scale;
    if (p.unit == PartUnit::Grams) s.reading = MeasureMass(table, *s.exact);
    if (p.unit == PartUnit::Ml) s.reading = MeasureVolume(table, *s.exact);
    // An approximate volume goes to the nearest 10 ml, halves upwards: 83 becomes 80 and 85
    // becomes 90.
    if (p.unit == PartUnit::AboutMl) s.exact = std::round(*s.exact / 10) * 10;
    // A reading of zero would leave the ingredient out of the solution, so the volume is refused
    // and the message gives the exact amount that could not be measured.
    if (s.reading && s.reading->value <= 0)
      return Refusal{Phrase("refusal.too_small")
                         .With("amount", Significant(*s.exact, 3) +
                                             (p.unit == PartUnit::Grams ? " g" : " ml")),
                     "volume"};
    if (p.unit == PartUnit::Ml && p.ingredient->kind != IngredientKind::Water)
      liquidsMl += s.reading->value;
    c.parts.push_back(s);
  }

  // The solution's make-up by mass, from the readings, for its hazards; the water to the
  // mark fills the rest of the volume (the solids taken as adding none).
  std::vector<std::pair<const Ingredient*, double>> masses;
  // Adds to the ingredient's entry if it has one, so an ingredient used in two parts is listed
  // once, at its first place, with its masses summed.
  const auto add = [&](const Ingredient* i, double g) {
    for (auto& entry : masses)
      if (entry.first == i) return void(entry.second += g);
    masses.emplace_back(i, g);
  };
  // Looked for ahead of the main loop, because an approximate volume may come before the water to
  // the mark in the recipe's order.
  bool toMark = false;
  for (const ScaledPart& s : c.parts) toMark = toMark || s.part->unit == PartUnit::ToMark;
  for (const ScaledPart& s : c.parts) {
    const Ingredient* i = s.part->ingredient;
    switch (s.part->unit) {
      case PartUnit::Grams:
        add(i, s.reading->value);
        break;
      case PartUnit::Ml:
        // 20 ml at a density of 0.8 adds 16 g; an ingredient with no density listed is weighed as
        // water.
        add(i, s.reading->value * (i->density ? *i->density : kWaterDensity));
        break;
      case PartUnit::AboutMl:
        // Where the recipe is filled to a mark, that water already covers this volume, and adding
        // both would count it twice.
        if (!toMark) add(i, *s.exact * kWaterDensity);
        break;
      case PartUnit::ToMark:
        // A 100 ml batch with 30 ml of other liquids takes 70 ml of water. The floor of zero keeps
        // the mass from going negative when the liquids exceed the batch.
        add(i, std::max(0.0, c.batchMl - liquidsMl) * kWaterDensity);
        break;
      case PartUnit::Drops:
        // Drops weigh nothing in the shares, but the entry keeps the ingredient in the card's list
        // with its own hazards.
        add(i, 0);
        break;
    }
  }
  c.madeGhs = MixtureGhs(TheRecipeBook(), Shares(r, masses));
  c.anyGekibutsu = false;
  for (const auto& [ingredient, g] : masses) {
    if (ingredient->kind == IngredientKind::Water) continue;
    c.ingredients.push_back({ingredient, IngredientGhs(*ingredient), ingredient->gekibutsu});
    c.anyGekibutsu = c.anyGekibutsu || ingredient->gekibutsu;
  }
  // A saturated solution has its percentage from the recipe. Otherwise the main ingredient's
  // readings are taken per 100 ml: 2 g in a 500 ml batch is 0.4. With neither, the strength stays
  // empty and RecipeStrength words it as the recipe's own.
  if (r.saturatedWith) {
    c.strengthPercent = r.saturatedPercent;
  } else if (r.main) {
    double mainG = 0;
    for (const ScaledPart& s : c.parts)
      if (s.part->ingredient == r.main && s.reading) mainG += s.reading->value;
    c.strengthPercent = mainG / c.batchMl * 100;
  }
  c.steps = RecipeSteps(c).Write();
  return c;
}

Phrase RecipeStrength(const RecipeCard& c) {
  if (!c.strengthPercent) return Phrase("recipe.strength.recipe");
  const std::string percent = Significant(*c.strengthPercent, 2);
  return Phrase(c.request.recipe->saturatedWith ? "recipe.strength.saturated" : "recipe.strength")
      .With("percent", percent);
}

Phrase DatePhrase(std::chrono::year_month_day date) {
  const unsigned month = static_cast<unsigned>(date.month());
  // The month goes in both as a number and as a name, so each language's date form can use the one
  // it needs.
  return Phrase("recipe.date")
      .With("year", static_cast<int>(date.year()))
      .With("month", static_cast<int>(month))
      .With("month_name", Phrase::Of("recipe.month.", std::to_string(month)))
      .With("day", static_cast<int>(static_cast<unsigned>(date.day())));
}

std::string RecipeCardText(const RecipeCard& c) {
  const RecipeRequest& q = c.request;
  const RecipeData& r = *q.recipe;
  std::string out;
  const auto line = [&](const Phrase& phrase) { out += Say(q.language, phrase) + "\n"; };
  line(Phrase("text.title")
           .With("name", Phrase::Of("recipe.", r.id))
           .With("target", RecipeStrength(c))
           .With("whole", Ml(c.finalMl)));
  line(Phrase("recipe.text.made").With("hazard", HazardLine(false, c.madeGhs)));
  if (!c.madeGhs.hazards.empty()) {
    std::string hazards;
    for (const std::string& h : c.madeGhs.hazards) hazards += (hazards.empty() ? "" : ", ") + h;
    line(Phrase("recipe.text.classes").With("hazards", hazards));
  }
  for (const Phrase& amount : AmountLines(q.groups, q.volumeMl, q.sparePercent, c.askedMl,
                                          c.finalMl, c.batches, c.batchMl))
    line(amount);
  line(Phrase("recipe.text.parts"));
  for (const ScaledPart& s : c.parts) {
    const Phrase name = IngredientName(*s.part->ingredient);
    switch (s.part->unit) {
      case PartUnit::Grams:
      case PartUnit::Ml:
        // Reading without a check holds because MakeRecipeCard measures each part in grams or ml.
        line(Phrase("recipe.text.part")
                 .With("name", name)
                 .With("amount", Shown(*s.reading, s.part->unit == PartUnit::Grams ? "g" : "ml"))
                 .With("tool", s.reading->tool));
        break;
      case PartUnit::AboutMl:
        line(Phrase("recipe.text.part_about").With("name", name).With("amount", Ml(*s.exact)));
        break;
      case PartUnit::ToMark:
        line(Phrase("recipe.text.part_to_mark")
                 .With("volume", Ml(c.batchMl))
                 .With("vessel", c.vessel));
        break;
      case PartUnit::Drops:
        line(Phrase("recipe.text.part_drops").With("name", name));
        break;
    }
  }
  for (const IngredientHazards& i : c.ingredients)
    line(Phrase("recipe.text.ingredient")
             .With("name", IngredientName(*i.ingredient))
             .With("hazard", HazardLine(i.gekibutsu, i.ghs)));
  line(Phrase("text.steps"));
  for (std::size_t i = 0; i < c.steps.size(); ++i)
    out += std::to_string(i + 1) + ". " + Say(q.language, c.steps[i]) + "\n";
  return out;
}

std::string RecipeCardTextOrJson(const RecipeCard& c) {
  return c.request.json ? RecipeCardJson(c) : RecipeCardText(c);
}

std::optional<CardAnswer> AnswerRecipe(const std::vector<std::string>& args, Asker asker,
                                       RecipeView view) {
  if (!RecipeOfWords(args)) return std::nullopt;
  // The language is read from the words directly, since a refusal must be worded even when no
  // request could be built.
  const Language language = AskedLanguage(args);
  const auto refused = [&](const Refusal& r) {
    const std::string& key = r.phrase.key;
    // The code is the last piece of the phrase's key, "recipe.refusal.bad_date" giving "bad_date".
    // A key with no dot is used whole, as npos + 1 wraps to 0.
    return CardAnswer{false, Worded(r, language, asker == Asker::Page),
                      key.substr(key.rfind('.') + 1), r.field};
  };
  const auto request = ParseRecipeArguments(args);
  if (const auto* r = std::get_if<Refusal>(&request)) return refused(*r);
  const auto card = MakeRecipeCard(std::get<RecipeRequest>(request));
  if (const auto* r = std::get_if<Refusal>(&card)) return refused(*r);
  const RecipeCard& c = std::get<RecipeCard>(card);
  return CardAnswer{true, view(c), "", ""};
}

std::string RecipeListJson() {
  std::string out;
  const std::vector<std::string_view> codes = LanguageCodes();
  for (const RecipeData& r : TheRecipeBook().recipes) {
    const Phrase name = Phrase::Of("recipe.", r.id);
    JsonObject names;
    // A language's number is its place in the list of codes, so the index converts straight to a
    // Language.
    for (std::size_t i = 0; i < codes.size(); ++i)
      names.String(std::string(codes[i]).c_str(), Say(static_cast<Language>(i), name));
    const auto in = [&](std::string_view code) {
      const std::optional<Language> l = FindLanguage(code);
      return Say(l ? *l : 0, name);
    };
    if (!out.empty()) out += ',';
    out += JsonObject()
               .String("id", r.id)
               .String("name_ja", in("ja"))
               .String("name_en", in("en"))
               .Raw("names", names.Text())
               .String("kind", "recipe")
               .Text();
  }
  return out;
}

}  // namespace preparation
