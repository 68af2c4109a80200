// The reagent table of the preparation card: the solutes, the bottles they come in, densities,
// handling flags, the 劇物 limits and the GHS concentration limits, the units a strength is
// given in, and the glassware, each with the key of its source. The data live in reagents.tsv
// beside this file (the names in the catalogues, messages/*.tsv); the build writes them as
// constant arrays of these very structs, so the program builds nothing at run time: its texts
// are views and its lists spans of constant rows.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>

#include "preparation/table_text.h"

namespace preparation {

// A list of rows: a view of the compiled-in table's arrays, or of what a table read from
// text holds (Held), compared row by row.
template <typename T>
struct List : std::span<const T> {
  using std::span<const T>::span;
  constexpr List() = default;
  bool operator==(const List& other) const {
    return std::equal(this->begin(), this->end(), other.begin(), other.end());
  }
};

// The storage that a table read from text views, kept alive by every copy of it; none for the
// compiled-in table. Not part of what a table says, so never compared.
struct Held {
  std::shared_ptr<const void> storage;
  bool operator==(const Held&) const { return true; }
};

enum class Kind {
  Liquid,  // a stock solution, diluted with water
  Solid,   // weighed and dissolved in water
};

enum class Method {
  ByMass,    // stock (or solid) and water weighed together
  ToVolume,  // the stock measured, then water to the mark
};

// How a unit's value follows from the mass % w and the density ρ (g/ml) at w.
enum class UnitKind {
  Mass,           // w·scale
  MassPerVolume,  // w·ρ·scale
  Amount,         // w·ρ·scale / M
  Equivalent,     // w·ρ·scale / M · equivalents (none without them)
};

enum class UnitUse {
  Target,     // --target may be given in it; shown on the card
  Shown,      // shown on the card
  Reference,  // shown for reference only (text.normality, unit.normality)
};

struct Unit {
  TableText id;               // the catalogues' key: unit.ID
  TableText symbol;           // as the card writes it after a figure: "mol/L"
  List<TableText> spellings;  // as --target may write it
  UnitKind kind;
  double scale;
  int decimals;  // in the JSON
  Method method;
  UnitUse use;
  TableText other;  // the unit a label gives beside this one
  TableText json;   // the card's JSON field
  TableText source;
  bool operator==(const Unit&) const = default;
};

// Density at 20 °C of the solution at percent() (mass %), density() in g/ml. Both are held
// in ten-thousandths, as the table gives them (at most four decimals): n / 10^4 is the very
// double the decimal reads as, in half the room of a double, and the hundreds of rows
// compiled in are the larger part of the table.
struct DensityRow {
  static constexpr double kScale = 1e4;
  std::uint32_t percentScaled;
  std::uint32_t densityScaled;
  TableText source;
  double percent() const { return percentScaled / kScale; }
  double density() const { return densityScaled / kScale; }
  bool operator==(const DensityRow&) const = default;
};

// One GHS hazard that a solution carries from `from` % (exclusive when `fromExclusive`) up
// to, not including, `below` % (none: no upper end).
struct HazardRow {
  double from;
  bool fromExclusive;
  std::optional<double> below;
  TableText hazard;     // class, category and H statement, e.g. "Skin Corr. 1B H314"
  TableText pictogram;  // GHS01 ... GHS09
  bool danger;          // signal.danger; else signal.warning
  TableText source;
  bool operator==(const HazardRow&) const = default;
};

// A handling flag (heats, fumes, moisture ...; the list is in reagents.tsv) and its source.
struct Flag {
  TableText flag;
  TableText source;
  bool operator==(const Flag&) const = default;
};

// One bottle a reagent comes in. `id` is what --form names ("solution", "anhydrous",
// "decahydrate"); `form` is solution (a liquid stock), anhydrous or hydrate (a solid), with
// what is weighed where that is not the solute itself (a hydrate's formula and molar mass).
// Its strength: a solution's % of the solute, a solid's label purity in % of the weighed form.
struct Bottle {
  TableText id;
  TableText form;
  TableText formula;                // "" : the solute itself
  std::optional<double> molarMass;  // none: the solute's
  double strength;
  List<double> presets;
  double size;  // ml for a solution, g for a solid
  TableText source;
  // 劇物 as this bottle's substance, where it differs from the reagent's (none: as the reagent).
  std::optional<bool> gekibutsu;
  TableText gekibutsuSource;
  bool operator==(const Bottle&) const = default;
};

// The waste a solution of the reagent goes to (the steps' last line, a lesson's waste plan).
enum class Waste {
  Ordinary,    // diluted, to the drain
  Acid,        // neutralised, kept apart from alkali waste
  Alkali,      // neutralised, kept apart from acid waste
  HeavyMetal,  // collected for the contractor, never down the drain
};

// The kind a table's word names (ordinary, acid, alkali, heavy_metal), or none.
std::optional<Waste> WasteNamed(std::string_view word);

// The steps' word for the waste's line and the JSON's: heavy_metal (collected), neutralise
// (acid and alkali, kept apart), school (the school's rules).
const char* WasteStep(Waste waste);

struct ReagentData {
  TableText id;       // the catalogues' key: reagent.ID
  TableText formula;  // the solute's: % and mol/L refer to it
  double molarMass;   // g/mol, the solute's
  Kind kind;          // the stock bottle's: a solution is a liquid, anything else a solid
  std::optional<int> equivalents;  // for the normality; none where none is given
  TableText source;
  // The bottles, the first the usual one. A card's request holds its reagent with the
  // bottle it uses first (RequestedBottle), so every view reads Stock().
  List<Bottle> bottles;
  List<DensityRow> densities;  // rising percent; none: water's density, as an estimate
  // The saturated solution at 20 °C, mass % of the solute; none: not limiting here.
  std::optional<double> solubility;
  TableText solubilitySource;
  // 劇物: the substance itself (the solid or neat reagent on the shelf), and preparations
  // above a limit (none: its solutions never are).
  bool gekibutsuSubstance = false;
  TableText gekibutsuSubstanceSource;
  std::optional<double> gekibutsuAbove;  // 劇物 above this %; none: never
  TableText gekibutsuSource;
  List<HazardRow> hazards;
  List<Flag> handling;
  Waste waste = Waste::Ordinary;
  TableText wasteSource;
  // A handling flag, or the waste's kind as the steps ask for it ("acid", "base",
  // "heavy_metal").
  bool Handles(std::string_view flag) const;
  const Bottle& Stock() const { return bottles.front(); }
  // The bottle with this --form id, or nullptr.
  const Bottle* FindBottle(std::string_view id) const;
  // Grams of the weighed form that carry one gram of solute (1 but for a hydrate).
  double WeighedPerSolute() const { return Stock().molarMass ? *Stock().molarMass / molarMass : 1; }
  // Whether the stock bottle, at `percent` (its strength or purity), is 劇物.
  bool StockIsGekibutsu(double percent) const;
  bool operator==(const ReagentData&) const = default;
};

// A measuring vessel: it measures volumes up to `capacity` ml to `step` ml.
struct Glass {
  TableText kind;  // "pipette" or "cylinder": the catalogues' key tool.KIND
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

struct Alias {
  TableText name;
  TableText id;
  bool operator==(const Alias&) const = default;
};

struct Table {
  List<ReagentData> reagents;  // in the order of the file
  List<Unit> units;            // in the order of the file
  List<Alias> aliases;
  // The keys of the source rows. Their texts are for the file's readers: no card shows them,
  // so the program does not carry them. In rising order.
  List<TableText> sources;
  List<Glass> glass;    // rising capacity
  List<double> flasks;  // volumetric flask sizes, ml
  List<Balance> balances;
  Held held;
  bool HasSource(std::string_view key) const {
    return std::binary_search(sources.begin(), sources.end(), key);
  }
  bool operator==(const Table&) const = default;
};

// A fault in the table's text, with its line number.
class TableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a table in the format of reagents.tsv. Throws TableError for a malformed line, an
// unknown record, flag or source key, densities out of order, or a reagent without its rows.
// The table holds copies of the texts it views.
Table ParseTable(std::string_view text);

// The compiled-in table (reagents.tsv as the build read it): constant data, written by
// make_reagent_table.
const Table& TheTable();

// The reagent with this id or alias, or nullptr.
const ReagentData* FindReagent(std::string_view id);

// `reagent` with `bottle` as its stock (first), its kind that bottle's: what a request for
// another bottle, or for a solution already made, works from. It holds copies of the rows it
// changes (the bottles, the handling flags without `dropped`), so `bottle` may be a local.
std::shared_ptr<const ReagentData> WithStock(const ReagentData& reagent, const Bottle& bottle,
                                             std::string_view dropped = {});

// The unit with this id, or nullptr.
const Unit* FindUnit(std::string_view id);

}  // namespace preparation
