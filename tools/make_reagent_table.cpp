// Build-time tool: reads the preparation card's reagent table (src/preparation/reagents.tsv)
// and its catalogues (messages/LANG.tsv) with the card's own readers, which refuse a broken
// table, and writes them as constant C++ arrays: the Table of table.h, and catalogue_data.h's.
// The catalogues must hold the same keys, and a message for every reagent, unit, glass and
// pictogram of the table. The program then needs neither the files' text nor the readers.
//
// Usage: make_reagent_table reagents.tsv OUT.cpp LANG.tsv...   (the first language is the default)
// Every number is written in the shortest form that reads back as the same double, so the
// compiled-in table holds exactly what the reader gives.

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "preparation/catalogue_data.h"
#include "preparation/catalogue_reader.h"
#include "preparation/decimal.h"
#include "preparation/table.h"
#include "source_writer.h"

namespace {

using namespace source_writer;
using preparation::Table;

// Turns the table into source text from the inside out: a row's inner lists are defined as arrays
// first, and the row then holds what Define returned for them. The indices in the array names keep
// those of different reagents apart.
std::string Source(const Table& t) {
  using namespace preparation;
  const auto text = [](std::string_view s) { return Quoted(s); };
  const auto number = [](double d) { return Number(d); };
  Arrays arrays;
  std::vector<std::string> reagents;
  for (std::size_t i = 0; i < t.reagents.size(); ++i) {
    const ReagentData& r = t.reagents[i];
    const std::string n = std::to_string(i);
    std::vector<std::string> bottles;
    for (std::size_t k = 0; k < r.bottles.size(); ++k) {
      const Bottle& b = r.bottles[k];
      // The underscore keeps the two indices apart: reagent 1, bottle 11 gives kPresets1_11 and
      // reagent 11, bottle 1 gives kPresets11_1, where both would otherwise be kPresets111.
      const std::string presets =
          arrays.Define("double", "kPresets" + n + "_" + std::to_string(k), b.presets, number);
      bottles.push_back(
          Init()("id", Quoted(b.id))("form", Quoted(b.form))("formula", Quoted(b.formula))(
              "molarMass", Number(b.molarMass))("strength", Number(b.strength))("presets", presets)(
              "size", Number(b.size))("source", Quoted(b.source))(
              "gekibutsu", Optional(b.gekibutsu, Bool))("gekibutsuSource",
                                                        Quoted(b.gekibutsuSource))
              .Text());
    }
    // The bottles are already finished initializer texts by now, so the element function hands
    // each one back unchanged. The reagents and units below are passed on in the same way.
    const std::string bottleList = arrays.Define("Bottle", "kBottles" + n, bottles,
                                                 [](const std::string& row) { return row; });
    const std::string densities =
        arrays.Define("DensityRow", "kDensities" + n, r.densities, [](const DensityRow& d) {
          // The two scaled values are written with std::to_string and stay scaled; nothing is
          // divided back here, so the generated row holds the same numbers as the reader's.
          return Braced(
              {std::to_string(d.percentScaled), std::to_string(d.densityScaled), Quoted(d.source)});
        });
    const std::string hazards =
        arrays.Define("HazardRow", "kHazards" + n, r.hazards, [](const HazardRow& h) {
          return Init()("from", Number(h.from))("fromExclusive", Bool(h.fromExclusive))(
                     "below", Number(h.below))("hazard", Quoted(h.hazard))(
                     "pictogram", Quoted(h.pictogram))("danger", Bool(h.danger))("source",
                                                                                 Quoted(h.source))
              .Text();
        });
    const std::string handling =
        arrays.Define("Flag", "kHandling" + n, r.handling, [](const Flag& f) {
          return Braced({Quoted(f.flag), Quoted(f.source)});
        });
    // Whatever the first three tests do not match is written as Waste::Ordinary, so a new value of
    // Waste needs its own arm here. The same holds for the last arm of the kind, use and method
    // choices in this function.
    const char* waste = r.waste == Waste::Acid         ? "Waste::Acid"
                        : r.waste == Waste::Alkali     ? "Waste::Alkali"
                        : r.waste == Waste::HeavyMetal ? "Waste::HeavyMetal"
                                                       : "Waste::Ordinary";
    reagents.push_back(
        Init()("id", Quoted(r.id))("formula", Quoted(r.formula))("molarMass", Number(r.molarMass))(
            "kind", r.kind == Kind::Liquid ? "Kind::Liquid" : "Kind::Solid")(
            "equivalents", Optional(r.equivalents, [](int e) { return std::to_string(e); }))(
            "source", Quoted(r.source))("bottles", bottleList)("densities", densities)(
            "solubility", Number(r.solubility))("solubilitySource", Quoted(r.solubilitySource))(
            "gekibutsuSubstance", Bool(r.gekibutsuSubstance))("gekibutsuSubstanceSource",
                                                              Quoted(r.gekibutsuSubstanceSource))(
            "gekibutsuAbove", Number(r.gekibutsuAbove))(
            "gekibutsuSource", Quoted(r.gekibutsuSource))("hazards", hazards)("handling", handling)(
            "waste", waste)("wasteSource", Quoted(r.wasteSource))
            .Text());
  }
  const auto same = [](const std::string& row) { return row; };
  const std::string reagentList = arrays.Define("ReagentData", "kReagents", reagents, same);
  std::vector<std::string> units;
  for (std::size_t i = 0; i < t.units.size(); ++i) {
    const Unit& u = t.units[i];
    const char* kind = u.kind == UnitKind::Mass            ? "UnitKind::Mass"
                       : u.kind == UnitKind::MassPerVolume ? "UnitKind::MassPerVolume"
                       : u.kind == UnitKind::Amount        ? "UnitKind::Amount"
                                                           : "UnitKind::Equivalent";
    const char* use = u.use == UnitUse::Target  ? "UnitUse::Target"
                      : u.use == UnitUse::Shown ? "UnitUse::Shown"
                                                : "UnitUse::Reference";
    // Each unit's spellings become an array of their own, numbered by the unit's place in the
    // table, before the unit's row refers to it.
    const std::string spellings =
        arrays.Define("TableText", "kSpellings" + std::to_string(i), u.spellings, text);
    units.push_back(
        Init()("id", Quoted(u.id))("symbol", Quoted(u.symbol))("spellings", spellings)(
            "kind", kind)("scale", Number(u.scale))("decimals", std::to_string(u.decimals))(
            "method", u.method == Method::ByMass ? "Method::ByMass" : "Method::ToVolume")(
            "use", use)("other", Quoted(u.other))("json", Quoted(u.json))("source",
                                                                          Quoted(u.source))
            .Text());
  }
  // The remaining lists are defined while this text is being built. It has to be a statement of
  // its own, finished before arrays.Text() is read below, or the arrays it names could be absent
  // from the output.
  const std::string table =
      Init()("reagents", reagentList)("units", arrays.Define("Unit", "kUnits", units, same))(
          "aliases", arrays.Define("Alias", "kAliases", t.aliases,
                                   [](const Alias& a) {
                                     return Braced({Quoted(a.name), Quoted(a.id)});
                                   }))("sources",
                                       arrays.Define("TableText", "kSources", t.sources, text))(
          "glass",
          arrays.Define("Glass", "kGlass", t.glass,
                        [](const Glass& g) {
                          return Braced({Quoted(g.kind), Number(g.capacity), Number(g.step)});
                        }))("flasks", arrays.Define("double", "kFlasks", t.flasks, number))(
          "balances", arrays.Define("Balance", "kBalances", t.balances,
                                    [](const Balance& b) {
                                      return Braced({Number(b.below), Number(b.step)});
                                    }))("held", "{}")
          .Text();
  // The arrays come before kTable because its initializer names them. constinit makes the compiler
  // refuse the generated file unless the whole table can be initialized at compile time, so
  // TheTable() can be called even while other globals are still being constructed.
  return "// Made from reagents.tsv by make_reagent_table at build time. Edit the table, not this "
         "file.\n"
         "#include \"preparation/table.h\"\n\n"
         "namespace preparation {\nnamespace {\n\n" +
         arrays.Text() + "\nconstinit const Table kTable = " + table +
         ";\n\n}  // namespace\n\n"
         "const Table& TheTable() { return kTable; }\n\n}  // namespace preparation\n";
}

using Catalogue = std::map<std::string, std::string>;

// Texts as one constant of NUL-terminated texts in their order, `name`, and where every
// kTextsEvery-th begins, `name`At: a 16-bit offset a stretch instead of a pointer a text.
std::string Pool(const std::string& name, const std::vector<std::string>& items) {
  using preparation::catalogue_data::kTextsEvery;
  // If kTextsEvery were 2, the texts "ab", "c" and "def" would begin at 0, 3 and 5, and offsets
  // would hold 0 and 5. A text in between is found by starting at the nearest offset before it and
  // stepping over NULs.
  std::string lines;
  std::size_t size = 0;
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // A NUL inside a text would look like its end, and every later text in the same stretch would
    // be counted one place off.
    if (items[i].find('\0') != std::string::npos) throw std::runtime_error("a text holds a NUL");
    if (i % kTextsEvery == 0) offsets.push_back(size);
    // Sizes are in bytes, not characters, and the added one is the closing NUL. This sum must
    // match what the next line writes, or the offsets point into the middle of texts.
    size += items[i].size() + 1;
    // Each text becomes a literal on its own line with its NUL written out; the compiler joins
    // adjacent literals into the one array.
    lines += "    " + Quoted(items[i] + '\0') + "\n";
  }
  // Offsets only rise, so testing the last one covers them all. The limit of 65535 applies to
  // where a stretch begins, so the final stretch may run past it. The list must not be empty,
  // since back() needs an element.
  if (offsets.back() > 0xFFFF) throw std::runtime_error(name + " outgrows its 16-bit offsets");
  return "constexpr char " + name + "[] =\n" + lines + "    ;\n" +
         Array("std::uint16_t", name + "At", offsets,
               [](std::size_t offset) { return std::to_string(offset); });
}

