#pragma once

#include <string>

namespace reagents {

// |x| rounded to seven significant digits (a digit 5 or more in the eighth
// place rounds up), trailing zeros removed: |x| = digits * 10^exponent.
// Zero gives the digits "0" with exponent 0.
struct SevenDigits {
  std::string digits;
  int exponent = 0;  // power of ten of the last kept digit
};

// Expects a finite x.
SevenDigits RoundToSevenDigits(float x);

// The system's text form of a number: a sign character ("-" or a blank), then
// fixed form without a zero before the point, or the form d.dddE+nn.
// Non-finite values give " NaN", " Inf" or "-Inf".
std::string NumberText(float x);

}  // namespace reagents
