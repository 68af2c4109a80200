#include "reagents/slots_text.h"

#include <cmath>
#include <cstdlib>

#include "numbers/float_decimal.h"

namespace reagents {

std::string SlotText(float value) {
  if (!std::isfinite(value)) return "null";
  if (value == 0.0f) return std::signbit(value) ? "-0" : "0";
  // The fewest significant digits that read back as the same float (correctly rounded both
  // ways, so the correctly rounded digits of that length are the ones).
  const float absolute = std::fabs(value);
  numbers::Decimal rounded;
  for (int precision = 1; precision <= 9; ++precision) {
    rounded = numbers::RoundedDecimal(absolute, precision);
    if (numbers::NearestFloat(rounded.digits, rounded.exponent) == absolute) break;
  }
  const std::string sign = std::signbit(value) ? "-" : "";
  const std::string& digits = rounded.digits;
  const int count = static_cast<int>(digits.size());
  const int exponent = rounded.exponent + count - 1;  // of the first digit
  // Scientific as d.ddde+XX, fixed without an exponent; the shorter, fixed on a tie.
  std::string scientific = sign;
  scientific += digits[0];
  if (count > 1) scientific.append(".").append(digits, 1);
  const int magnitude = std::abs(exponent);
  scientific += exponent < 0 ? "e-" : "e+";
  if (magnitude < 10) scientific += '0';
  scientific += std::to_string(magnitude);
  std::string fixed = sign;
  if (exponent >= count - 1) {
    // A whole number in fixed form shows its exact digits, not the shortest ones padded.
    const numbers::Decimal exact = numbers::ExactDecimal(absolute);
    fixed += exact.digits;
    fixed.append(static_cast<std::size_t>(exact.exponent), '0');
  } else if (exponent >= 0) {
    fixed.append(digits, 0, exponent + 1).append(".").append(digits, exponent + 1);
  } else {
    fixed.append("0.").append(-exponent - 1, '0').append(digits);
  }
  return fixed.size() <= scientific.size() ? fixed : scientific;
}

}  // namespace reagents
