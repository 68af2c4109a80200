// Build-time tool: reads the preparation card's reagent table (src/preparation/reagents.tsv)
// with the card's own reader, which refuses a broken table, and writes it as the C++ arrays of
// preparation/table_data.h. The program then needs neither the file's text nor the reader.
//
// Usage: make_reagent_table reagents.tsv OUT.cpp
// Every number is written in the shortest form that reads back as the same double, so the
// compiled-in table holds exactly what the reader gives.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "preparation/decimal.h"
#include "preparation/table.h"
#include "preparation/table_data.h"

namespace {

using preparation::Table;

std::string Number(double value) {
  char buffer[64];
  // to_chars writes no terminating null, so the string is built from the range up to end. A value
  // such as 5.0 comes out as 5, an integer constant that still initializes a double exactly.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) throw std::runtime_error("a number too long to write");
  return std::string(buffer, end);
}

// `value` as a whole number of 10^-decimals that gives it back exactly, for table_data.h's
// narrow columns.
std::string Scaled(double value, int decimals, std::uint64_t most) {
  // With decimals 2, 12.5 becomes 1250. The repeated multiplication can land slightly off a whole
  // number, so the result is rounded and then proved by converting it back.
  double scaled = value;
  for (int i = 0; i < decimals; ++i) scaled *= 10;
  const double whole = std::round(scaled);
  // The range test comes first because casting an out-of-range double to an integer is undefined;
  // written as a negation, it also rejects NaN. With decimals 2 and most 65535, 655.35 is the
  // largest value that fits. A value with too many decimals fails the comparison instead of being
  // silently rounded.
  if (!(whole >= 0 && whole <= static_cast<double>(most)) ||
      preparation::DecimalValue(static_cast<std::uint64_t>(whole), decimals) != value)
    throw std::runtime_error(Number(value) + " is not a whole number of 10^-" +
                             std::to_string(decimals) + " up to " + std::to_string(most));
  return std::to_string(static_cast<std::uint64_t>(whole));
}

std::string Number(const std::optional<double>& value) {
  return value ? Number(*value) : "std::nullopt";
}

// A C++ string literal; UTF-8 bytes pass as they are.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      // The cast above keeps UTF-8 bytes from 0x80 up out of this branch where char is signed. An
      // octal escape ends after three digits, so a digit that follows in the text stays separate:
      // a tab and then 7 gives \0117, read back as the same two characters.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\%03o", static_cast<unsigned char>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

template <typename Items, typename Write>
std::string List(const Items& items, Write write) {
  std::string out;
  for (const auto& item : items) {
    out += "    ";
    out += write(item);
    out += ",\n";
  }
  return out;
}

// An array definition; empty arrays are not C++, so those become an empty span's source.
template <typename Items, typename Write>
std::string Array(std::string_view type, const std::string& name, const Items& items, Write write) {
  // The array is then never declared, so whatever refers to it must go through SpanOf with the
  // same emptiness test.
  if (items.empty()) return "";
  return "constexpr " + std::string(type) + " " + name + "[] = {\n" + List(items, write) + "};\n";
}

std::string SpanOf(const std::string& name, bool empty) { return empty ? "{}" : name; }

// An aggregate's initializer: "{a, b, c}". Built by appends: g++ 12 at -O2 warns falsely
// (-Wrestrict) on "{" + a temporary string.
std::string Braced(std::initializer_list<std::string> fields) {
  std::string out = "{";
  for (const std::string& field : fields) {
    // A size above 1 means that a field is already in. This works because the first field passed
    // is a number or a quoted string, never empty text.
    if (out.size() > 1) out += ", ";
    out += field;
  }
  return out + "}";
}

// Builds the whole generated file in memory. Each reagent's arrays go straight into out, while its
// table row collects in reagents, because the rows name those arrays and must follow their
// definitions.
std::string Source(const Table& t) {
  std::string out =
      "// Made from reagents.tsv by make_reagent_table at build time. Edit the table, not this "
      "file.\n"
      "#include \"preparation/table_data.h\"\n\n"
      "namespace preparation::table_data {\n"
      "namespace {\n\n";
  const auto text = [](const std::string& s) { return Quoted(s); };
  // Number is overloaded, so its bare name cannot be passed to a template; the lambda settles on
  // the double version.
  const auto number = [](double d) { return Number(d); };
  std::string reagents;
  for (std::size_t i = 0; i < t.reagents.size(); ++i) {
    const preparation::ReagentData& r = t.reagents[i];
    // The reagent's position makes its array names unique: the third reagent gets kPresets2,
    // kDensities2 and so on.
    const std::string n = std::to_string(i);
    out += "// " + r.id + "\n";
    out += Array("double", "kPresets" + n, r.bottlePresets, number);
    out += Array("Density", "kDensities" + n, r.densities, [&](const preparation::DensityRow& d) {
      using namespace preparation::table_data;
      // A density row stores its source as a position in t.sources, not as text. The number is
      // right as an index because kSources is written below in the same iteration order. Each
      // density's source must be in t.sources, or find returns the end and the index falls one
      // past the last entry.
      const auto source = std::distance(t.sources.begin(), t.sources.find(d.source));
      return Braced({Scaled(d.percent, kPercentDecimals, 0xffff),
                     Scaled(d.density, kDensityDecimals, 0xffff), std::to_string(source)});
    });
    out += Array("Hazard", "kHazards" + n, r.hazards, [](const preparation::HazardRow& h) {
      return Braced({Number(h.from), h.fromExclusive ? "true" : "false", Number(h.below),
                     Quoted(h.hazard), Quoted(h.pictogram), h.danger ? "true" : "false",
                     Quoted(h.source)});
    });
    out += Array("const char*", "kHandling" + n, r.handling, text);
    out += "\n";
    // The initializer is positional, so the fields must stay in the member order of Reagent in
    // table_data.h. Absent optional values are written as std::nullopt, and a kind other than
    // Liquid is written as Solid.
    reagents += "    {" + Quoted(r.id) + ", " + Quoted(r.nameJa) + ", " + Quoted(r.nameEn) + ", " +
                Quoted(r.formula) + ", " + Number(r.molarMass) +
                ", Kind::" + (r.kind == preparation::Kind::Liquid ? "Liquid" : "Solid") + ", " +
                (r.equivalents ? std::to_string(*r.equivalents) : "std::nullopt") + ", " +
                Quoted(r.source) + ", " + Number(r.bottleDefault) + ", " +
                SpanOf("kPresets" + n, r.bottlePresets.empty()) + ", " + Number(r.bottleSize) +
                ", " + Quoted(r.bottleSource) + ", " +
                SpanOf("kDensities" + n, r.densities.empty()) + ", " + Number(r.gekibutsuAbove) +
                ", " + Quoted(r.gekibutsuSource) + ", " +
                SpanOf("kHazards" + n, r.hazards.empty()) + ", " +
                SpanOf("kHandling" + n, r.handling.empty()) + "},\n";
  }
  out += "constexpr Reagent kReagents[] = {\n" + reagents + "};\n";
  // Must keep the order of t.sources, since the density rows above already hold positions in it.
  out += Array("const char*", "kSources", t.sources, text);
  out += Array("Vessel", "kGlass", t.glass, [](const preparation::Glass& g) {
    return Braced({Quoted(g.kind), Number(g.capacity), Number(g.step)});
  });
  out += Array("double", "kFlasks", t.flasks, number);
  out += Array("Balance", "kBalances", t.balances, [](const preparation::Balance& b) {
    return Braced({Number(b.below), Number(b.step)});
  });
  out += "\n}  // namespace\n\n";
  // Also positional, with {} standing in for each array that was left out. kData sits outside the
  // unnamed namespace and gathers the arrays inside it.
  out += "const Data kData = {" + SpanOf("kReagents", t.reagents.empty()) + ", " +
         SpanOf("kSources", t.sources.empty()) + ", " + SpanOf("kGlass", t.glass.empty()) + ", " +
         SpanOf("kFlasks", t.flasks.empty()) + ", " + SpanOf("kBalances", t.balances.empty()) +
         "};\n\n";
  out += "}  // namespace preparation::table_data\n";
  return out;
}

}  // namespace

// Exits with 2 for wrong usage and 1 for a failure, so a build step can tell that no good table
// was made.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_reagent_table reagents.tsv OUT.cpp\n";
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The text is complete before the output is opened, because opening truncates it: a table that
    // is refused leaves an existing OUT.cpp as it was.
    const std::string source = Source(preparation::ParseTable(text));
    std::ofstream out(argv[2], std::ios::binary);
    out << source;
    // Closing flushes the buffered text, so a failed write may show only now. The check after it
    // also catches a file that could not be opened, as the stream stays in its failed state.
    out.close();
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
  } catch (const std::exception& e) {
    std::cerr << "make_reagent_table: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
