// Build-time tool: reads the recipe book (src/preparation/recipes.tsv) with the card's own
// reader, against the reagent table its ingredients name, and writes it as constant C++ arrays
// of recipe_book.h's structs, without the sources' texts (no card shows them), so that a broken
// book fails the build, not a card, and the program reads nothing at run time.
//
// Usage: make_recipe_book recipes.tsv reagents.tsv OUT.cpp

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "preparation/recipe_book.h"
#include "preparation/table.h"
#include "source_writer.h"

namespace {

using namespace source_writer;
using namespace preparation;

// The empty braces stand for a default-constructed iterator, which marks the end of the stream.
std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(std::string("cannot read ") + path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// Waste gains a value. Ordinary leaves by break to the final return, which gives the function a
// result on every path.
const char* WasteCode(Waste w) {
  switch (w) {
    case Waste::Acid:
      return "Waste::Acid";
    case Waste::Alkali:
      return "Waste::Alkali";
    case Waste::HeavyMetal:
      return "Waste::HeavyMetal";
    case Waste::Ordinary:
      break;
  }
  return "Waste::Ordinary";
}

// Built like WasteCode: the last enumerator shares the return after the switch, and a new unit
// needs its own case, or it would be written as drops.
const char* UnitCode(PartUnit u) {
  switch (u) {
    case PartUnit::Grams:
      return "PartUnit::Grams";
    case PartUnit::Ml:
      return "PartUnit::Ml";
    case PartUnit::AboutMl:
      return "PartUnit::AboutMl";
    case PartUnit::ToMark:
      return "PartUnit::ToMark";
    case PartUnit::Drops:
      break;
  }
  return "PartUnit::Drops";
}

// The book's pointers mean nothing in the generated program, so each is rewritten as the address
// of an array element with the same index. This works because the ingredients are written in the
// order of book.ingredients.
std::string Source(const RecipeBook& book) {
  Arrays arrays;
  const auto same = [](const std::string& row) { return row; };
  const auto text = [](std::string_view s) { return Quoted(s); };
  // An ingredient as the recipes point at it: an element of kIngredients.
  const auto pointer = [&](const Ingredient* i) {
    return i ? "&kIngredients[" + std::to_string(i - book.ingredients.data()) + "]"
             : std::string("nullptr");
  };
  std::vector<std::string> ingredients;
  for (std::size_t k = 0; k < book.ingredients.size(); ++k) {
    const Ingredient& i = book.ingredients[k];
    const std::string n = std::to_string(k);
    const char* kind = i.kind == IngredientKind::Solid    ? "IngredientKind::Solid"
                       : i.kind == IngredientKind::Liquid ? "IngredientKind::Liquid"
                                                          : "IngredientKind::Water";
    ingredients.push_back(
        Init()("id", Quoted(i.id))("kind", kind)("density", Number(i.density))(
            "reagent", Quoted(i.reagent))("reagentPercent", Number(i.reagentPercent))(
            "source", Quoted(i.source))(
            "hazards", arrays.Define("IngredientHazard", "kHazards" + n, i.hazards,
                                     [](const IngredientHazard& h) {
                                       return Braced({Number(h.mixFrom), Quoted(h.hazard),
                                                      Quoted(h.pictogram), Bool(h.danger),
                                                      Quoted(h.source)});
                                     }))(
            "flash",
            arrays.Define("FlashRow", "kFlash" + n, i.flash,
                          [](const FlashRow& f) {
                            return Braced({Number(f.percent), Number(f.flashC), Quoted(f.source)});
                          }))("gekibutsu", Bool(i.gekibutsu))("gekibutsuSource",
                                                              Quoted(i.gekibutsuSource))
            .Text());
  }
  // The array's name has to match the one that pointer writes, and it is defined before the
  // recipes' parts, which take addresses in it.
  const std::string ingredientList = arrays.Define("Ingredient", "kIngredients", ingredients, same);
  std::vector<std::string> recipes;
  for (std::size_t k = 0; k < book.recipes.size(); ++k) {
    const RecipeData& r = book.recipes[k];
    const std::string n = std::to_string(k);
    // The lambda captures by reference because it needs pointer, unlike the others, which work
    // from their row alone.
    const std::string parts = arrays.Define("Part", "kParts" + n, r.parts, [&](const Part& p) {
      return Braced({pointer(p.ingredient), Number(p.amount), UnitCode(p.unit), Quoted(p.source)});
    });
    const std::string steps =
        arrays.Define("RecipeStep", "kSteps" + n, r.steps, [](const RecipeStep& s) {
          // The test is for presence, not for the value: a step with part 0 is written as 0, and a
          // step without a part as std::nullopt.
          return Braced({Quoted(s.action), s.part ? std::to_string(*s.part) : "std::nullopt"});
        });
    recipes.push_back(
        Init()("id", Quoted(r.id))("baseMl", Number(r.baseMl))("main", pointer(r.main))(
            "waste", WasteCode(r.waste))("keeps", Bool(r.keeps))("source", Quoted(r.source))(
            "parts", parts)("steps", steps)("saturatedWith", pointer(r.saturatedWith))(
            "saturatedPercent", Number(r.saturatedPercent))("saturatedSource",
                                                            Quoted(r.saturatedSource))
            .Text());
  }
  // Finished as its own statement, so that every array is defined before arrays.Text() is read
  // below.
  const std::string bookInit =
      Init()("ingredients", ingredientList)("recipes",
                                            arrays.Define("RecipeData", "kRecipes", recipes, same))(
          "flammable",
          arrays.Define("FlammableRow", "kFlammable", book.flammable,
                        [](const FlammableRow& f) {
                          return Braced({Number(f.belowC), Quoted(f.hazard), Quoted(f.pictogram),
                                         Bool(f.danger), Quoted(f.source)});
                        }))("sources", arrays.Define("TableText", "kSources", book.sources, text))(
          "held", "{}")
          .Text();
  // Addresses of elements of a constant array at namespace scope are constant expressions, so the
  // recipes may point into kIngredients and still satisfy constinit.
  return "// Made from recipes.tsv by make_recipe_book at build time. Edit the book, not this "
         "file.\n"
         "#include \"preparation/recipe_book.h\"\n\n"
         "namespace preparation {\nnamespace {\n\n" +
         arrays.Text() + "\nconstinit const RecipeBook kBook = " + bookInit +
         ";\n\n}  // namespace\n\n"
         "const RecipeBook& TheRecipeBook() { return kBook; }\n\n}  // namespace preparation\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: make_recipe_book recipes.tsv reagents.tsv OUT.cpp\n";
    return 2;
  }
  try {
    // The table is parsed first because the recipe reader takes it, and being a named variable it
    // outlives the book, which is a temporary in the next statement.
    const Table table = ParseTable(ReadFile(argv[2]));
    // The temporary book lives until the end of this statement, long enough for Source to follow
    // its pointers; the result is a string of its own.
    const std::string source = Source(ParseRecipeBook(ReadFile(argv[1]), table));
    // Reached once both files have been accepted, so a refused book does not overwrite an earlier
    // output.
    std::ofstream out(argv[3], std::ios::binary);
    out << source;
    out.close();
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[3]);
  } catch (const std::exception& e) {
    std::cerr << "make_recipe_book: " << e.what() << '\n';
    // Exit code 1 means that reading, checking or writing failed; 2 is kept for a wrong number of
    // arguments.
    return 1;
  }
  return 0;
}
