// The card as one JSON object for scripts and the web page: every figure as a number (the
// whole amount, one batch, one group), the hazards, the label, the steps as sentences and as
// codes with their figures, and the page's sheet: every text the page shows, worded here.

#include "preparation/card_json_parts.h"
#include "preparation/card_model.h"
#include "preparation/decimal.h"
#include "preparation/json_text.h"

namespace preparation {
namespace {

std::string ReadingJson(const std::optional<Reading>& r, const char* unit, Language language) {
  if (!r) return "null";
  return JsonObject()
      .Number("value", r->value, 3)
      .Number("step", r->step, 3)
      .String("unit", unit)
      .Said("tool", language, r->tool)
      .Text();
}

std::string HazardTexts(const GhsLabel& g, Language language) {
  std::vector<std::string> out;
  for (const Phrase& h : HazardLines(g)) out.push_back(Say(language, h));
  return JsonStrings(out);
}

// The figures of one recipe scaled to `share` of it (a group's part of the whole).
std::string AmountsJson(const Recipe& w, double share) {
  const auto part = [&](std::optional<double> v) -> std::optional<double> {
    if (!v) return std::nullopt;
    return *v * share;
  };
  const bool liquid = w.reagent->kind == Kind::Liquid;
  return JsonObject()
      .Number("ml", w.finalMl * share, 2)
      .Number("stock_ml", part(w.stockMl), 2)
      .Number("stock_g", liquid ? part(w.stockG) : std::nullopt, 2)
      .Number("solid_g", liquid ? std::nullopt : part(w.stockG), 3)
      .Number("water_ml", part(w.waterMl), 2)
      .Number("water_g", part(w.waterG), 2)
      .Text();
}

const char* KindKey(const ReagentData& r) { return r.kind == Kind::Liquid ? "liquid" : "solid"; }

// A figure as the JSON writes it, with its unit; "—" for none.
std::string Figure(std::optional<double> value, int decimals, const std::string& unit) {
  if (!value) return "—";
  return Decimals(*value, decimals) + (unit.empty() ? "" : " " + unit);
}

// The page's card, worded: its title and class lines, the measured figures, the strengths,
// the hazards of the solution made and of the stock, and the texts around the labels.
class Sheet {
 public:
  explicit Sheet(const Card& card)
      : c_(card), r_(*card.request.reagent), l_(card.request.language) {}

  std::string Json() {
    const Request& q = c_.request;
    const Recipe& w = c_.whole;
    const std::vector<std::string> lines = ClassLines(
        l_, q.groups, q.volumeMl, q.sparePercent, c_.askedMl, w.finalMl, c_.batches, c_.batchMl);
    JsonObject o;
    o.Said("title", l_,
           Phrase("sheet.title")
               .With("name", Phrase::Of("reagent.", r_.id))
               .With("target", q.targetText))
        .Raw("lines", JsonStrings(lines))
        .Raw("figures", Figures())
        .Said("made", l_, "sheet.made")
        .Raw("rows", Rows())
        .Said("steps", l_, "sheet.steps")
        .Raw("hazards", JsonArray({Hazards("made", c_.madeGhs, c_.madeGekibutsu),
                                   Hazards("stock", c_.stockGhs, c_.stockGekibutsu)}))
        .SaidOrNull("note", c_.stockGekibutsu || c_.madeGekibutsu, l_, "sheet.gekibutsu_note")
        .String("summary", SummaryText(c_))
        .Raw("gekibutsu_near", c_.plan.gekibutsu && c_.plan.gekibutsu->nearLimit
                                   ? JsonString(Say(l_, GekibutsuWhy(c_)))
                                   : "null");
    SheetTailJson(o, l_);
    return o.Text();
  }

