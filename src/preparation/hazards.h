// What a solution's strength makes it under the law and under GHS: a deleterious substance
// (gekibutsu) or not, and the pictograms and signal word its concentration carries, from the limits
// in the table.
#pragma once

#include <string>
#include <vector>

#include "preparation/phrase.h"
#include "preparation/table.h"

namespace preparation {

// True when a preparation at `percent` is a deleterious substance (above the designation
// order's limit, the table's gekibutsu row).
bool IsGekibutsu(const ReagentData& reagent, double percent);

struct GhsLabel {
  std::vector<std::string> pictograms;  // in rising number, no repeats: "GHS02", "GHS05" ...
  bool danger = false;               // signal.danger; else signal.warning when any hazard applies
  std::vector<std::string> hazards;  // the classes that apply, as the table words them
  bool Any() const { return !hazards.empty(); }
};

// The hazards that apply at `percent`. A GHS07 that comes only from skin or eye irritation
// is left off where GHS05 applies, as the precedence rules of GHS labels ask.
GhsLabel GhsAt(const ReagentData& reagent, double percent);

// The signal word's message key: "signal.danger", "signal.warning", or "" (no hazard).
std::string SignalKey(const GhsLabel& label);

// A hazard as the table gives it ("Skin Irrit. 2 H315, Eye Irrit. 2 H319") as the card words
// it: one phrase a statement, its class and category named by the H code's catalogue rows
// (hazard.line: class, category, statement, code), so that no card shows the table's Latin
// abbreviations. The category is the table's, as the JIS and GHS classes number them alike.
std::vector<Phrase> HazardPhrases(const std::string& hazard);

}  // namespace preparation
