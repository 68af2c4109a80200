// The table the program compiles in (written at build time by make_reagent_table) against the
// reader's reading of reagents.tsv itself: the same rows, texts and doubles, bit for bit; and
// the catalogues it compiles in against the files' own texts.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "preparation/catalogue.h"
#include "preparation/catalogue_reader.h"
#include "preparation/table.h"

namespace preparation {
namespace {

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(CompiledTable, IsTheReadersReadingOfTheFile) {
  const Table read = ParseTable(FileText(LABORION_REAGENTS_TSV));
  const Table& compiled = TheTable();
  ASSERT_EQ(compiled.reagents.size(), read.reagents.size());
  for (std::size_t i = 0; i < read.reagents.size(); ++i)
    EXPECT_TRUE(compiled.reagents[i] == read.reagents[i]) << read.reagents[i].id;
  EXPECT_EQ(compiled.sources, read.sources);
  EXPECT_TRUE(compiled.glass == read.glass);
  EXPECT_EQ(compiled.flasks, read.flasks);
  EXPECT_TRUE(compiled.balances == read.balances);
  EXPECT_TRUE(compiled == read);
}

// Every key of every language says the file's text: each {name} given as "{name}" itself, so
// the words come back as they are written.
TEST(CompiledCatalogue, SaysEveryTextOfTheFiles) {
  for (const std::string_view code : LanguageCodes()) {
    SCOPED_TRACE(code);
    const std::optional<Language> language = FindLanguage(code);
    ASSERT_TRUE(language);
    const auto file = ParseCatalogue(
        FileText(std::string(LABORION_MESSAGES_DIR) + "/" + std::string(code) + ".tsv"));
    ASSERT_FALSE(file.empty());
    for (const auto& [key, text] : file) {
      ASSERT_TRUE(HasMessage(key)) << key;
      Phrase phrase(key);
      for (std::size_t open = text.find('{'); open != std::string::npos;
           open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        const std::string name = text.substr(open + 1, close - open - 1);
        phrase.With(name, "{" + name + "}");
      }
      EXPECT_EQ(Say(*language, phrase), text) << key;
    }
  }
  // Before the first key, after the last, beside one, between two.
  for (const char* absent : {"", "a", "zzz", "act.coo", "act.cool.", "reagent.no-such-reagent"})
    EXPECT_FALSE(HasMessage(absent)) << absent;
}

}  // namespace
}  // namespace preparation
