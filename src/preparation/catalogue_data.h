// The catalogues as the build writes them (tools/make_reagent_table from messages/*.tsv):
// the keys in rising order, and for each language its texts in the keys' order. Keys and
// texts each lie in one constant, NUL-terminated one after the other; a 16-bit offset gives
// where each stretch of kTextsEvery of them begins, and one is found by stepping over the
// stretch's earlier ones: a few bytes for the lot instead of a pointer apiece, which gzip
// could barely shorten. (The keys the program names are then written twice, in its literals
// and here: more raw bytes, fewer gzipped.)
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace preparation::catalogue_data {

inline constexpr std::size_t kTextsEvery = 16;

struct Data {
  std::span<const char* const> languages;
  std::size_t keyCount;
  const char* keys;
  std::span<const std::uint16_t> keysAt;
  const char* texts;  // languages.size() rows of keyCount texts
  std::span<const std::uint16_t> textsAt;
  std::string_view Text(std::size_t i) const;
};

// Written by make_reagent_table.
extern const Data kCatalogue;

}  // namespace preparation::catalogue_data
