// The program's one sort against the library's, on lengths around the merge widths, and the
// order of the keys that make a sort by position stable.
#include "machine/key_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

TEST(KeySort, SortsLikeTheLibraryForEveryLengthAndRepeatedKeys) {
  std::mt19937_64 random(7);
  // Empty, one key, odd remainders at each width, and a screen's worth.
  for (const std::size_t length : {0u, 1u, 2u, 3u, 5u, 8u, 9u, 31u, 33u, 64u, 1000u, 2001u}) {
    for (const std::uint64_t spread : {std::uint64_t{3}, ~std::uint64_t{0}}) {  // ties, none
      std::vector<std::uint64_t> keys(length);
      for (std::uint64_t& key : keys) key = random() % spread;
      std::vector<std::uint64_t> expected = keys;
      std::sort(expected.begin(), expected.end());
      machine::SortKeys(keys);
      EXPECT_EQ(keys, expected) << length << " keys below " << spread;
    }
  }
  std::vector<std::uint64_t> falling{9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
  machine::SortKeys(falling);
  EXPECT_EQ(falling, (std::vector<std::uint64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(KeySort, PlaceKeysOrderByMajorThenMinorThenPlace) {
  struct Record {
    int major, minor;
    std::size_t place;
  };
  // Ascending: negative coordinates before zero, the 16-bit ends, ties left to the place.
  const Record ascending[] = {{-32768, 0, 5}, {-1, 400, 0},     {-1, 401, 2}, {0, -32768, 9},
                              {0, -1, 1},     {0, 0, 3},        {0, 0, 4},    {0, 0, 0xFFFFFFFF},
                              {16, 639, 0},   {32767, 32767, 6}};
  std::vector<std::uint64_t> keys;
  for (const Record& r : ascending) keys.push_back(machine::PlaceKey(r.major, r.minor, r.place));
  std::reverse(keys.begin(), keys.end());
  machine::SortKeys(keys);
  ASSERT_EQ(keys.size(), std::size(ascending));
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const Record& r = ascending[i];
    EXPECT_EQ(keys[i], machine::PlaceKey(r.major, r.minor, r.place)) << i;
    EXPECT_EQ(machine::KeyPlace(keys[i]), r.place) << i;
  }
}

}  // namespace
