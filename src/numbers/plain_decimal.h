// Plain decimal numbers of up to 15 digits read as the nearest double, the same way in every
// locale and toolchain. Inline: the card and the browser's program read them without a
// library of their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace numbers {

// mantissa / 10^fraction as the nearest double, for a mantissa below 2^53 and a fraction of
// 0 to 15 digits: what ParseDecimal gives for those digits.
inline double DecimalValue(std::uint64_t mantissa, int fraction) {
  // Both operands are exact (below 2^53), so the quotient is the correctly rounded value.
  constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  return static_cast<double>(mantissa) / kPowers[fraction];
}

// Digits with at most one point ("12", "0.5", ".5", "3."), at most 15 digits, nothing else:
// no sign, blank, exponent, "nan" or "inf". The value is the nearest double.
inline std::optional<double> ParseDecimal(std::string_view text) {
  std::uint64_t mantissa = 0;
  int digits = 0;
  int fraction = 0;
  bool point = false;
  for (const char c : text) {
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      if (digits == 0 && c == '0' && !point) continue;  // leading zeros carry nothing
      if (++digits > 15) return std::nullopt;
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
      if (point) ++fraction;
    } else {
      return std::nullopt;
    }
  }
  const bool anyDigit = text.find_first_of("0123456789") != std::string_view::npos;
  if (!anyDigit) return std::nullopt;
  return DecimalValue(mantissa, fraction);
}

}  // namespace numbers
