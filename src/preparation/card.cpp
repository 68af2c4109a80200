#include "preparation/card.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "preparation/card_model.h"
#include "preparation/decimal.h"
#include "preparation/density.h"
#include "preparation/grade.h"
#include "preparation/json_text.h"
#include "preparation/plan_data.h"
#include "preparation/recipe_card.h"

namespace preparation {
namespace {

// The target is the bottle itself: there is no water to add, so no card to follow.
Refusal Undiluted(const Request& q) {
  return {Phrase("refusal.undiluted").With("target", q.targetText), "target"};
}

Refusal TooMuch(const std::string& whole, const std::string& most) {
  return {Phrase("refusal.too_much").With("whole", whole).With("most", most), "volume"};
}

// The refusal in the asker's words: a field named as the command line's option or the page's
// label, with the page's own message where the catalogue has one (KEY.form).
CardAnswer Refused(const Refusal& r, Language language, Asker asker) {
  std::string code = r.phrase.key.substr(r.phrase.key.find('.') + 1);
  return {false, Worded(r, language, asker == Asker::Page), std::move(code), r.field};
}

}  // namespace

std::string Worded(const Refusal& r, Language language, bool forThePage) {
  Phrase phrase = r.phrase;
  if (forThePage && HasMessage(phrase.key + ".form")) phrase.key += ".form";
  if (!r.field.empty()) {
    if (forThePage)
      phrase.With("field", Phrase::Of("field.", r.field));
    else
      phrase.With("field", "--" + r.field);
  }
  return Say(language, phrase);
}

PlanInput PlanInputFor(const Request& q, double wholeMl) {
  const ReagentData* r = q.reagent;
  const bool solid = r->kind == Kind::Solid;
  PlanInput in;
  in.molarMass = r->molarMass;
  in.density = [r](double p) { return DensityOf(*r, p); };
  // A hydrate's crystal water counts as water: its % of the solute is the purity's share.
  const double perSolute = solid ? r->WeighedPerSolute() : 1;
  in.stockPercent = q.stockPercent / perSolute;
  // The planner's rows where it has them, the table's handling flags for any other reagent.
  in.flags = FlagsOf(r->id);
  in.flags.solid = solid;
  in.flags.heats = in.flags.heats || r->Handles("heats");
  in.flags.fuming = in.flags.fuming || r->Handles("fumes");
  in.flags.absorbsMoisture = in.flags.absorbsMoisture || r->Handles("moisture");
  in.flags.oxidiser = in.flags.oxidiser || r->Handles("oxidiser");
  in.thermal = ThermalOf(r->id, r->molarMass);
  in.glass = &SchoolGlassware();
  in.target = q.target.value;  // mol/L to the mark, else mass %
  in.toMark = q.target.unit->method == Method::ToVolume;
  in.wholeMl = wholeMl;
  in.groups = q.groups;
  in.perGroupMl = q.groups ? q.volumeMl : 0;
  in.gekibutsuAbove = r->gekibutsuAbove;
  GradeRange grade = RangeOf(q.stockPercent, solid, GradesOf(r->id));
  in.grade = GradeRange{grade.low / perSolute, grade.high / perSolute};
  return in;
}

namespace {

// The planner's refusal as the card's sentence: what went wrong and what would work.
Refusal PlanRefused(const PlanRefusal& p, const Request& q) {
  switch (p.code) {
    case Refuse::WholeUnder10Ml:
      return {Phrase("refusal.whole_under_10ml")
                  .With("whole", Decimals(p.value, 3) + " ml")
                  .With("most", Decimals(p.would, 0) + " ml"),
              "volume"};
    case Refuse::SameAsStock:
    case Refuse::StrongerThanStock:
      return Undiluted(q);
    case Refuse::TooMuch:
      return TooMuch(Decimals(p.value, 0) + " ml", Decimals(p.would, 0) + " ml");
    case Refuse::NoPreciseRoute:
      if (p.would > 0)
        return {Phrase("refusal.no_precise_route")
                    .With("off", Decimals(p.value, 1) + " %")
                    .With("would", Decimals(p.would, 0) + " ml"),
                "volume"};
      return {Phrase("refusal.no_precise_route.none").With("off", Decimals(p.value, 1) + " %"),
              "target"};
    default:
      return {Phrase("refusal.not_positive"), ""};
  }
}

// The first reading of the stock (or solid) and of the water by mass, as the card's figures.
void ReadingsOf(Card& c) {
  const Table& table = TheTable();
  for (const Action& a : c.plan.actions) {
    if (a.stage != 1) continue;
    if ((a.what == Do::Stock || a.what == Do::Solid) && !c.stockByVolume && !c.stockByMass) {
      if (a.unit == Amount::Ml) {
        c.stockByVolume = Reading{a.amount, a.toolStep > 0 ? a.toolStep : a.amount, ToolOf(a)};
      } else {
        c.stockByMass = Reading{a.amount, a.toolStep, ToolOf(a)};
        if (c.request.reagent->kind == Kind::Liquid && c.batch.stockMl)
          c.stockVolumeAbout = MeasureVolume(table, *c.batch.stockMl * a.amount / c.batch.stockG);
      }
    }
    if (a.what == Do::Water && a.unit == Amount::G && !c.waterByMass)
      c.waterByMass = Reading{a.amount, a.toolStep, ToolOf(a)};
  }
}

}  // namespace

std::variant<Card, Refusal> MakeCard(const Request& q) {
  const Table& table = TheTable();
  const ReagentData& r = *q.reagent;
  Card c;
  c.request = q;
  c.askedMl = q.groups ? q.groups * q.volumeMl * (1 + q.sparePercent / 100) : q.volumeMl;
  const double wholeMl = q.groups ? RoundUpVolume(table, c.askedMl) : q.volumeMl;
  // The table's own refusals first (a target outside its densities, stronger than the stock).
  if (auto whole = Compute(r, q.target, wholeMl, q.stockPercent);
      const auto* refusal = std::get_if<Refusal>(&whole))
    return *refusal;
  c.planInput = PlanInputFor(q, wholeMl);
  c.plan = MakePlan(c.planInput);
  if (c.plan.refusal) return PlanRefused(*c.plan.refusal, q);
  const Plan& p = c.plan;
  c.batches = p.batches;
  c.batchMl = p.batchMl;
  c.whole = std::get<Recipe>(Compute(r, q.target, p.batchMl * p.batches, q.stockPercent));
  c.batch = std::get<Recipe>(Compute(r, q.target, p.batchMl, q.stockPercent));
  ReadingsOf(c);
  c.vessel = Phrase("tool.beaker");
  for (const Action& a : p.actions)
    if (a.what == Do::MakeUp) c.vessel = VesselOf(a);  // the last: where the solution is made
  // The card's figures are the planner's readings'.
  c.asMeasured = p.asMeasured;
  c.asMeasuredErrorPercent = p.offPercent;
  const bool liquid = r.kind == Kind::Liquid;
  c.bottleSharePercent = (liquid ? *c.whole.stockMl : c.whole.stockG) / r.Stock().size * 100;
  if (q.weighedG) {
    // A standard solution: the strength the mass really weighed makes, and its factor.
    const Recipe& b = c.batch;
    c.weighedStrength = b.method == Method::ToVolume
                            ? q.target.value * *q.weighedG / b.stockG
                            : *q.weighedG * q.stockPercent / (*q.weighedG + b.waterG.value_or(0)) /
                                  r.WeighedPerSolute() * q.target.unit->scale;
    c.factor = *c.weighedStrength / q.target.value;
  }
  // Gekibutsu and the hazards on the stronger of the target and the readings, so that rounding
  // never takes a solution under a limit it is over; near the limit, the bottle's grade
  // decides (a strong bottle in the grade's range would bring it over).
  const double madePercent = std::max(c.whole.massPercent, p.asMeasuredPercent);
  c.stockGekibutsu = r.StockIsGekibutsu(q.stockPercent);
  c.madeGekibutsu = IsGekibutsu(r, madePercent) || (p.gekibutsu && p.gekibutsu->nearLimit);
  c.stockGhs = GhsAt(r, q.stockPercent);
  c.madeGhs = GhsAt(r, madePercent);
  c.steps = Steps(c);
  return c;
}

std::string SignedPercent(double percent) {
  return (percent >= 0 ? "+" : "") + Fixed(percent, 2) + " %";
}

namespace {

// The card for `args` as `view` writes it. A template, not a flag: the web page's program
// links only the JSON view, without the terminal's text.
template <typename View>
CardAnswer Answer(const std::vector<std::string>& args, Asker asker, View view) {
  const Language language = AskedLanguage(args);
  const auto request = ParseArguments(args);
  if (const auto* refusal = std::get_if<Refusal>(&request))
    return Refused(*refusal, language, asker);
  const auto card = MakeCard(std::get<Request>(request));
  if (const auto* refusal = std::get_if<Refusal>(&card)) return Refused(*refusal, language, asker);
  return {true, view(std::get<Card>(card)), "", ""};
}

// Each language's words for a phrase, as one JSON object {"ja":...,"en":...}.
std::string EveryLanguage(const Phrase& phrase) {
  JsonObject o;
  const std::vector<std::string_view> codes = LanguageCodes();
  for (std::size_t i = 0; i < codes.size(); ++i)
    o.String(std::string(codes[i]).c_str(), Say(static_cast<Language>(i), phrase));
  return o.Text();
}

std::string Said(std::string_view code, const Phrase& phrase) {
  const std::optional<Language> language = FindLanguage(code);
  return Say(language ? *language : 0, phrase);
}

}  // namespace

CardAnswer PrepareCardJson(const std::vector<std::string>& args, Asker asker) {
  if (auto recipe = AnswerRecipe(args, asker, RecipeCardJson)) return *recipe;
  return Answer(args, asker, [](const Card& c) { return CardJson(c); });
}

CardAnswer PrepareCard(const std::vector<std::string>& args) {
  if (auto recipe = AnswerRecipe(args, Asker::CommandLine, RecipeCardTextOrJson)) return *recipe;
  return Answer(args, Asker::CommandLine,
                [](const Card& c) { return c.request.json ? CardJson(c) : CardText(c); });
}

std::string RefusalJson(const CardAnswer& answer) {
  return JsonObject()
      .Raw("refusal", JsonObject()
                          .String("code", answer.code)
                          .Raw("field", answer.field.empty() ? "null" : JsonString(answer.field))
                          .String("text", answer.text)
                          .Text())
      .Text();
}

std::vector<std::string> WordsOfLines(std::string_view text) {
  std::vector<std::string> words;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    words.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return words;
    start = end + 1;
  }
}

