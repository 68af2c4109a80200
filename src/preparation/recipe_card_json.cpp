// The recipe card as one JSON object: the card's fields where they mean the same (groups,
// volumes, ghs, label, steps, sheet, so the page lays it out as a card), and the recipe's
// own: its parts, each ingredient's hazards, the waste, how it keeps, and the labels.

#include "preparation/card_json_parts.h"
#include "preparation/decimal.h"
#include "preparation/json_text.h"
#include "preparation/recipe_card.h"
#include "preparation/recipe_mixture.h"

namespace preparation {
namespace {

// These strings are what the page receives for a part's unit, so renaming one changes the JSON.
// The empty return is reached only by a value outside the enum.
const char* UnitName(PartUnit u) {
  switch (u) {
    case PartUnit::Grams:
      return "g";
    case PartUnit::Ml:
      return "ml";
    case PartUnit::AboutMl:
      return "about_ml";
    case PartUnit::ToMark:
      return "to_mark";
    case PartUnit::Drops:
      return "drops";
  }
  return "";
}

// Padding keeps the fixed width that ReadDate also expects: 7 March 2025 gives "2025-03-07". The
// year is cast to unsigned, so it must not be negative.
std::string IsoDate(std::chrono::year_month_day d) {
  return Padded(static_cast<unsigned>(static_cast<int>(d.year())), 4) + "-" +
         Padded(static_cast<unsigned>(d.month()), 2) + "-" +
         Padded(static_cast<unsigned>(d.day()), 2);
}

// Builds the JSON from a finished card, which it borrows and does not change; the card must
// outlive it. Json writes the whole object and nests Labels and Sheet in it, while
// RecipeLabelsJson uses Labels alone, so both give the same labels.
class RecipeJson {
 public:
  explicit RecipeJson(const RecipeCard& card)
      : c_(card),
        r_(*card.request.recipe),
        l_(card.request.language),
        name_(Phrase::Of("recipe.", r_.id)),
        strength_(RecipeStrength(card)) {}

  std::string Json() const {
    const RecipeRequest& q = c_.request;
    const Phrase& name = name_;
    std::vector<std::string> ingredients;
    for (const IngredientHazards& i : c_.ingredients)
      ingredients.push_back(JsonObject()
                                .String("id", i.ingredient->id)
                                .Said("name", l_, Name(*i.ingredient))
                                .Bool("gekibutsu", i.gekibutsu)
                                .Raw("ghs", GhsJson(i.ghs, std::nullopt))
                                .Text());
    JsonObject o;
    // The recipe's id goes out under "reagent" as well, and the formula is sent empty, so that a
    // reader of a reagent's card finds the fields it looks for.
    o.String("recipe", r_.id)
        .String("reagent", r_.id)
        .String("name_ja", In("ja", name))
        .String("name_en", In("en", name))
        .String("formula", "")
        .String("kind", "recipe")
        .String("lang", LanguageCodes()[static_cast<std::size_t>(l_)])
        .Raw("strength", JsonObject()
                             .Number("percent", c_.strengthPercent, 4)
                             .Bool("saturated", r_.saturatedWith != nullptr)
                             .Said("text", l_, strength_)
                             .Text());
    ClassJson(o, q.groups, q.volumeMl, q.sparePercent, c_.askedMl, c_.finalMl, c_.batches,
              c_.batchMl);
    // The solution made is marked false for gekibutsu in each recipe card; only the stock flag
    // depends on the ingredients. The date here is in ISO form or null, while the labels carry it
    // in words.
    o.Raw("parts", Parts())
        .Raw("ghs", GhsJson(c_.madeGhs, std::nullopt))
        .Raw("ingredients", JsonArray(ingredients))
        .Raw("gekibutsu", JsonObject().Bool("made", false).Bool("stock", c_.anyGekibutsu).Text())
        .String("waste", WasteStep(r_.waste))
        .Raw("keeps", Keeps())
        .String("source", r_.source)
        .Raw("date", q.date ? JsonString(IsoDate(*q.date)) : "null")
        .Raw("label", LabelJson(l_, name, "", strength_, c_.madeGhs, false).Text())
        .Raw("labels", Labels());
    StepsJson(o, c_.steps, l_);
    o.Raw("sheet", Sheet());
    return o.Text();
  }

