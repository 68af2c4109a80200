#include "machine/glyph_resident.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "machine/glyph_data.h"
#include "machine/key_sort.h"

namespace machine::glyph_resident {

const Lists& TheLists() {
  static const Lists lists = [] {
    Lists made;
    made.codes.reserve(static_cast<std::size_t>(glyph_data::kResidentCount));
    int flat = -1;
    for (std::size_t i = 0; i < glyph_data::kResidentStepsSize; ++i) {
      int step = glyph_data::kResidentSteps[i];
      if (step == 0 && i + 2 < glyph_data::kResidentStepsSize) {
        step = glyph_data::kResidentSteps[i + 1] | glyph_data::kResidentSteps[i + 2] << 8;
        i += 2;
      }
      flat += step;
      const int row = flat / glyph_data::kJisCells, cell = flat % glyph_data::kJisCells;
      made.codes.push_back(static_cast<std::uint16_t>((0x21 + row) << 8 | (0x21 + cell)));
    }
    std::vector<std::uint64_t> pairs;
    for (std::size_t i = 0; i < made.codes.size(); ++i)
      if (glyph_data::kResidentReverse[i / 8] >> (i % 8) & 1)
        pairs.push_back(std::uint32_t{glyph_data::kResidentReading[i]} << 16 | made.codes[i]);
    SortKeys(pairs);
    made.unicodeToJis.assign(pairs.begin(), pairs.end());
    return made;
  }();
  return lists;
}

}  // namespace machine::glyph_resident
