// Single-precision numbers to and from decimal digits, exactly: the same digits and values as
// the C library's "%.*e" and strtof, without them.
#pragma once

#include <string>
#include <string_view>

namespace numbers {

// digits × 10^exponent.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// The exact value of a finite float's magnitude (every float is a finite decimal), no zero
// before or after the digits but "0" itself.
Decimal ExactDecimal(float value);

// The magnitude rounded to `significant` digits (at least 1), a tie to the even digit, with
// the trailing zeros: the digits "%.*e" writes for precision significant - 1.
Decimal RoundedDecimal(float value, int significant);

// The float nearest to digits × 10^exponent (digits only, any number of them), a tie to the
// even one: what strtof gives for that text, infinity above the largest float, 0 or a
// subnormal below the smallest normal one.
float NearestFloat(std::string_view digits, int exponent);

}  // namespace numbers
