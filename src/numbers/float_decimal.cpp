#include "numbers/float_decimal.h"

#include <cstdint>
#include <cstring>

#include "numbers/natural.h"

namespace numbers {

Decimal ExactDecimal(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>(bits >> 23 & 0xFF);
  const std::uint32_t fraction = bits & 0x7FFFFF;
  // |value| = mantissa × 2^power exactly; below 1 that is mantissa × 5^-power × 10^power.
  const std::uint32_t mantissa = biased ? fraction | 0x800000 : fraction;
  const int power = (biased ? biased : 1) - 150;
  Natural n(mantissa);
  for (int i = power; i > 0; --i) n.Multiply(2);
  for (int i = power; i < 0; ++i) n.Multiply(5);
  Decimal out{"", power < 0 ? power : 0};
  do out.digits.insert(out.digits.begin(), static_cast<char>('0' + n.Divide(10)));
  while (!n.Zero());
  while (out.digits.size() > 1 && out.digits.back() == '0') {
    out.digits.pop_back();
    ++out.exponent;
  }
  return out;
}

Decimal RoundedDecimal(float value, int significant) {
  Decimal d = ExactDecimal(value);
  const int size = static_cast<int>(d.digits.size());
  const int dropped = size - significant;
  d.exponent += dropped;
  if (dropped <= 0) {
    d.digits.append(static_cast<std::size_t>(-dropped), '0');
    return d;
  }
  const char first = d.digits[static_cast<std::size_t>(significant)];
  const bool rest = d.digits.find_first_not_of('0', static_cast<std::size_t>(significant) + 1) !=
                    std::string::npos;
  d.digits.resize(static_cast<std::size_t>(significant));
  const bool odd = (d.digits.back() - '0') % 2 != 0;
  if (first > '5' || (first == '5' && (rest || odd))) {
    int i = significant;
    while (i-- > 0 && d.digits[static_cast<std::size_t>(i)] == '9')
      d.digits[static_cast<std::size_t>(i)] = '0';
    if (i < 0) {  // 99..9 carried into 100..0: one digit more, so one place up
      d.digits[0] = '1';
      ++d.exponent;
    } else {
      ++d.digits[static_cast<std::size_t>(i)];
    }
  }
  return d;
}

namespace {

// Digits past these leave the result to a sticky bit: a midpoint between two floats has at
// most 113 significant digits, so the ones beyond can only tell "above" from "on".
constexpr std::size_t kKeptDigits = 120;

}  // namespace

float NearestFloat(std::string_view digits, int exponent) {
  const std::size_t lead = digits.find_first_not_of('0');
  if (lead == std::string_view::npos) return 0.0f;
  digits.remove_prefix(lead);
  bool sticky = false;
  if (digits.size() > kKeptDigits) {
    sticky = digits.find_first_not_of('0', kKeptDigits) != std::string_view::npos;
    exponent += static_cast<int>(digits.size() - kKeptDigits);
    digits = digits.substr(0, kKeptDigits);
  }
  // The value lies in [10^(top-1), 10^top).
  const int top = exponent + static_cast<int>(digits.size());
  constexpr std::uint32_t kInfinity = 0x7F800000;
  std::uint32_t bits = kInfinity;
  if (top < -45) {  // below 10^-46, under half the smallest subnormal
    bits = 0;
  } else if (top <= 39) {  // at least 10^39 is beyond the largest float
    Natural n(0);
    for (const char c : digits) n.MultiplyAdd(10, static_cast<std::uint32_t>(c - '0'));
    for (; exponent > 0; --exponent) n.Multiply(10);
    // n × 2^scale / 10^-exponent with at least 27 bits before the point: the 24 kept, the
    // rounding bit and two more (10/3 > log2 10).
    int scale = 28 - n.Length() - exponent * 10 / 3 + 1;
    if (scale < 0) scale = 0;
    for (int up = scale; up > 0; up -= 31) n.Multiply(std::uint32_t{1} << (up < 31 ? up : 31));
    for (; exponent < 0; ++exponent) sticky |= n.Divide(10) != 0;
    // The lowest kept bit's weight: 2^(highest - 23), or 2^-149 for a subnormal.
    const int highest = n.Length() - 1 - scale;
    const int low = highest - 23 > -149 ? highest - 23 : -149;
    const int shift = low + scale;
    std::uint32_t mantissa = 0;
    for (int i = 24; i-- > 0;) mantissa = mantissa << 1 | (n.Bit(shift + i) ? 1 : 0);
    if (n.Bit(shift - 1) && (sticky || n.AnyBitBelow(shift - 1) || (mantissa & 1))) ++mantissa;
    // A carry into 2^24 lands in the exponent field by itself.
    const std::uint64_t assembled = (std::uint64_t(low + 149) << 23) + mantissa;
    if (assembled < kInfinity) bits = static_cast<std::uint32_t>(assembled);
  }
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace numbers
