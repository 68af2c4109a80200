// The catalogues as the build writes them (tools/make_reagent_table from messages/*.tsv):
// the keys in rising order, and for each language its texts in the keys' order. The texts lie
// in one constant, NUL-terminated one after the other; a 16-bit offset gives where each
// stretch of kTextsEvery texts begins, and a text is found by stepping over the stretch's
// earlier ones: a few bytes for the lot instead of a pointer a text. The keys are pointers to
// literals, shared with the program's own literals of the same keys.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace preparation::catalogue_data {

inline constexpr std::size_t kTextsEvery = 16;

struct Data {
  std::span<const char* const> languages;
  std::span<const char* const> keys;
  const char* texts;  // languages.size() rows of keys.size() texts
  std::span<const std::uint16_t> textsAt;
  std::string_view Text(std::size_t i) const;
};

// Written by make_reagent_table.
extern const Data kCatalogue;

}  // namespace preparation::catalogue_data