  // The labels as the page prints them (as many as bottles: the groups and one more).
  std::string Labels() const {
    const RecipeRequest& q = c_.request;
    JsonObject o;
    // Eight groups give nine labels, one for each group's bottle and one more; without groups
    // there is one.
    o.Number("count", q.groups ? q.groups + 1 : 1, 0)
        .Said("name", l_, name_)
        .String("formula", "")
        .Raw("formula_runs", "[]")
        .Said("strength", l_, strength_);
    // With no hazard to show, the signal word's field is left out altogether.
    if (c_.madeGhs.Any()) o.Said("signal_word", l_, Phrase(SignalKey(c_.madeGhs)));
    // The date is worded in the card's language. Without one, as in the page's module when no date
    // was sent, the text is empty.
    o.Raw("pictograms", LabelPictogramsJson(c_.madeGhs.pictograms, l_))
        .String("date", q.date ? Say(l_, DatePhrase(*q.date)) : "")
        .Said("date_caption", l_, "recipe.label.date")
        .Said("maker_caption", l_, "recipe.label.maker");
    // KeepsPhrase may be asked for only when the recipe keeps, as only then is there a sentence
    // for it. Here the field is dropped otherwise, whereas Json sends null.
    if (r_.keeps) o.Said("keeps", l_, KeepsPhrase());
    return o.Text();
  }

 private:
  static Phrase Name(const Ingredient& i) { return Phrase::Of("recipe.ingredient.", i.id); }

  // How the recipe keeps; a recipe that keeps has its sentence.
  Phrase KeepsPhrase() const { return Phrase::Of("recipe.keeps.", r_.id); }

  std::string Keeps() const { return r_.keeps ? JsonString(Say(l_, KeepsPhrase())) : "null"; }

  // Lists the parts of one batch in the recipe's order, the amounts as numbers beside the worded
  // name and tool.
  std::string Parts() const {
    std::vector<std::string> parts;
    for (const ScaledPart& s : c_.parts) {
      JsonObject p;
      // Water to the mark has no measured amount, so the batch volume serves as its exact figure
      // and the make-up vessel as its tool. Value and step come only from a reading, so
      // approximate volumes and drops have neither, and no tool.
      p.String("ingredient", s.part->ingredient->id)
          .Said("name", l_, Name(*s.part->ingredient))
          .String("unit", UnitName(s.part->unit))
          .Number("exact",
                  s.part->unit == PartUnit::ToMark ? std::optional<double>(c_.batchMl) : s.exact, 3)
          .Number("value", s.reading ? std::optional<double>(s.reading->value) : std::nullopt, 3)
          .Number("step", s.reading ? std::optional<double>(s.reading->step) : std::nullopt, 3)
          .Raw("tool", s.reading                          ? JsonString(Say(l_, s.reading->tool))
                       : s.part->unit == PartUnit::ToMark ? JsonString(Say(l_, c_.vessel))
                                                          : "null")
          .String("source", s.part->source);
      parts.push_back(p.Text());
    }
    return JsonArray(parts);
  }

  std::string Figure(const Phrase& name, const std::string& value,
                     const std::string& detail) const {
    return SheetFigureJson(l_, name, value, detail);
  }

  std::string Hazards(const char* of, const Phrase& heading, const GhsLabel& g, bool gekibutsu,
                      const char* line) const {
    // A label without a signal word gives an empty key here, which is replaced below by the phrase
    // that says there is none.
    const std::string signal = SignalKey(g);
    return JsonObject()
        .String("of", of)
        .Said("heading", l_, heading)
        .Said("signal", l_, Phrase(signal.empty() ? "sheet.no_signal" : signal))
        .Bool("gekibutsu", gekibutsu)
        .Said("gekibutsu_line", l_, line)
        .Raw("hazards", JsonStrings(g.hazards))
        .Raw("pictograms", PictogramsJson(g.pictograms, l_))
        .Text();
  }

