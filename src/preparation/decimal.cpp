#include "preparation/decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "numbers/natural.h"

namespace preparation {

namespace {

// At most 63 characters, as these figures have always been written.
std::string Cut(std::string text) {
  if (text.size() > 63) text.resize(63);
  return text;
}

}  // namespace

std::string FixedPoint(double value, int decimals) {
  const bool negative = std::signbit(value);
  if (std::isnan(value)) return negative ? "-nan" : "nan";
  if (std::isinf(value)) return negative ? "-inf" : "inf";
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>(bits >> 52 & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  // value = mantissa * 2^exponent, exactly
  const std::uint64_t mantissa = biased ? fraction | std::uint64_t{1} << 52 : fraction;
  const int exponent = (biased ? biased : 1) - 1075;
  numbers::Natural n(mantissa);
  for (int i = 0; i < decimals; ++i) n.Multiply(10);
  for (int up = exponent; up > 0; up -= 31) n.Multiply(std::uint32_t{1} << std::min(up, 31));
  if (exponent < 0) n.ShiftRightRounded(-exponent);
  std::string digits;
  while (!n.Zero() || static_cast<int>(digits.size()) <= decimals)
    digits += static_cast<char>('0' + n.Divide(10));
  if (decimals > 0) digits.insert(static_cast<std::size_t>(decimals), 1, '.');
  if (negative) digits += '-';
  return {digits.rbegin(), digits.rend()};
}

std::string Hex(unsigned value, int digits) {
  std::string out(static_cast<std::size_t>(digits), '0');
  for (int i = digits; i-- > 0 && value; value >>= 4) out[i] = "0123456789abcdef"[value & 15];
  return out;
}

std::string Padded(unsigned value, int digits) {
  std::string out(static_cast<std::size_t>(digits), '0');
  for (int i = digits; i-- > 0 && value; value /= 10) out[i] = static_cast<char>('0' + value % 10);
  return out;
}

std::string Decimals(double value, int decimals) {
  std::string out = Cut(FixedPoint(value, decimals));
  if (out.find('.') != std::string::npos) {
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
  }
  if (out == "-0") out = "0";
  return out;
}

std::string Fixed(double value, int decimals) {
  std::string out = Cut(FixedPoint(value, decimals));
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
