#include "reagents/slots_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace reagents {

std::string SlotText(float value) {
  if (!std::isfinite(value)) return "null";
  if (value == 0.0f) return std::signbit(value) ? "-0" : "0";
  // The fewest significant digits that read back as the same float (strtof rounds
  // correctly, so the correctly rounded digits of that length are the ones).
  char buffer[48];
  int precision = 1;
  for (; precision < 9; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value) break;
  }
  std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
  const char* p = buffer;
  std::string sign;
  if (*p == '-') {
    sign = "-";
    ++p;
  }
  std::string digits;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  const int exponent = std::atoi(p + 1);
  const int count = static_cast<int>(digits.size());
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
    std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(static_cast<double>(value)));
    fixed += buffer;
  } else if (exponent >= 0) {
    fixed.append(digits, 0, exponent + 1).append(".").append(digits, exponent + 1);
  } else {
    fixed.append("0.").append(-exponent - 1, '0').append(digits);
  }
  return fixed.size() <= scientific.size() ? fixed : scientific;
}

}  // namespace reagents
