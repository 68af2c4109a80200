#include "reagents/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "numbers/float_decimal.h"

namespace reagents {
namespace {

std::string TwoDigitExponent(int exponent) {
  std::string text(1, exponent < 0 ? '-' : '+');
  const int magnitude = std::abs(exponent);
  if (magnitude < 10) text += '0';
  text += std::to_string(magnitude);
  return text;
}

}  // namespace

SevenDigits RoundToSevenDigits(float x) {
  const float magnitude = std::fabs(x);
  if (magnitude == 0.0f) return {"0", 0};

  // The float's exact digits, zeros after them to eight.
  numbers::Decimal exact = numbers::ExactDecimal(magnitude);
  std::string& text = exact.digits;
  int leadExponent = exact.exponent + static_cast<int>(text.size()) - 1;
  if (text.size() < 8) text.resize(8, '0');

  std::int32_t kept = text[0] - '0';
  for (std::size_t i = 1; i < 7; ++i) kept = kept * 10 + (text[i] - '0');
  if (text[7] >= '5') ++kept;
  if (kept == 10000000) {  // carried into a new leading digit
    kept = 1000000;
    ++leadExponent;
  }
  int exponent = leadExponent - 6;
  while (kept % 10 == 0) {
    kept /= 10;
    ++exponent;
  }
  return {std::to_string(kept), exponent};
}

std::string NumberText(float x) {
  if (std::isnan(x)) return " NaN";
  if (std::isinf(x)) return x < 0.0f ? "-Inf" : " Inf";

  const SevenDigits rounded = RoundToSevenDigits(x);
  const std::string& digits = rounded.digits;
  const int n = static_cast<int>(digits.size());
  const int e = rounded.exponent;
  const int whole = e + n;  // digits before the point

  std::string text(1, x < 0.0f ? '-' : ' ');
  if (e >= -7 && e <= 7 && whole <= 7) {
    if (e >= 0) {
      text += digits;
      text.append(static_cast<std::size_t>(e), '0');
    } else if (whole > 0) {
      text.append(digits, 0, static_cast<std::size_t>(whole));
      text += '.';
      text.append(digits, static_cast<std::size_t>(whole));
    } else {
      text += '.';
      text.append(static_cast<std::size_t>(-whole), '0');
      text += digits;
    }
    return text;
  }

  text += digits[0];
  if (n > 1) {
    text += '.';
    text.append(digits, 1);
  }
  text += 'E';
  text += TwoDigitExponent(whole - 1);
  return text;
}

}  // namespace reagents
