// The reader of the table's text (reagents.tsv): run at build time by make_reagent_table,
// which writes the table the program compiles in, and by the tests on broken tables.
#include <cmath>
#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "preparation/decimal.h"
#include "preparation/held_rows.h"
#include "preparation/table.h"

namespace preparation {
namespace {

// The pieces of `text` between the `separator`s (a line's tab-separated fields, a field's
// comma-separated list), empty ones kept.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (;;) {
    const std::size_t at = text.find(separator);
    pieces.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return pieces;
    text.remove_prefix(at + 1);
  }
}

// What a table read from text views: its texts, and its lists, each rebuilt into its span
// as it grows. Deques, so that a row's address stays as rows are added.
struct Storage {
  std::set<std::string, std::less<>> texts;
  std::set<std::string, std::less<>> sources;
  std::vector<TableText> sourceList;
  std::deque<std::vector<double>> numbers;
  std::deque<std::vector<TableText>> words;
  struct Rows {
    std::vector<Bottle> bottles;
    std::vector<DensityRow> densities;
    std::vector<HazardRow> hazards;
    std::vector<Flag> handling;
  };
  std::vector<ReagentData> reagents;
  std::deque<Rows> rows;  // the reagents' own, in their order
  std::vector<Unit> units;
  std::vector<Alias> aliases;
  std::vector<Glass> glass;
  std::vector<double> flasks;
  std::vector<Balance> balances;
};

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text), storage_(std::make_shared<Storage>()) {
    table_.held.storage = storage_;
  }

  Table Read() {
    std::size_t start = 0;
    while (start <= text_.size()) {
      std::size_t end = text_.find('\n', start);
      if (end == std::string_view::npos) end = text_.size();
      ++line_;
      std::string_view line = text_.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (!line.empty() && line.front() != '#') Record(Split(line, '\t'));
      start = end + 1;
    }
    Check();
    for (const std::string& key : storage_->sources) storage_->sourceList.emplace_back(key);
    table_.sources = storage_->sourceList;
    return std::move(table_);
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw TableError("reagents table line " + std::to_string(line_) + ": " + what);
  }

  double Number(std::string_view field) const {
    const bool negative = field.starts_with('-');
    const std::optional<double> value = ParseDecimal(negative ? field.substr(1) : field);
    if (!value) Fail("not a number: '" + std::string(field) + "'");
    return negative ? -*value : *value;
  }

  // A density row's figure as DensityRow holds it: ten-thousandths, none below zero.
  std::uint32_t Scaled(std::string_view field) const {
    const double value = Number(field);
    const double scaled = std::round(value * DensityRow::kScale);
    if (!(scaled >= 0 && scaled <= UINT32_MAX) || scaled / DensityRow::kScale != value)
      Fail("a density row's figures are at most four decimals, none negative: '" +
           std::string(field) + "'");
    return static_cast<std::uint32_t>(scaled);
  }

  TableText Source(std::string_view key) const {
    const auto at = storage_->sources.find(key);
    if (at == storage_->sources.end()) Fail("unknown source '" + std::string(key) + "'");
    return TableText(*at);
  }

  TableText Text(std::string_view text) { return TableText(*storage_->texts.emplace(text).first); }

  template <typename T>
  List<T> Kept(std::deque<std::vector<T>>& lists, std::vector<T> items) {
    return lists.emplace_back(std::move(items));
  }

  ReagentData& Reagent(std::string_view id) {
    for (ReagentData& r : storage_->reagents)
      if (r.id == id) return r;
    Fail("unknown reagent '" + std::string(id) + "'");
  }

  Storage::Rows& RowsOf(const ReagentData& r) {
    return storage_->rows[static_cast<std::size_t>(&r - storage_->reagents.data())];
  }

  void Expect(const std::vector<std::string_view>& f, std::size_t count) const {
    if (f.size() != count)
      Fail(std::string(f[0]) + " takes " + std::to_string(count - 1) + " fields, not " +
           std::to_string(f.size() - 1));
  }

  void Record(const std::vector<std::string_view>& f) {
    const std::string_view kind = f[0];
    if (kind == "source") {
      Expect(f, 3);
      storage_->sources.emplace(f[1]);
    } else if (kind == "reagent") {
      Expect(f, 6);
      ReagentData r;
      r.id = Text(f[1]);
      r.formula = Text(f[2]);
      r.molarMass = Number(f[3]);
      if (f[4] != "-") r.equivalents = static_cast<int>(Number(f[4]));
      r.source = Source(f[5]);
      for (const ReagentData& other : storage_->reagents)
        if (other.id == r.id) Fail("reagent '" + std::string(r.id) + "' twice");
      storage_->rows.emplace_back();
      AddRow(storage_->reagents, table_.reagents, r);
    } else if (kind == "bottle") {
      Expect(f, 10);
      ReagentData& r = Reagent(f[1]);
      Bottle b;
      b.id = Text(f[2]);
      if (r.FindBottle(b.id)) Fail("bottle '" + std::string(b.id) + "' twice");
      if (f[3] != "solution" && f[3] != "anhydrous" && f[3] != "hydrate")
        Fail("form is solution, anhydrous or hydrate, not '" + std::string(f[3]) + "'");
      b.form = Text(f[3]);
      if ((f[3] == "hydrate") != (f[4] != "-") || (f[4] == "-") != (f[5] == "-"))
        Fail("a hydrate names its formula and molar mass, another form neither");
      if (f[4] != "-") {
        b.formula = Text(f[4]);
        b.molarMass = Number(f[5]);
        if (!(*b.molarMass > r.molarMass)) Fail("a hydrate weighs more than its solute");
      }
      b.strength = Number(f[6]);
      std::vector<double> presets;
      for (const std::string_view preset : Split(f[7], ',')) presets.push_back(Number(preset));
      b.presets = Kept(storage_->numbers, std::move(presets));
      b.size = Number(f[8]);
      b.source = Source(f[9]);
      if (r.bottles.empty()) r.kind = b.form == "solution" ? Kind::Liquid : Kind::Solid;
      AddRow(RowsOf(r).bottles, r.bottles, b);
    } else if (kind == "density") {
      Expect(f, 5);
      ReagentData& r = Reagent(f[1]);
      const DensityRow row{Scaled(f[2]), Scaled(f[3]), Source(f[4])};
      if (!r.densities.empty() && row.percent() <= r.densities.back().percent())
        Fail("density rows must rise in percent");
      AddRow(RowsOf(r).densities, r.densities, row);
    } else if (kind == "solubility") {
      Expect(f, 4);
      ReagentData& r = Reagent(f[1]);
      if (r.solubility) Fail("one solubility row a reagent");
      r.solubility = Number(f[2]);
      r.solubilitySource = Source(f[3]);
    } else if (kind == "gekibutsu") {
      Expect(f, 5);
      // ID or ID/BOTTLE (that bottle's substance only); WHAT: substance, not_substance
      // (a bottle's), or above (preparations above LIMIT %).
      const std::size_t slash = f[1].find('/');
      ReagentData& r = Reagent(f[1].substr(0, slash));
      Bottle* bottle = nullptr;
      if (slash != std::string_view::npos) {
        for (Bottle& b : RowsOf(r).bottles)
          if (b.id == f[1].substr(slash + 1)) bottle = &b;
        if (!bottle) Fail("unknown bottle '" + std::string(f[1]) + "'");
      }
      const TableText source = Source(f[4]);
      if (bottle) {
        if (f[2] != "substance" && f[2] != "not_substance")
          Fail("a bottle's 劇物 row is substance or not_substance");
        if (f[3] != "-") Fail("a substance row takes no limit");
        bottle->gekibutsu = f[2] == "substance";
        bottle->gekibutsuSource = source;
      } else if (f[2] == "substance") {
        if (f[3] != "-") Fail("a substance row takes no limit");
        r.gekibutsuSubstance = true;
        r.gekibutsuSubstanceSource = source;
      } else if (f[2] == "above") {
        r.gekibutsuAbove = Number(f[3]);
        r.gekibutsuSource = source;
      } else {
        Fail("劇物 row is substance or above, not '" + std::string(f[2]) + "'");
      }
    } else if (kind == "waste") {
      Expect(f, 4);
      ReagentData& r = Reagent(f[1]);
      const std::optional<Waste> waste = WasteNamed(f[2]);
      if (!waste)
        Fail("waste is ordinary, acid, alkali or heavy_metal, not '" + std::string(f[2]) + "'");
      r.waste = *waste;
      if (!r.wasteSource.empty()) Fail("one waste row a reagent");
      r.wasteSource = Source(f[3]);
    } else if (kind == "ghs") {
      Expect(f, 8);
      ReagentData& r = Reagent(f[1]);
      HazardRow h;
      std::string_view from = f[2];
      h.fromExclusive = from.starts_with('>');
      if (h.fromExclusive) from.remove_prefix(1);
      h.from = Number(from);
      if (f[3] != "-") h.below = Number(f[3]);
      h.hazard = Text(f[4]);
      h.pictogram = Text(f[5]);
      if (f[6] != "danger" && f[6] != "warning")
        Fail("signal is danger or warning, not '" + std::string(f[6]) + "'");
      h.danger = f[6] == "danger";
      h.source = Source(f[7]);
      AddRow(RowsOf(r).hazards, r.hazards, h);
    } else if (kind == "handling") {
      Expect(f, 4);
      ReagentData& r = Reagent(f[1]);
      constexpr std::string_view kFlags[] = {"fumes", "heats",    "moisture",
                                             "eyes",  "oxidiser", "light"};
      bool known = false;
      for (const std::string_view flag : kFlags) known = known || flag == f[2];
      if (!known) Fail("unknown handling '" + std::string(f[2]) + "'");
      AddRow(RowsOf(r).handling, r.handling, {Text(f[2]), Source(f[3])});
    } else if (kind == "unit") {
      Expect(f, 12);
      Unit u;
      u.id = Text(f[1]);
      u.symbol = Text(f[2]);
      std::vector<TableText> spellings;
      for (const std::string_view s : Split(f[3], ',')) spellings.push_back(Text(s));
      u.spellings = Kept(storage_->words, std::move(spellings));
      if (f[4] == "mass") {
        u.kind = UnitKind::Mass;
      } else if (f[4] == "mass_volume") {
        u.kind = UnitKind::MassPerVolume;
      } else if (f[4] == "amount") {
        u.kind = UnitKind::Amount;
      } else if (f[4] == "equivalent") {
        u.kind = UnitKind::Equivalent;
      } else {
        Fail("unit kind is mass, mass_volume, amount or equivalent, not '" + std::string(f[4]) +
             "'");
      }
      u.scale = Number(f[5]);
      u.decimals = static_cast<int>(Number(f[6]));
      if (f[7] != "mass" && f[7] != "volume") Fail("method is mass or volume");
      u.method = f[7] == "mass" ? Method::ByMass : Method::ToVolume;
      if (f[8] == "target") {
        u.use = UnitUse::Target;
      } else if (f[8] == "shown") {
        u.use = UnitUse::Shown;
      } else if (f[8] == "reference") {
        u.use = UnitUse::Reference;
      } else {
        Fail("unit use is target, shown or reference, not '" + std::string(f[8]) + "'");
      }
      if ((u.method == Method::ByMass) != (u.kind == UnitKind::Mass))
        Fail("a unit by mass is made by mass, any other to the mark");
      if (u.use == UnitUse::Target && u.kind == UnitKind::Equivalent)
        Fail("a target is not given in equivalents");
      u.other = Text(f[9]);
      u.json = Text(f[10]);
      u.source = Source(f[11]);
      AddRow(storage_->units, table_.units, u);
    } else if (kind == "alias") {
      Expect(f, 3);
      Reagent(f[2]);
      for (const ReagentData& r : table_.reagents)
        if (r.id == f[1]) Fail("alias '" + std::string(f[1]) + "' is a reagent's id");
      AddRow(storage_->aliases, table_.aliases, {Text(f[1]), Text(f[2])});
    } else if (kind == "glass") {
      Expect(f, 5);
      Source(f[4]);
      const Glass g{Text(f[1]), Number(f[2]), Number(f[3])};
      if (!table_.glass.empty() && g.capacity <= table_.glass.back().capacity)
        Fail("glass rows must rise in capacity");
      AddRow(storage_->glass, table_.glass, g);
    } else if (kind == "flask") {
      Expect(f, 3);
      Source(f[2]);
      AddRow(storage_->flasks, table_.flasks, Number(f[1]));
    } else if (kind == "balance") {
      Expect(f, 4);
      Source(f[3]);
      Balance b;
      if (f[1] != "-") b.below = Number(f[1]);
      b.step = Number(f[2]);
      AddRow(storage_->balances, table_.balances, b);
    } else {
      Fail("unknown record '" + std::string(kind) + "'");
    }
  }

  void Check() const {
    for (const ReagentData& r : table_.reagents) {
      const std::string id(r.id);
      if (r.bottles.empty()) throw TableError("reagents table: " + id + " has no bottle row");
      if (r.wasteSource.empty()) throw TableError("reagents table: " + id + " has no waste row");
      // No rows: water's density stands in, and the card says it is an estimate.
      if (r.densities.size() == 1)
        throw TableError("reagents table: " + id + " has fewer than two density rows");
    }
    for (const Unit& u : table_.units) {
      bool other = false;
      for (const Unit& v : table_.units) other = other || v.id == u.other;
      if (!other)
        throw TableError("reagents table: unit " + std::string(u.id) + " names no unit beside it");
    }
    if (table_.glass.empty() || table_.balances.empty() || table_.balances.back().below)
      throw TableError("reagents table: glass and balance rows (the last for any mass) missing");
  }

  std::string_view text_;
  int line_ = 0;
  std::shared_ptr<Storage> storage_;
  Table table_;
};

}  // namespace

Table ParseTable(std::string_view text) { return Reader(text).Read(); }

}  // namespace preparation
