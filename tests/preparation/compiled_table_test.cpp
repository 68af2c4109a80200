// The table the program compiles in (written at build time by make_reagent_table) against the
// reader's reading of reagents.tsv itself: the same rows, texts and doubles, bit for bit.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "preparation/table.h"

namespace preparation {
namespace {

TEST(CompiledTable, IsTheReadersReadingOfTheFile) {
  std::ifstream in(LABORION_REAGENTS_TSV, std::ios::binary);
  ASSERT_TRUE(in) << LABORION_REAGENTS_TSV;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const Table read = ParseTable(text);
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

}  // namespace
}  // namespace preparation