  // The page's card, worded: the figures of one batch, the strength, how it keeps and its
  // waste, the hazards of the solution and of each ingredient.
  std::string Sheet() const {
    // The sheet repeats much of the card as finished text in the card's language, so the page can
    // lay it out without wording or rounding anything itself.
    const RecipeRequest& q = c_.request;
    const std::vector<std::string> lines = ClassLines(
        l_, q.groups, q.volumeMl, q.sparePercent, c_.askedMl, c_.finalMl, c_.batches, c_.batchMl);
    std::vector<std::string> figures;
    for (const ScaledPart& s : c_.parts) {
      const Phrase name = Name(*s.part->ingredient);
      switch (s.part->unit) {
        case PartUnit::Grams:
        case PartUnit::Ml: {
          // The main figure is the reading, with as many decimals as the tool's step calls for;
          // the detail under it gets the tool and the exact amount before rounding. Both are set
          // for these two units by MakeRecipeCard.
          const bool grams = s.part->unit == PartUnit::Grams;
          const std::string unit = grams ? " g" : " ml";
          figures.push_back(Figure(name,
                                   Fixed(s.reading->value, StepDecimals(s.reading->step)) + unit,
                                   ToolDetail(l_, s.reading->tool, *s.exact, 3)));
          break;
        }
        case PartUnit::AboutMl:
          // No decimals are needed, as MakeRecipeCard has already rounded this amount to the
          // nearest 10 ml.
          figures.push_back(Figure(
              name,
              Say(l_, Phrase("recipe.sheet.about").With("amount", Decimals(*s.exact, 0) + " ml")),
              ""));
          break;
        case PartUnit::ToMark:
          // This figure is headed by its own phrase and not by the ingredient's name, and it gives
          // the volume to fill up to, not the water added.
          figures.push_back(Figure(Phrase("sheet.figure.water_to_mark"),
                                   Decimals(c_.batchMl, 2) + " ml", Say(l_, c_.vessel)));
          break;
        case PartUnit::Drops:
          figures.push_back(Figure(name, Say(l_, Phrase("recipe.sheet.drops")), ""));
          break;
      }
    }
    const auto row = [&](const char* key, const std::string& value) {
      return SheetRowJson(l_, Phrase(key), value);
    };
    std::vector<std::string> rows;
    rows.push_back(row("recipe.sheet.strength", Say(l_, strength_)));
    if (r_.keeps) rows.push_back(row("recipe.sheet.keeps", Say(l_, KeepsPhrase())));
    // Takes the last step as the waste text, which holds because RecipeSteps::Write ends with it.
    // A step added after that one would show up in this row.
    rows.push_back(row("recipe.sheet.waste", Say(l_, c_.steps.back())));
    rows.push_back(row("recipe.sheet.source", r_.source));
    std::vector<std::string> hazards;
    // The solution made comes first, then each ingredient in the card's order. The "made" and
    // "stock" marks tell the two kinds apart.
    hazards.push_back(Hazards("made", Phrase("sheet.hazards.made"), c_.madeGhs, false,
                              "sheet.not_gekibutsu.made"));
    for (const IngredientHazards& i : c_.ingredients)
      hazards.push_back(Hazards(
          "stock", Phrase("recipe.sheet.hazards.ingredient").With("name", Name(*i.ingredient)),
          i.ghs, i.gekibutsu,
          i.gekibutsu ? "sheet.gekibutsu.stock.solid" : "sheet.not_gekibutsu.stock.solid"));
    JsonObject o;
    o.Said("title", l_, Phrase("sheet.title").With("name", name_).With("target", strength_))
        .Raw("lines", JsonStrings(lines))
        .Raw("figures", JsonArray(figures))
        .Said("made", l_, "sheet.made")
        .Raw("rows", JsonArray(rows))
        .Said("steps", l_, "sheet.steps")
        .Raw("hazards", JsonArray(hazards))
        .SaidOrNull("note", c_.anyGekibutsu, l_, "sheet.gekibutsu_note");
    // Adds the sheet's closing fields to the same object, so it has to run before the text is
    // taken.
    SheetTailJson(o, l_);
    return o.Text();
  }

  // Members are set up in this order, whatever order the constructor lists them in: the recipe
  // must come before the name, which is built from its id.
  const RecipeCard& c_;
  const RecipeData& r_;
  Language l_;
  Phrase name_, strength_;
};

}  // namespace

// The temporary lives until the string has been returned, so borrowing the caller's card is enough
// and no copy is made.
std::string RecipeCardJson(const RecipeCard& card) { return RecipeJson(card).Json(); }

std::string RecipeLabelsJson(const RecipeCard& card) { return RecipeJson(card).Labels(); }

}  // namespace preparation
