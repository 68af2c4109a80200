// The planner's actions, the labels and the summary bar as JSON: codes and numbers with their
// words in the card's language beside them (docs/preparation.md, "The card's JSON").
#include <cmath>

#include "preparation/card_json_parts.h"
#include "preparation/decimal.h"
#include "preparation/json_text.h"

namespace preparation {
namespace {

const char* DoCode(Do d) {
  static const char* const codes[] = {"water", "stock",    "solid", "dissolve", "cool",
                                      "wait",  "transfer", "rinse", "make_up",  "mix",
                                      "share", "label",    "log",   "waste"};
  return codes[static_cast<int>(d)];
}

const char* WareCode(Ware w) {
  static const char* const codes[] = {"",
                                      "beaker",
                                      "volumetric_flask",
                                      "cylinder",
                                      "graduated_pipette",
                                      "volumetric_pipette",
                                      "balance",
                                      "wash_bottle",
                                      "ice_bath",
                                      "bottle"};
  return codes[static_cast<int>(w)];
}

const char* UnitCode(Amount a) {
  static const char* const codes[] = {"", "ml", "g", "mol/L", "%", "°C"};
  return codes[static_cast<int>(a)];
}

std::string CareJson(const Action& a) {
  static const char* const names[] = {
      "slowly",  "stirring",      "fume_hood", "filler", "tare", "quickly", "about",
      "at_mark", "at_graduation", "stopper",   "no_cap", "rest", "apart",   "own_liquid"};
  std::vector<std::string> out;
  for (int i = 0; i < 14; ++i)
    if (a.care & (1u << i)) out.emplace_back(names[i]);
  return JsonStrings(out);
}

// "H2SO4" as runs of text and subscripts: a figure after a letter or a closing bracket.
std::string FormulaRuns(const std::string& formula) {
  std::string out = "[";
  std::string run;
  bool sub = false;
  const auto flush = [&] {
    if (run.empty()) return;
    if (out.size() > 1) out += ',';
    out += '[';
    out += JsonString(run);
    out += sub ? ",true]" : ",false]";
    run.clear();
  };
  for (std::size_t i = 0; i < formula.size(); ++i) {
    const char ch = formula[i];
    const bool digit = ch >= '0' && ch <= '9';
    const bool afterAtom = i > 0 && (std::isalpha(static_cast<unsigned char>(formula[i - 1])) ||
                                     formula[i - 1] == ')' || (sub && digit));
    const bool nowSub = digit && afterAtom;
    if (nowSub != sub) flush();
    sub = nowSub;
    run += ch;
  }
  flush();
  return out + "]";
}

std::string AmountText(const Action& a) {
  if (a.unit == Amount::None) return "";
  const std::string figure =
      a.toolStep > 0 ? Fixed(a.amount, StepDecimals(a.toolStep)) : Decimals(a.amount, 2);
  return figure + " " + UnitCode(a.unit);
}

}  // namespace

std::string ActionsJson(const Card& c) {
  const Language l = c.request.language;
  std::string out = "[";
  for (const Action& a : c.plan.actions) {
    JsonObject o;
    o.String("do", DoCode(a.what)).Number("stage", a.stage, 0);
    if (a.unit != Amount::None) o.Number("amount", a.amount, 3).String("unit", UnitCode(a.unit));
    o.Raw("vessel", a.vessel == Ware::None ? "null" : JsonString(WareCode(a.vessel)))
        .Raw("vessel_words", a.vessel == Ware::None || a.vessel == Ware::Bottle
                                 ? "null"
                                 : JsonString(Say(l, VesselOf(a))))
        .Number("vessel_ml", a.vesselMl > 0 ? std::optional<double>(a.vesselMl) : std::nullopt, 0)
        .Raw("tool", a.tool == Ware::None ? "null" : JsonString(WareCode(a.tool)))
        .Raw("tool_words", a.tool == Ware::None || Say(l, ToolOf(a)).empty()
                               ? "null"
                               : JsonString(Say(l, ToolOf(a))))
        .Number("tool_size", a.toolSize > 0 ? std::optional<double>(a.toolSize) : std::nullopt, 2)
        .Number("tool_step", a.toolStep > 0 ? std::optional<double>(a.toolStep) : std::nullopt, 3)
        .Number("weighed_in_ml", a.apartMl > 0 ? std::optional<double>(a.apartMl) : std::nullopt, 0)
        .Raw("care", CareJson(a))
        .Number("count", a.count, 0)
        .Number("strength_percent",
                a.strengthPercent > 0 ? std::optional<double>(a.strengthPercent) : std::nullopt, 3)
        .Number("temperature_c", a.temperatureC, 1);
    if (out.size() > 1) out += ',';
    out += o.Text();
  }
  return out + "]";
}

std::string LabelPictogramsJson(const std::vector<std::string>& codes, Language language) {
  std::string out = "[";
  for (const std::string& code : codes) {
    if (out.size() > 1) out += ',';
    out += JsonObject()
               .String("code", code)
               .Said("caption", language, Phrase::Of("pictogram.", code))
               .Text();
  }
  return out + "]";
}

std::string LabelsJson(const Card& c) {
  const Request& q = c.request;
  const Language l = q.language;
  const ReagentData& r = *q.reagent;
  // A bottle a group, and one for the spare where there is one.
  const int count = q.groups ? q.groups + (q.sparePercent > 0 ? 1 : 0) : 1;
  const std::string signal = SignalKey(c.madeGhs);
  JsonObject o;
  o.Number("count", count, 0)
      .Said("name", l, Phrase::Of("reagent.", r.id))
      .String("formula", r.formula)
      .Raw("formula_runs", FormulaRuns(r.formula))
      .Said("strength", l, LabelConcentration(c));
  if (c.plan.factor)
    o.Said("factor", l, Phrase("labels.factor").With("factor", Fixed(*c.plan.factor, 3)));
  if (!signal.empty()) o.Said("signal_word", l, Phrase(signal));
  o.Raw("pictograms", LabelPictogramsJson(c.madeGhs.pictograms, l));
  if (c.madeGekibutsu) o.Said("gekibutsu_mark", l, "gekibutsu.mark");
  if (q.year)
    o.Said("date", l,
           Phrase("labels.date")
               .With("year", q.year)
               .With("month", q.month)
               .With("day", q.day)
               .With("month_name", Phrase::Of("month.", std::to_string(q.month))));
  o.Said("date_caption", l, "labels.date_caption").Said("maker_caption", l, "labels.maker_caption");
  return o.Text();
}

std::string SummaryText(const Card& c) {
  const Request& q = c.request;
  const Language l = q.language;
  const ReagentData& r = *q.reagent;
  const Plan& p = c.plan;
  // One stage's figures: what is measured of the stock or the intermediate, onto what water.
  const auto stage = [&](int s) {
    const Action* stock = nullptr;
    const Action* water = nullptr;
    const Action* up = nullptr;
    for (const Action& a : p.actions) {
      if (a.stage != s) continue;
      if (!stock && (a.what == Do::Stock || a.what == Do::Solid)) stock = &a;
      if (!water && a.what == Do::Water) water = &a;
      if (a.what == Do::MakeUp) up = &a;
    }
    if (!stock) return std::string();
    const std::string what = s == 2                  ? Say(l, Phrase("summary.intermediate"))
                             : r.kind == Kind::Solid ? Say(l, Phrase::Of("reagent.", r.id))
                                                     : Say(l, Phrase("summary.stock"));
    if (up)
      return Say(l, Phrase("sheet.summary")
                        .With("what", what)
                        .With("stock", AmountText(*stock))
                        .With("volume", Decimals(up->amount, 2) + " ml"));
    return Say(l, Phrase("sheet.summary.mass")
                      .With("what", what)
                      .With("stock", AmountText(*stock))
                      .With("water", water ? AmountText(*water) : ""));
  };
  std::string each = stage(1);
  if (p.route == Route::TwoSteps)
    each = Say(l, Phrase("sheet.summary.two_steps").With("first", each).With("second", stage(2)));
  if (p.batches > 1)
    return Say(l, Phrase("sheet.summary.batches").With("batches", p.batches).With("each", each));
  return each;
}

}  // namespace preparation
