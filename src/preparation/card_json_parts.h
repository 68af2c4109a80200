// The parts of the card's JSON that come from the planner (its actions, the labels object,
// the label contract with the page, and the summary bar's text), and the phrases' codes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "preparation/card_model.h"
#include "preparation/json_text.h"

namespace preparation {

std::string ActionsJson(const Card& card);
std::string LabelsJson(const Card& card);
std::string SummaryText(const Card& card);
// A phrase as its code and figures, {"code":…,"args":{…}}: the codes beside the words, for
// the card's and the recipe card's steps alike.
std::string PhraseJson(const Phrase& p);

// What the card's and the recipe card's JSON write alike.
// A word in a named language ("ja", "en": the JSON's fixed fields), else the first's.
std::string In(std::string_view code, const Phrase& phrase);
// The label's GHS: pictograms, signal words in both languages, hazard codes, and with
// `texts` the hazard sentences in that language.
std::string GhsJson(const GhsLabel& g, std::optional<Language> texts);
// The labels' pictograms: each code with its caption in the card's language.
std::string LabelPictogramsJson(const std::vector<std::string>& codes, Language language);
// The sheet's pictograms: each code with its name in the card's language and in both.
std::string PictogramsJson(const std::vector<std::string>& codes, Language language);
// A figure's detail on the sheet: the tool that measures it, then the exact figure.
std::string ToolDetail(Language language, const Phrase& tool, double exact, int decimals);
// The fields of the class's amount: groups, per_group_ml, spare_percent, asked_ml, final_ml,
// batches, batch_ml (no groups: null and no figure per group).
void ClassJson(JsonObject& o, int groups, double perGroupMl, double sparePercent, double askedMl,
               double finalMl, int batches, double batchMl);
// The steps as sentences ("steps") and as codes with their figures ("step_codes").
void StepsJson(JsonObject& o, const std::vector<Phrase>& steps, Language language);
// The label's fields before its own: name, formula, concentration, pictograms, signal (in
// Japanese, the label's language), gekibutsu and its mark.
JsonObject LabelJson(Language language, const Phrase& name, const std::string& formula,
                     const Phrase& concentration, const GhsLabel& ghs, bool gekibutsu);
// A row of the sheet's table, {"name","value"}, and a measured figure, {"name","value",
// "detail"}: the name said in the card's language.
std::string SheetRowJson(Language language, const Phrase& name, const std::string& value);
std::string SheetFigureJson(Language language, const Phrase& name, const std::string& value,
                            const std::string& detail);
// The sheet's last texts: the date and the label's lines, "{date}" left for the page.
void SheetTailJson(JsonObject& o, Language language);
// The sheet's lines on the class's amount: the groups and their spare, or the whole rounded
// up, and the batches.
std::vector<std::string> ClassLines(Language language, int groups, double perGroupMl,
                                    double sparePercent, double askedMl, double finalMl,
                                    int batches, double batchMl);

}  // namespace preparation
