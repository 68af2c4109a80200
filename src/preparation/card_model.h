// The card between its computation and its views (text, JSON, the page's sheet): figures and
// phrases, no sentence. Every view words it through the catalogues (catalogue.h).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "preparation/catalogue.h"
#include "preparation/hazards.h"
#include "preparation/measure.h"
#include "preparation/plan.h"
#include "preparation/recipe.h"
#include "preparation/table.h"

namespace preparation {

// What `laborion prepare` was asked, read from its words.
struct Request {
  // The reagent with the bottle the card uses as its stock (Stock()): the table's own row,
  // or `held`, a copy of it with another bottle first (--form).
  const ReagentData* reagent = nullptr;
  std::shared_ptr<const ReagentData> held;
  Target target{};
  std::string targetText;   // as it will be shown: "1 mol/L", "2.5 %"
  double volumeMl = 0;      // per group when groups > 0
  double stockPercent = 0;  // the bottle's % or the solid's purity
  int groups = 0;           // 0: no class, just volumeMl
  double sparePercent = 0;
  Language language = 0;
  bool json = false;
  // The labels' date made (--date YYYY-MM-DD, today by default).
  int year = 0, month = 0, day = 0;
  // --mass: the solution's mass asked (per group), which volumeMl then holds at its density.
  std::optional<double> massG;
  // --weighed: the grams of the solid really weighed (one batch), for a standard solution.
  std::optional<double> weighedG;
  // --from: the strength of the lab stock the card dilutes, as given.
  std::optional<std::string> fromText;
};

struct Card {
  Request request;
  double askedMl;  // groups x volume x (1 + spare), or the volume
  Recipe whole;    // for the whole amount (final_ml)
  int batches;     // made in this many equal batches, none above the largest cylinder
  double batchMl;
  Recipe batch;
  // What is measured for one batch:
  std::optional<Reading> stockByVolume;     // liquid stock to the mark
  std::optional<Reading> stockByMass;       // liquid stock by mass, or the solid
  std::optional<Reading> stockVolumeAbout;  // by mass: the stock's volume, for a cylinder
  std::optional<Reading> waterByMass;
  Phrase vessel;  // where the batch is made up to the mark, or the beaker
  // The strength that the rounded readings make, in the target's unit, and its difference
  // from the target in % of it: what the rounding costs.
  double asMeasured;
  double asMeasuredErrorPercent;
  double bottleSharePercent;
  bool stockGekibutsu, madeGekibutsu;
  GhsLabel stockGhs, madeGhs;
  // The method: what the planner was given and its ordered actions, readings and figures.
  PlanInput planInput;
  Plan plan;
  // With --weighed: the strength that mass makes, in the target's unit, and its factor
  // (made / target).
  std::optional<double> weighedStrength, factor;
  // The steps in the order of the work, each an action's message and its figures.
  std::vector<Phrase> steps;
};

// The planner's input for a request: the reagent's row and data, the bottle, the shelf's
// glassware and the whole amount to make.
PlanInput PlanInputFor(const Request& request, double wholeMl);

// The label's strength with its factor where the readings differ by more than 0.1 %.
Phrase LabelStrength(const Card& card);

// An action's tool and vessel, sized: tool.volumetric_pipette or tool.flask with its size.
Phrase ToolOf(const Action& action);
Phrase VesselOf(const Action& action);

// Why a solution at or below the gekibutsu limit is treated as gekibutsu: the bottle's range, what
// its strongest bottle makes and the strongest target that stays below it.
Phrase GekibutsuWhy(const Card& card);

// The hazards of a label as the card words them, one phrase a statement.
std::vector<Phrase> HazardLines(const GhsLabel& label);

// The text card's hazard line: gekibutsu or not, and the GHS pictograms with their signal word.
Phrase HazardLine(bool gekibutsu, const GhsLabel& label);

// The text card's lines on the amount (the class's share or the volume to the mark, and the
// batches), for the card and the recipe card alike. `groups` 0: no class.
std::vector<Phrase> AmountLines(int groups, double perGroupMl, double sparePercent, double askedMl,
                                double finalMl, int batches, double batchMl);

// The language the words ask for (--lang; the first catalogue's when none or unknown): the
// language of a refusal, too.
Language AskedLanguage(const std::vector<std::string>& args);

// Reads the words of `laborion prepare`.
std::variant<Request, Refusal> ParseArguments(const std::vector<std::string>& args);

// The whole card for a request.
std::variant<Card, Refusal> MakeCard(const Request& request);

std::vector<Phrase> Steps(const Card& card);

// The notes on the reagent and its bottle (card_notes.cpp): a hydrate's weighed form, an
// estimated density, a standard's strength from the mass weighed.
std::vector<Phrase> Notes(const Card& card);

// The strength a bottle label and the card's label line give: the target as asked, then the
// unit its row names beside it, "1 mol/L（3.59 %）" or "2.5 %（0.259 mol/L）".
Phrase LabelConcentration(const Card& card);

// The views: JSON (with the page's sheet) and the terminal's text.
std::string CardJson(const Card& card);
std::string CardText(const Card& card);

// A refusal worded for the asker: the field as the command line's option or the page's
// label, and the page's own message where the catalogue has one (KEY.form).
std::string Worded(const Refusal& refusal, Language language, bool forThePage);

// "+0.25 %", "-1.20 %": the error as the card shows it (a sign for 0 and above).
std::string SignedPercent(double percent);

}  // namespace preparation
