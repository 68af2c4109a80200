// The catalogues as the build writes them (tools/make_reagent_table from messages/*.tsv):
// the keys in rising order, and for each language its texts in the keys' order. The texts lie
// in one constant of NUL-terminated texts, found by 16-bit offsets: half the size of a
// pointer apiece. The keys are pointers to literals, shared with the program's own.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace preparation::catalogue_data {

struct Data {
  std::span<const char* const> languages;
  std::span<const char* const> keys;
  const char* texts;
  std::span<const std::uint16_t> textsAt;  // languages.size() rows of keys.size() texts
  std::string_view Text(std::size_t i) const { return texts + textsAt[i]; }
};

// Written by make_reagent_table.
extern const Data kCatalogue;

}  // namespace preparation::catalogue_data
