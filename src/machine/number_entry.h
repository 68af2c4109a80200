// The number typed on a calculation screen: one plain decimal number, optionally signed, with
// an optional point, surrounded by blanks (no exponent: a letter makes it unreadable). Full-width
// digits, point, plus and minus (as a Japanese input method types them) count as the ordinary ones.
#pragma once

#include <optional>
#include <string_view>

namespace machine {

// The single-precision number nearest to the text; an empty (or blank) line gives 0. Returns
// nothing for text that is not one number (letters, two numbers, inf, nan, hex) or a number
// single precision cannot hold (its magnitude overflows, or a non-zero value underflows).
std::optional<float> ParseNumberEntry(std::string_view shiftJis);

}  // namespace machine
