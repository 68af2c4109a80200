// Build-time tool: reads the lesson table (src/preparation/lessons.tsv), checks every row
// against the reagent table (reagents.tsv, with the card's own reader) and the catalogues, and
// writes the arrays of preparation/lesson_data.h. A solution must name a reagent of the table
// (or an alias) or a recipe, every name must be in every catalogue, every source must have
// its row; a "#later" row must name what the table does not hold yet. A solution's waste is
// never said here: a reagent's is its row of reagents.tsv, a recipe's its row of recipes.tsv.
//
// Usage: make_lesson_table lessons.tsv reagents.tsv OUT.cpp LANG.tsv... [--recipes ID...]

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "preparation/catalogue_reader.h"
#include "preparation/table.h"

namespace {

// Reads in binary mode, so the bytes reach the parsers unchanged on every platform. An empty file
// gives an empty string; a path that cannot be opened throws, which main reports with exit code 1.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Splitting by tab keeps empty fields between separators, so the columns after them hold their
// index: a, tab, tab, b gives "a", "", "b". Splitting by space drops them, so a run of spaces
// counts as one. After a trailing separator std::getline yields nothing, so an empty last column
// is not returned and the need check counts it as missing.
std::vector<std::string> Split(const std::string& line, char by) {
  std::vector<std::string> out;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, by))
    if (by != ' ' || !field.empty()) out.push_back(field);
  return out;
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

struct Solution {
  // The row's third column as typed: the reagent or recipe first, then its options, --volume among
  // them.
  std::string words;
  bool stock;
  std::string sources;
};
struct Item {
  // The amount stays text: Line checks that it reads as a positive number, and Source writes it
  // unquoted, as typed, for the compiler to read.
  std::string id, amount, unit, source;
};
struct Product {
  std::string id, container, source;
};
struct Lesson {
  // Here sources is one or more source keys joined by single spaces.
  std::string id, grade, sources;
  std::vector<Solution> solutions;
  std::vector<Item> items;
  std::vector<Product> products;
};

class Reader {
 public:
  // Everything a solution may start with goes into one set, so Known need not tell a reagent from
  // an alias or a recipe. The set owns its strings, so the Table may be a temporary, as it is in
  // main.
  Reader(const preparation::Table& table, const std::set<std::string>& recipes,
         std::vector<std::map<std::string, std::string>> catalogues)
      : catalogues_(std::move(catalogues)) {
    for (const auto& r : table.reagents) known_.insert(r.id);
    for (const auto& a : table.aliases) known_.insert(a.name);
    known_.insert(recipes.begin(), recipes.end());
  }

