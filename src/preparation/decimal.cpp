#include "preparation/decimal.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace preparation {

double DecimalValue(std::uint64_t mantissa, int fraction) {
  // Both operands are exact (below 2^53), so the quotient is the correctly rounded value.
  constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  return static_cast<double>(mantissa) / kPowers[fraction];
}

std::optional<double> ParseDecimal(std::string_view text) {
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

std::string Decimals(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string out = buffer;
  if (out.find('.') != std::string::npos) {
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
  }
  if (out == "-0") out = "0";
  return out;
}

std::string Fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string out = buffer;
  if (out.starts_with('-') && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
  return out;
}

std::string Significant(double value, int significant) {
  if (value == 0 || !std::isfinite(value)) return Decimals(value, 0);
  const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  int decimals = significant - 1 - magnitude;
  if (decimals < 0) decimals = 0;
  if (decimals > 6) decimals = 6;
  return Decimals(value, decimals);
}

}  // namespace preparation