std::string ReagentListJson() {
  const auto numbers = [](std::span<const double> values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i) out += ',';
      out += JsonNumber(values[i]);
    }
    return out + "]";
  };
  std::string out = "[";
  for (const ReagentData& r : TheTable().reagents) {
    const bool liquid = r.kind == Kind::Liquid;
    const Bottle& stock = r.Stock();
    // Every bottle the reagent comes in, the usual one first: the page offers them.
    std::string bottles = "[";
    for (const Bottle& b : r.bottles) {
      if (bottles.size() > 1) bottles += ',';
      const bool solution = b.form == "solution";
      bottles += JsonObject()
                     .String("id", b.id)
                     .Raw("names", EveryLanguage(Phrase::Of("bottle.", b.id)))
                     .String("formula", b.formula.empty() ? r.formula : b.formula)
                     .String("kind", solution ? "liquid" : "solid")
                     .Number("default", b.strength)
                     .Raw("presets", numbers(b.presets))
                     .Number("size", b.size)
                     .String("unit", solution ? "ml" : "g")
                     .Text();
    }
    const Phrase name("reagent." + r.id);
    JsonObject o;
    o.String("id", r.id)
        .String("name_ja", Said("ja", name))
        .String("name_en", Said("en", name))
        .Raw("names", EveryLanguage(name))
        .String("formula", r.formula)
        .Raw("bottles", bottles + "]")
        .String("kind", liquid ? "liquid" : "solid")
        .Number("bottle_default", stock.strength)
        .Raw("bottle_presets", numbers(stock.presets))
        .Number("bottle_size", stock.size)
        .String("bottle_unit", liquid ? "ml" : "g")
        .Number("purity_default", liquid ? std::nullopt : std::optional<double>(stock.strength));
    if (out.size() > 1) out += ',';
    out += o.Text();
  }
  const std::string recipes = RecipeListJson();
  if (!recipes.empty()) out += (out.size() > 1 ? "," : "") + recipes;
  return out + "]";
}

std::string FormJson() {
  std::string languages = "[";
  const std::vector<std::string_view> codes = LanguageCodes();
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (i) languages += ',';
    languages += JsonObject()
                     .String("code", codes[i])
                     .Said("name", static_cast<Language>(i), Phrase("language.name"))
                     .Text();
  }
  std::string units = "[";
  for (const Unit& u : TheTable().units) {
    if (u.use != UnitUse::Target) continue;
    if (units.size() > 1) units += ',';
    units += JsonObject()
                 .String("symbol", u.symbol)
                 .Raw("names", EveryLanguage(Phrase::Of("unit.", u.id)))
                 .Raw("hints", EveryLanguage(Phrase::Of("unit.", u.id, ".hint")))
                 .Text();
  }
  return JsonObject()
      .Raw("languages", languages + "]")
      .Raw("units", units + "]")
      .Raw("trouble", EveryLanguage(Phrase("page.trouble")))
      // Under an emptied bottle field; the page puts in the usual bottle's strength.
      .Raw("bottle_default",
           EveryLanguage(Phrase("page.bottle_default").With("percent", "{percent}")))
      .Text();
}

}  // namespace preparation
