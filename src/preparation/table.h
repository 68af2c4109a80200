// The reagent table of the preparation card: names, molar masses, bottles, densities, the
// 劇物 limits and the GHS concentration limits, each with the key of its source. The data
// live in reagents.tsv beside this file; the build writes them as arrays (table_data.h),
// read into a Table at the first use.
#pragma once

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace preparation {

enum class Kind {
  Liquid,  // a stock solution, diluted with water
  Solid,   // weighed and dissolved in water
};

// Density at 20 °C of the solution at `percent` (mass %), in g/ml.
struct DensityRow {
  double percent;
  double density;
  std::string source;
  bool operator==(const DensityRow&) const = default;
};

// One GHS hazard that a solution carries from `from` % (exclusive when `fromExclusive`) up
// to, not including, `below` % (none: no upper end).
struct HazardRow {
  double from;
  bool fromExclusive;
  std::optional<double> below;
  std::string hazard;     // class, category and H statement, e.g. "Skin Corr. 1B H314"
  std::string pictogram;  // GHS01 ... GHS09
  bool danger;            // signal word 危険 (Danger); else 警告 (Warning)
  std::string source;
  bool operator==(const HazardRow&) const = default;
};

struct ReagentData {
  std::string id;  // as `laborion calc` names it
  std::string nameJa, nameEn, formula;
  double molarMass;  // g/mol
  Kind kind;
  std::optional<int> equivalents;  // for the normality; none where none is given
  std::string source;
  // Liquids: the stock's strength in %; solids: the label's purity in %.
  double bottleDefault;
  std::vector<double> bottlePresets;
  double bottleSize;  // ml for liquids, g for solids
  std::string bottleSource;
  std::vector<DensityRow> densities;     // rising percent
  std::optional<double> gekibutsuAbove;  // 劇物 above this %; none: never
  std::string gekibutsuSource;
  std::vector<HazardRow> hazards;
  std::vector<std::string> handling;  // "hood", "cool", "eyes", "acid", "base"
  bool Handles(std::string_view flag) const;
  bool operator==(const ReagentData&) const = default;
};

// A measuring vessel: it measures volumes up to `capacity` ml to `step` ml.
struct Glass {
  std::string kind;  // "pipette" or "cylinder"
  double capacity;
  double step;
  bool operator==(const Glass&) const = default;
};

// A balance: masses under `below` g (none: any mass) are weighed to `step` g.
struct Balance {
  std::optional<double> below;
  double step;
  bool operator==(const Balance&) const = default;
};

struct Table {
  std::vector<ReagentData> reagents;  // in the order of the file
  // The keys of the source rows. Their texts are for the file's readers: no card shows them,
  // so the program does not carry them.
  std::set<std::string> sources;
  std::vector<Glass> glass;    // rising capacity
  std::vector<double> flasks;  // volumetric flask sizes, ml
  std::vector<Balance> balances;
  bool operator==(const Table&) const = default;
};

// A fault in the table's text, with its line number.
class TableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a table in the format of reagents.tsv. Throws TableError for a malformed line, an
// unknown record or source key, densities out of order, or a reagent without its rows.
Table ParseTable(std::string_view text);

// The compiled-in table (reagents.tsv as the build read it), made on first use.
const Table& TheTable();

// The reagent with this id, or nullptr.
const ReagentData* FindReagent(std::string_view id);

}  // namespace preparation