 private:
  std::string Figures() const {
    std::vector<std::string> boxes;
    const Phrase stock(std::string("sheet.stock.") + KindKey(r_));
    const bool liquid = r_.kind == Kind::Liquid;
    const auto box = [&](const char* name, const std::optional<Reading>& reading,
                         std::optional<double> exact, int decimals, const char* unit) {
      if (!reading) return;
      const std::string detail =
          exact ? ToolDetail(l_, reading->tool, *exact, decimals) : Say(l_, reading->tool);
      boxes.push_back(SheetFigureJson(l_, Phrase::Of("sheet.figure.", name).With("stock", stock),
                                      Figure(reading->value, 3, unit), detail));
    };
    // In two steps the first readings are the intermediate's: no exact figure of one step.
    Recipe b = c_.batch;
    if (c_.plan.route == Route::TwoSteps) b.stockMl = b.waterG = std::nullopt;
    std::optional<double> stockG;
    if (c_.plan.route != Route::TwoSteps) stockG = b.stockG;
    box("stock_ml", c_.stockByVolume, b.stockMl, 2, "ml");
    box("stock_g", liquid ? c_.stockByMass : std::nullopt, stockG, 2, "g");
    box("stock_ml_about", c_.stockVolumeAbout, std::nullopt, 2, "ml");
    box("solid_g", liquid ? std::nullopt : c_.stockByMass, stockG, 3, "g");
    box("water_g", c_.waterByMass, b.waterG, 2, "g");
    if (c_.plan.route != Route::ByMass && c_.plan.route != Route::ByMassForMol)
      boxes.push_back(SheetFigureJson(l_, Phrase("sheet.figure.water_to_mark"),
                                      Decimals(c_.batchMl, 2) + " ml", Say(l_, c_.vessel)));
    return JsonArray(boxes);
  }

  std::string Row(const Phrase& name, const std::string& value) const {
    return SheetRowJson(l_, name, value);
  }
  std::string Row(const char* name, const std::string& value) const {
    return SheetRowJson(l_, Phrase(name), value);
  }

  std::string Rows() const {
    const Request& q = c_.request;
    const Recipe& w = c_.whole;
    std::vector<std::string> rows;
    const auto& units = TheTable().units;
    for (std::size_t i = 0; i < units.size(); ++i)
      rows.push_back(Row(Phrase::Of("unit.", units[i].id),
                         Figure(w.strengths[i], units[i].decimals, units[i].symbol)));
    const std::optional<double> f = c_.plan.factor;
    rows.push_back(
        Row("sheet.as_measured",
            Say(l_, Phrase(f ? "sheet.as_measured.factor" : "sheet.as_measured.value")
                        .With("value", Figure(c_.asMeasured, 4, q.target.unit->symbol))
                        .With("error", SignedPercent(c_.asMeasuredErrorPercent))
                        .With("factor", f ? Phrase("labels.factor").With("factor", Fixed(*f, 3))
                                          : Phrase::Literal("")))));
    rows.push_back(Row("sheet.uncertainty",
                       Say(l_, Phrase("sheet.uncertainty.value")
                                   .With("value", Decimals(c_.plan.uncertaintyPercent, 2)))));
    rows.push_back(Row("sheet.density", Figure(w.density, 4, "g/ml")));
    const std::string stock = Decimals(q.stockPercent, 3) + " %";
    rows.push_back(Row("sheet.bottle",
                       Say(l_, Phrase::Of("sheet.bottle.", KindKey(r_))
                                   .With("stock", stock)
                                   .With("stock_molar", Figure(w.stockMolPerLitre, 3, "mol/L")))));
    const bool liquid = r_.kind == Kind::Liquid;
    rows.push_back(Row("sheet.share", Say(l_, Phrase("sheet.share.value")
                                                  .With("share", Decimals(c_.bottleSharePercent, 1))
                                                  .With("size", Decimals(r_.Stock().size, 0) +
                                                                    (liquid ? " ml" : " g")))));
    return JsonArray(rows);
  }

  std::string Hazards(const std::string& of, const GhsLabel& g, bool gekibutsu) const {
    const std::string which = of == "made" ? "made" : "stock." + std::string(KindKey(r_));
    const std::string signal = SignalKey(g);
    return JsonObject()
        .String("of", of)
        .Said("heading", l_, Phrase::Of("sheet.hazards.", which))
        .Said("signal", l_, Phrase(signal.empty() ? "sheet.no_signal" : signal))
        .Bool("gekibutsu", gekibutsu)
        .Said("gekibutsu_line", l_,
              Phrase((gekibutsu ? "sheet.gekibutsu." : "sheet.not_gekibutsu.") + which))
        .Raw("hazards", HazardTexts(g, l_))
        .Raw("hazard_codes", JsonStrings(g.hazards))
        .Raw("pictograms", PictogramsJson(g.pictograms, l_))
        .Text();
  }

