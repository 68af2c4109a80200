#pragma once

#include <string>

namespace reagents {

// The text written into a blank of an answer sentence, at most six characters
// for any result from 0 up to 99999 (and for every small result).
// `smallDigits` is the count of digits shown after "0.0" for results from
// 0.01 up to 0.1.
std::string FormatResult(float value, int smallDigits);

// The water field of the dissolving screens: as FormatResult with two small
// digits, except that water above the wanted volume shows the wanted volume.
std::string FormatWater(float value, float wantedVolume);

}  // namespace reagents
