// Plain decimal numbers, read and written the same way in every locale and toolchain.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numbers/plain_decimal.h"

namespace preparation {

// Plain decimals of up to 15 digits, read as the nearest double.
using numbers::DecimalValue;
using numbers::ParseDecimal;

// What printf's "%.*f" writes for `decimals` from 0 to 40: the double's exact binary value
// rounded to that many places, a tie to the even digit; "-" before any negative value, -0
// and what rounds to zero included; "inf", "-inf", "nan" or "-nan" for the rest.
std::string FixedPoint(double value, int decimals);

// `value` in lowercase hexadecimal, zeros in front to `digits` digits: Hex(0x1b, 4) == "001b".
std::string Hex(unsigned value, int digits);

// `value` in decimal, zeros in front to `digits` digits: Padded(7, 2) == "07".
std::string Padded(unsigned value, int digits);

// `value` with at most `decimals` digits after the point, trailing zeros dropped:
// Decimals(83.2381, 1) == "83.2", Decimals(1320, 2) == "1320", Decimals(0.1, 3) == "0.1".
std::string Decimals(double value, int decimals);

// `value` with exactly `decimals` digits after the point: Fixed(88, 1) == "88.0".
std::string Fixed(double value, int decimals);

// `value` to `significant` significant digits (at most 6 after the point), as Decimals writes.
std::string Significant(double value, int significant);

}  // namespace preparation