  const Card& c_;
  const ReagentData& r_;
  Language l_;
};

const char* RouteCode(Route r) {
  static const char* const codes[] = {"to_mark_in_beaker", "to_mark_direct", "by_mass",
                                      "by_mass_for_mol", "two_steps"};
  return codes[static_cast<int>(r)];
}

std::string DateText(const Request& q) {
  if (q.year == 0) return "";
  return Padded(static_cast<unsigned>(q.year), 4) + "-" +
         Padded(static_cast<unsigned>(q.month), 2) + "-" + Padded(static_cast<unsigned>(q.day), 2);
}

// Gekibutsu: the stock, the solution made, and near the limit why it is treated so and the
// strongest target that stays below it whatever the bottle.
std::string GekibutsuJson(const Card& c) {
  const std::optional<PlanGekibutsu>& g = c.plan.gekibutsu;
  const bool near = g && g->nearLimit;
  JsonObject o;
  o.Bool("stock", c.stockGekibutsu).Bool("made", c.madeGekibutsu).Bool("near_limit", near);
  if (near && g->belowLimitTarget)
    o.Raw("below_limit_target", JsonObject()
                                    .Number("value", *g->belowLimitTarget, 3)
                                    .String("unit", c.request.target.unit->symbol)
                                    .Number("strongest_made_percent", g->strongestMadePercent, 3)
                                    .Said("text", c.request.language, GekibutsuWhy(c))
                                    .Text());
  else
    o.Raw("below_limit_target", "null");
  return o.Text();
}

}  // namespace

void ClassJson(JsonObject& o, int groups, double perGroupMl, double sparePercent, double askedMl,
               double finalMl, int batches, double batchMl) {
  o.Number("groups", groups ? std::optional<double>(groups) : std::nullopt, 0)
      .Number("per_group_ml", groups ? std::optional<double>(perGroupMl) : std::nullopt, 2)
      .Number("spare_percent", sparePercent, 2)
      .Number("asked_ml", askedMl, 2)
      .Number("final_ml", finalMl, 2)
      .Number("batches", batches, 0)
      .Number("batch_ml", batchMl, 2);
}

void StepsJson(JsonObject& o, const std::vector<Phrase>& steps, Language language) {
  std::vector<std::string> said, codes;
  for (const Phrase& step : steps) {
    said.push_back(Say(language, step));
    codes.push_back(PhraseJson(step));
  }
  o.Raw("steps", JsonStrings(said)).Raw("step_codes", JsonArray(codes));
}

JsonObject LabelJson(Language language, const Phrase& name, const std::string& formula,
                     const Phrase& concentration, const GhsLabel& ghs, bool gekibutsu) {
  JsonObject label;
  label.Said("name", language, name)
      .String("formula", formula)
      .Said("concentration", language, concentration)
      .Raw("pictograms", JsonStrings(ghs.pictograms))
      .Raw("signal", ghs.Any() ? JsonString(In("ja", Phrase(SignalKey(ghs)))) : "null")
      .Bool("gekibutsu", gekibutsu)
      .SaidOrNull("gekibutsu_text", gekibutsu, language, "gekibutsu.mark");
  return label;
}

std::string SheetRowJson(Language language, const Phrase& name, const std::string& value) {
  return JsonObject().Said("name", language, name).String("value", value).Text();
}

std::string SheetFigureJson(Language language, const Phrase& name, const std::string& value,
                            const std::string& detail) {
  return JsonObject()
      .Said("name", language, name)
      .String("value", value)
      .String("detail", detail)
      .Text();
}

void SheetTailJson(JsonObject& o, Language language) {
  o.Said("dated", language, Phrase("sheet.date").With("date", "{date}"))
      .Said("label_made", language, Phrase("sheet.label.made").With("date", "{date}"))
      .Said("label_by", language, "sheet.label.by");
}

std::string ToolDetail(Language language, const Phrase& tool, double exact, int decimals) {
  return Say(language, tool) + Say(language, Phrase("sheet.detail_separator")) +
         Say(language, Phrase("sheet.exact").With("value", Decimals(exact, decimals)));
}

std::string In(std::string_view code, const Phrase& phrase) {
  const std::optional<Language> language = FindLanguage(code);
  return Say(language ? *language : 0, phrase);
}

std::string GhsJson(const GhsLabel& g, std::optional<Language> texts) {
  const std::string signal = SignalKey(g);
  JsonObject o;
  o.Raw("pictograms", JsonStrings(g.pictograms))
      .Raw("signal", signal.empty() ? "null" : JsonString(In("ja", Phrase(signal))))
      .Raw("signal_en", signal.empty() ? "null" : JsonString(In("en", Phrase(signal))))
      .Raw("hazards", JsonStrings(g.hazards));
  if (texts) o.Raw("hazard_texts", HazardTexts(g, *texts));
  return o.Text();
}

std::string PictogramsJson(const std::vector<std::string>& codes, Language language) {
  std::vector<std::string> out;
  for (const std::string& code : codes) {
    const Phrase name = Phrase::Of("pictogram.", code);
    out.push_back(JsonObject()
                      .String("code", code)
                      .Said("name", language, name)
                      .String("name_ja", In("ja", name))
                      .String("name_en", In("en", name))
                      .Text());
  }
  return JsonArray(out);
}

std::vector<std::string> ClassLines(Language language, int groups, double perGroupMl,
                                    double sparePercent, double askedMl, double finalMl,
                                    int batches, double batchMl) {
  std::vector<std::string> lines;
  if (groups)
    lines.push_back(Say(language, Phrase("sheet.groups")
                                      .With("groups", groups)
                                      .With("per_group", Decimals(perGroupMl, 2))
                                      .With("spare", Decimals(sparePercent, 2))
                                      .With("asked", Decimals(askedMl, 2))
                                      .With("whole", Decimals(finalMl, 2))));
  else if (Decimals(askedMl, 2) != Decimals(finalMl, 2))
    lines.push_back(Say(language, Phrase("sheet.rounded")
                                      .With("asked", Decimals(askedMl, 2))
                                      .With("whole", Decimals(finalMl, 2))));
  if (batches > 1)
    lines.push_back(
        Say(language,
            Phrase("sheet.batches").With("batches", batches).With("batch", Decimals(batchMl, 2))));
  return lines;
}

// A phrase as its code and figures: {"code":"step.make_up","args":{"volume":"250 ml"}}, a
// phrase argument as a phrase of its own.
std::string PhraseJson(const Phrase& p) {
  JsonObject args;
  for (const Phrase::Arg& a : p.args)
    args.Raw(a.name.c_str(), a.phrase.empty() ? JsonString(a.text) : PhraseJson(a.phrase.front()));
  return JsonObject().String("code", p.key).Raw("args", args.Text()).Text();
}

std::string CardJson(const Card& c) {
  const Request& q = c.request;
  const ReagentData& r = *q.reagent;
  const Recipe& w = c.whole;
  const bool liquid = r.kind == Kind::Liquid;
  const Language l = q.language;
  const char* targetUnit = q.target.unit->symbol.c_str();
  const Phrase name = Phrase::Of("reagent.", r.id);

  JsonObject stock;
  stock.Number("percent", liquid ? std::optional<double>(q.stockPercent) : std::nullopt, 3)
      .Number("purity_percent", liquid ? std::nullopt : std::optional<double>(q.stockPercent), 3)
      .Number("density", w.stockDensity, 4)
      .Number("mol_per_l", w.stockMolPerLitre, 3);

  JsonObject measure;
  measure.Raw("stock_ml", ReadingJson(c.stockByVolume, "ml", l))
      .Raw("stock_g", ReadingJson(liquid ? c.stockByMass : std::nullopt, "g", l))
      .Raw("stock_ml_about", ReadingJson(c.stockVolumeAbout, "ml", l))
      .Raw("solid_g", ReadingJson(liquid ? std::nullopt : c.stockByMass, "g", l))
      .Raw("water_g", ReadingJson(c.waterByMass, "g", l))
      .Said("vessel", l, c.vessel);

  JsonObject label =
      LabelJson(l, name, r.formula, LabelConcentration(c), c.madeGhs, c.madeGekibutsu);
  // A standard solution's strength from the mass weighed, and its factor (--weighed).
  label
      .Raw("standard",
           c.factor ? JsonString(Strength(*c.weighedStrength, *q.target.unit, 4)) : "null")
      .Number("factor", c.factor, 3);

  JsonObject o;
  o.String("reagent", r.id)
      .String("name_ja", In("ja", name))
      .String("name_en", In("en", name))
      .String("formula", r.formula)
      .Number("molar_mass", r.molarMass, 3)
      .String("kind", liquid ? "liquid" : "solid")
      .String("lang", LanguageCodes()[static_cast<std::size_t>(l)])
      .String("method", c.plan.route == Route::ByMass || c.plan.route == Route::ByMassForMol
                            ? "mass"
                            : "volume")
      .String("route", RouteCode(c.plan.route))
      .Raw("target", JsonObject()
                         .Number("value", q.target.value, 6)
                         .String("unit", targetUnit)
                         .String("text", q.targetText)
                         .Text())
      .Raw("stock", stock.Text());
  ClassJson(o, q.groups, q.volumeMl, q.sparePercent, c.askedMl, w.finalMl, c.batches, c.batchMl);
  o.Number("stock_ml", w.stockMl, 2)
      .Number("stock_g", liquid ? std::optional<double>(w.stockG) : std::nullopt, 2)
      .Number("solid_g", liquid ? std::nullopt : std::optional<double>(w.stockG), 3);
  o.Number("water_ml", w.waterMl, 2).Number("water_g", w.waterG, 2);
  const auto& units = TheTable().units;
  for (std::size_t i = 0; i < units.size(); ++i)
    o.Number(units[i].json.c_str(), w.strengths[i], units[i].decimals);
  o.Number("density", w.density, 4)
      .Raw("batch", AmountsJson(c.batch, 1))
      .Raw("per_group", q.groups ? AmountsJson(w, q.volumeMl / w.finalMl) : "null")
      .Raw("measure", measure.Text())
      .Raw("as_measured", JsonObject()
                              .Number("value", c.asMeasured, 4)
                              .String("unit", targetUnit)
                              .Number("error_percent", c.asMeasuredErrorPercent, 2)
                              .Number("percent", c.plan.asMeasuredPercent, 4)
                              .Number("mol_per_l", c.plan.asMeasuredMolPerLitre, 4)
                              .Number("precision_percent", c.plan.precisionPercent, 2)
                              .Number("uncertainty_percent", c.plan.uncertaintyPercent, 2)
                              .Number("factor", c.plan.factor, 4)
                              .Text())
      .Number("temperature_rise_k", c.plan.temperatureRiseK, 1)
      .Number("intermediate", c.plan.intermediate, 4)
      .Raw("actions", ActionsJson(c))
      .Raw("labels", LabelsJson(c))
      .Raw("date", q.year ? JsonString(DateText(q)) : "null")
      .Raw("bottle", JsonObject()
                         .Number("size", r.Stock().size, 0)
                         .String("unit", liquid ? "ml" : "g")
                         .Number("share_percent", c.bottleSharePercent, 1)
                         .Text())
      .Raw("gekibutsu", GekibutsuJson(c))
      .Raw("ghs", GhsJson(c.madeGhs, l))
      .Raw("stock_ghs", GhsJson(c.stockGhs, l))
      .Raw("label", label.Text());
  StepsJson(o, c.steps, l);
  o.Raw("sheet", Sheet(c).Json());
  // The bottle's form and what is weighed, and the card's notes (card_notes.cpp).
  std::vector<std::string> notes;
  for (const Phrase& note : Notes(c)) notes.push_back(Say(l, note));
  const Bottle& b = r.Stock();
  o.Raw("form", JsonObject()
                    .String("id", b.id)
                    .String("formula", b.formula.empty() ? r.formula : b.formula)
                    .Number("molar_mass", b.molarMass ? *b.molarMass : r.molarMass, 3)
                    .Text())
      .Bool("density_estimated", r.densities.empty())
      .Raw("from", q.fromText ? JsonString(*q.fromText) : "null")
      .Number("mass_g", q.massG, 2)
      .Raw("weighed", q.weighedG ? JsonObject()
                                       .Number("g", q.weighedG, 3)
                                       .Number("value", c.weighedStrength, 6)
                                       .String("unit", targetUnit)
                                       .Number("factor", c.factor, 4)
                                       .Text()
                                 : "null")
      .Raw("notes", JsonStrings(notes));
  return o.Text();
}

}  // namespace preparation
