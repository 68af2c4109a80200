// What glassware and balances can measure, from the table's glass and balance rows: a
// volume to the graduation of the smallest vessel that holds it, a mass to the reading of
// the balance for its size.
#pragma once

#include <optional>
#include <string>

#include "preparation/phrase.h"
#include "preparation/table.h"

namespace preparation {

struct Reading {
  double value;  // rounded to `step`
  double step;   // ml or g
  Phrase tool;   // tool.cylinder {size: "100 ml"}, as the catalogue words it
};

// `ml` to the nearest graduation of the smallest pipette or cylinder that holds it (beyond
// the largest: its graduation, filled more than once).
Reading MeasureVolume(const Table& table, double ml);

// `g` to the nearest reading of the balance for that mass.
Reading MeasureMass(const Table& table, double g);

// `ml` rounded up to the graduation of the smallest vessel that holds it: an amount to make
// that a cylinder can measure and that is never less than asked.
double RoundUpVolume(const Table& table, double ml);

// Where `ml` is made up to the mark: the volumetric flask of exactly that size, else the
// smallest measuring cylinder that holds it (the largest, for more).
Phrase MakeUpVessel(const Table& table, double ml);

// `ml` rounded up to a mark of the vessel MakeUpVessel* names for it (a flask's own size
// stays), so that the volume made up to the mark is one the vessel shows.
double RoundUpToMakeUpMark(const Table& table, double ml);

// The volumetric flask of exactly `ml`, if the table has one.
std::optional<double> FlaskOf(const Table& table, double ml);

// The number of decimals a step shows (0.05 -> 2, 1 -> 0).
int StepDecimals(double step);

}  // namespace preparation