  // Rows are taken in one pass from top to bottom, and each is checked against what is already
  // stored. A source row must therefore stand above the rows that cite it, and a lesson row above
  // its solutions, items and products.
  void Read(const std::string& text) {
    int number = 0;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
      ++number;
      try {
        Line(line);
      } catch (const std::exception& e) {
        throw std::runtime_error("lessons.tsv line " + std::to_string(number) + ": " + e.what());
      }
    }
    // This check waits for the end of the text, because a lesson's rows follow it. Products alone
    // do not count as something to prepare, while a lesson named by a #later row may still be
    // empty.
    for (const Lesson& l : lessons_) {
      if (l.solutions.empty() && l.items.empty() && !waitingLessons_.contains(l.id))
        throw std::runtime_error("lesson " + l.id + " has nothing to prepare");
    }
  }

  std::string Source() const {
    std::string out =
        "// Made from lessons.tsv by make_lesson_table at build time. Edit the table, not this "
        "file.\n#include \"preparation/lesson_data.h\"\n\n"
        "namespace preparation::lesson_data {\nnamespace {\n\n";
    // The lesson rows are gathered apart from out, since they name arrays that must be declared
    // before kLessonRows.
    std::string lessons;
    for (std::size_t i = 0; i < lessons_.size(); ++i) {
      const Lesson& l = lessons_[i];
      const std::string n = std::to_string(i);
      // C++ has no zero-length arrays, so a lesson without rows of a kind gets {} instead of an
      // array name. The lesson at index 2, with items only, ends in {}, kItems2, {}.
      const auto span = [&](const char* name, bool empty) {
        return empty ? std::string("{}") : std::string(name) + n;
      };
      if (!l.solutions.empty()) {
        out += "constexpr Solution kSolutions" + n + "[] = {\n";
        for (const Solution& s : l.solutions)
          out += "    {" + Quoted(s.words) + ", " + (s.stock ? "true" : "false") + ", " +
                 Quoted(s.sources) + "},\n";
        out += "};\n";
      }
      if (!l.items.empty()) {
        out += "constexpr Item kItems" + n + "[] = {\n";
        for (const Item& t : l.items)
          out += "    {" + Quoted(t.id) + ", " + t.amount + ", " + Quoted(t.unit) + ", " +
                 Quoted(t.source) + "},\n";
        out += "};\n";
      }
      if (!l.products.empty()) {
        out += "constexpr Product kProducts" + n + "[] = {\n";
        for (const Product& p : l.products)
          out += "    {" + Quoted(p.id) + ", " + Quoted(p.container) + ", " + Quoted(p.source) +
                 "},\n";
        out += "};\n";
      }
      lessons += "    {" + Quoted(l.id) + ", " + Quoted(l.grade) + ", " + Quoted(l.sources) + ", " +
                 span("kSolutions", l.solutions.empty()) + ", " + span("kItems", l.items.empty()) +
                 ", " + span("kProducts", l.products.empty()) + "},\n";
    }
    out += "constexpr Lesson kLessonRows[] = {\n" + lessons + "};\n";
    out +=
        "\n}  // namespace\n\nconst Data kLessons = {kLessonRows};\n\n"
        "}  // namespace preparation::lesson_data\n";
    return out;
  }

  const std::set<std::string>& Waiting() const { return waiting_; }

 private:
  void Line(const std::string& line) {
    if (line.empty()) return;
    const bool later = line.starts_with("#later\t");
    // Other lines starting with # are skipped as comments. A #later row loses its seven-character
    // mark below, so that it splits like an ordinary row with its kind in front.
    if (line.front() == '#' && !later) return;
    std::vector<std::string> f = Split(later ? line.substr(7) : line, '\t');
    const std::string& kind = f.front();
    if (kind == "waste")
      throw std::runtime_error(
          "no waste rows here: a recipe's waste is its row of recipes.tsv, a reagent's its row of "
          "reagents.tsv");
    // The count includes the kind itself, so need(4) asks for three fields and says so in its
    // message. It has to run before the fields are indexed, because f[i] has no bounds check.
    const auto need = [&](std::size_t count) {
      if (f.size() < count)
        throw std::runtime_error(kind + " needs " + std::to_string(count - 1) + " fields");
    };
    if (later) {
      // What the table does not hold yet: left out, and refused once it is there.
      need(3);
      // Only the word before the first space is the name; the options after it would not match the
      // set.
      const std::string reagent = Split(f[2], ' ').front();
      if (known_.contains(reagent))
        throw std::runtime_error(reagent + " is in the table now: take the #later mark off");
      waiting_.insert(reagent);
      // The lesson's id is noted without looking it up, so a #later row may stand above its lesson
      // row.
      waitingLessons_.insert(f[1]);
      return;
    }
    if (kind == "source") {
      need(3);
      sources_.insert(f[1]);
    } else if (kind == "lesson") {
      need(4);
      for (const Lesson& l : lessons_)
        if (l.id == f[1]) throw std::runtime_error("lesson " + f[1] + " given twice");
      // Name looks in every catalogue, so a lesson is refused if even one language lacks its unit,
      // its experiment or its grade.
      Name("lesson." + f[1] + ".unit");
      Name("lesson." + f[1] + ".experiment");
      Name("lesson.grade." + f[2]);
      std::string sources;
      for (std::size_t i = 3; i < f.size(); ++i) sources += (i > 3 ? " " : "") + Sources(f[i]);
      lessons_.push_back({f[1], f[2], sources, {}, {}, {}});
    } else if (kind == "solution" || kind == "stock") {
      need(4);
      Lesson& l = Of(f[1]);
      Known(Split(f[2], ' ').front());
      const bool hasVolume = f[2].find("--volume") != std::string::npos;
      // One comparison catches both wrong cases: a stock with --volume gives true == true, and a
      // solution without it gives false == false.
      if (hasVolume == (kind == "stock"))
        throw std::runtime_error(kind == "stock" ? "a lab stock's volume is what the others draw"
                                                 : "a solution needs its --volume per group");
      std::string sources;
      for (std::size_t i = 3; i < f.size(); ++i) sources += (i > 3 ? " " : "") + Sources(f[i]);
      l.solutions.push_back({f[2], kind == "stock", sources});
    } else if (kind == "item") {
      need(6);
      Name("lesson.item." + f[2]);
      double amount = 0;
      // from_chars stops at the first character it cannot use, so the end is compared too: "2.5g"
      // stops at the g and is refused. Writing !(amount > 0) instead of amount <= 0 also refuses
      // NaN.
      const auto [end, error] = std::from_chars(f[3].data(), f[3].data() + f[3].size(), amount);
      if (error != std::errc() || end != f[3].data() + f[3].size() || !(amount > 0))
        throw std::runtime_error("an item's amount must be a positive number");
      Of(f[1]).items.push_back({f[2], f[3], f[4], Sources(f[5])});
    } else if (kind == "product") {
      need(5);
      Name("lesson.product." + f[2]);
      Name("lesson.container." + f[3]);
      Of(f[1]).products.push_back({f[2], f[3], Sources(f[4])});
    } else {
      throw std::runtime_error("unknown row " + kind);
    }
  }

  // The reference points into lessons_ and holds until the next lesson row is added, which may
  // move the vector's elements. Callers use it within a single row.
  Lesson& Of(const std::string& id) {
    for (Lesson& l : lessons_)
      if (l.id == id) return l;
    throw std::runtime_error("no lesson row " + id + " above");
  }
  void Known(const std::string& reagent) const {
    if (!known_.contains(reagent))
      throw std::runtime_error(reagent + " is not a reagent of the table nor a recipe");
  }
  void Name(const std::string& key) const {
    for (const auto& c : catalogues_)
      if (!c.contains(key)) throw std::runtime_error("the catalogues have no message " + key);
  }
  // Hands the key back, so that a row can be checked and stored in one expression.
  const std::string& Sources(const std::string& key) const {
    if (!sources_.contains(key)) throw std::runtime_error("no source row " + key);
    return key;
  }

  std::set<std::string> known_, sources_, waiting_, waitingLessons_;
  std::vector<std::map<std::string, std::string>> catalogues_;
  std::vector<Lesson> lessons_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "usage: make_lesson_table lessons.tsv reagents.tsv OUT.cpp LANG.tsv... "
                 "[--recipes ID...]\n";
    return 2;
  }
  try {
    std::vector<std::map<std::string, std::string>> catalogues;
    std::set<std::string> recipes;
    bool readingRecipes = false;
    for (int i = 4; i < argc; ++i) {
      const std::string word = argv[i];
      // Every word after --recipes is a recipe id, so the catalogues have to come before it.
      if (word == "--recipes")
        readingRecipes = true;
      else if (readingRecipes)
        recipes.insert(word);
      else
        catalogues.push_back(preparation::ParseCatalogue(ReadFile(word)));
    }
    Reader reader(preparation::ParseTable(ReadFile(argv[2])), recipes, catalogues);
    reader.Read(ReadFile(argv[1]));
    // The output is opened after the table has passed every check, so a refused table leaves an
    // earlier output as it was.
    std::ofstream out(argv[3], std::ios::binary);
    out << reader.Source();
    // Closing first flushes the buffer, so the test below also sees a write that fails at the very
    // end, such as on a full disk.
    out.close();
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[3]);
    // Waiting rows are a notice on standard output, not an error: the exit code stays 0 and the
    // build goes on.
    if (!reader.Waiting().empty()) {
      std::string names;
      for (const std::string& r : reader.Waiting()) names += " " + r;
      std::cout << "make_lesson_table: rows left out until the table holds:" << names << "\n";
    }
  } catch (const std::exception& e) {
    std::cerr << "make_lesson_table: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