// The catalogues as arrays: the keys (in the map's rising order) and each language's texts.
std::string CatalogueSource(const Table& t, const std::vector<std::string>& languages,
                            const std::vector<Catalogue>& catalogues) {
  // The first catalogue is the yardstick for the others, so there must be at least one; main's
  // argument count sees to that.
  const Catalogue& first = catalogues.front();
  // Each further catalogue is compared with the first in both directions. Once this loop is
  // through, all key sets are equal, which is why the needed keys are looked up in the first
  // catalogue alone and c.at(key) below finds every key.
  for (std::size_t i = 1; i < catalogues.size(); ++i) {
    for (const auto& [key, text] : first)
      if (!catalogues[i].contains(key))
        throw std::runtime_error(languages[i] + " has no message " + key);
    for (const auto& [key, text] : catalogues[i])
      if (!first.contains(key)) throw std::runtime_error(languages[0] + " has no message " + key);
  }
  // Keys may be listed more than once, for instance when reagents share a pictogram; they are just
  // looked up, so repeats do no harm.
  std::vector<std::string> needed;
  for (const preparation::ReagentData& r : t.reagents) {
    needed.push_back("reagent." + std::string(r.id));
    for (const preparation::HazardRow& h : r.hazards) {
      needed.push_back("pictogram." + std::string(h.pictogram));
      // Each H code the row names is worded on the card: its statement and its class.
      for (std::size_t at = h.hazard.find('H'); at != std::string_view::npos;
           at = h.hazard.find('H', at + 1)) {
        // substr returns fewer than four characters near the end of the text, so the size is
        // tested before the digits are read. "H290, H314" gives H290 at 0 and H314 at 6, "H360D"
        // gives H360, and an H without three digits after it is passed over.
        const std::string code(h.hazard.substr(at, 4));
        if (code.size() == 4 && std::isdigit(static_cast<unsigned char>(code[1])) &&
            std::isdigit(static_cast<unsigned char>(code[2])) &&
            std::isdigit(static_cast<unsigned char>(code[3]))) {
          needed.push_back("hazard." + code);
          needed.push_back("hazard_class." + code);
        }
      }
    }
    for (const preparation::Bottle& b : r.bottles) needed.push_back("bottle." + std::string(b.id));
  }
  for (const preparation::Unit& u : t.units) {
    needed.push_back("unit." + std::string(u.id));
    needed.push_back("unit." + std::string(u.id) + ".hint");
  }
  for (const preparation::Glass& g : t.glass) needed.push_back("tool." + std::string(g.kind));
  for (const std::string& key : needed)
    if (!first.contains(key)) throw std::runtime_error("the catalogues have no message " + key);
  // This text is appended to what Source returns, in the same output file, so it brings its own
  // include and opens its own namespace.
  std::string out =
      "\n// Made from messages/*.tsv by make_reagent_table at build time.\n"
      "#include \"preparation/catalogue_data.h\"\n\n"
      "namespace preparation::catalogue_data {\nnamespace {\n\n";
  const auto text = [](const std::string& s) { return Quoted(s); };
  out += Array("const char*", "kLanguages", languages, text);
  // The texts lie language after language, each in the order of the keys, so key k of language l
  // is text l * keys.size() + k. With 3 keys, key 2 of language 1 is text 5. The order of the two
  // loops and the key count written into kCatalogue both belong to this layout.
  std::vector<std::string> keys, texts;
  for (const auto& [key, message] : first) keys.push_back(key);
  for (const Catalogue& c : catalogues)
    for (const std::string& key : keys) texts.push_back(c.at(key));
  // The keys stay literals: the program's own literals of the same keys are then the same bytes.
  out += Pool("kKeys", keys);
  out += Pool("kTexts", texts);
  out += "\n}  // namespace\n\nconst Data kCatalogue = {kLanguages, " +
         std::to_string(keys.size()) + ", kKeys, kKeysAt, kTexts, kTextsAt};\n\n";
  out += "}  // namespace preparation::catalogue_data\n";
  return out;
}

// Binary mode keeps the bytes as they are in the file, with no change of line ends.
std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(std::string("cannot read ") + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  // Four arguments are the program's name, the table, the output and one language.
  if (argc < 4) {
    std::cerr << "usage: make_reagent_table reagents.tsv OUT.cpp LANG.tsv...\n";
    return 2;
  }
  try {
    const Table table = preparation::ParseTable(ReadFile(argv[1]));
    std::vector<std::string> languages;
    std::vector<Catalogue> catalogues;
    for (int i = 3; i < argc; ++i) {
      std::string name = argv[i];
      // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is
      // kept. "messages/en.tsv" becomes "en.tsv", and the cut at the first dot leaves "en".
      name = name.substr(name.find_last_of('/') + 1);
      // languages and catalogues grow together and share their index, which CatalogueSource relies
      // on when it names the language that lacks a key.
      languages.push_back(name.substr(0, name.find('.')));
      // Several catalogues are read in turn, so the path is put in front of the message to tell
      // which one was refused.
      try {
        catalogues.push_back(preparation::ParseCatalogue(ReadFile(argv[i])));
      } catch (const std::exception& e) {
        throw std::runtime_error(std::string(argv[i]) + ": " + e.what());
      }
    }
    // All text is made before the output is opened: a table or catalogue that fails a check leaves
    // the file from an earlier build untouched.
    const std::string source = Source(table) + CatalogueSource(table, languages, catalogues);
    std::ofstream out(argv[2], std::ios::binary);
    out << source;
    // The stream is tested after close, so that a failed open, a failed write and a failed final
    // flush all end in the same error.
    out.close();
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
  } catch (const std::exception& e) {
    std::cerr << "make_reagent_table: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
