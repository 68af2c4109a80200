#include "reagents/result_text.h"

#include <optional>

#include "reagents/number_text.h"

namespace reagents {
namespace {

// The limits are single-precision values like every other constant.
constexpr float kOne = 1.0f;
constexpr float kTenth = 0.1f;
constexpr float kHundredth = 0.01f;
constexpr std::size_t kFieldWidth = 6;

std::string FirstSix(const std::string& text) { return text.substr(0, kFieldWidth); }

// Results above 0 and below 0.01, at their true size within six characters:
// "0.00dd" or "0.000d" (digits cut, not rounded), and "dE-nn" once even the
// first digit would fall outside six characters. Laid out from the digits
// rounded to seven places, so a value that rounds up to the next power of ten
// is shown at that power.
std::string TinyText(float x) {
  const SevenDigits rounded = RoundToSevenDigits(x);
  const int lead = rounded.exponent + static_cast<int>(rounded.digits.size()) - 1;
  std::string text;
  if (lead >= -4) {
    text = "0.";
    text.append(static_cast<std::size_t>(-lead - 1), '0');
    text += rounded.digits;
    return FirstSix(text);
  }
  text += rounded.digits[0];
  text += "E-";
  if (-lead < 10) text += '0';
  text += std::to_string(-lead);
  return text;
}

// The forms shared by every field, for results from above 0 up to below 1.
std::optional<std::string> FractionText(float x, int smallDigits) {
  if (x >= kTenth && x < kOne) {
    std::string text = "0";
    text.append(NumberText(x), 1, 4);
    return text;
  }
  if (x >= kHundredth && x < kTenth) {
    // The one double-precision step: the product is rounded back to single.
    const double product = static_cast<double>(x) * 100000000.0;
    const float scaled = static_cast<float>(product);
    std::string text = "0.0";
    text.append(NumberText(scaled), 1, static_cast<std::size_t>(smallDigits));
    return text;
  }
  if (x > 0.0f && x < kHundredth) {
    return TinyText(x);
  }
  return std::nullopt;
}

}  // namespace

std::string FormatResult(float value, int smallDigits) {
  if (auto text = FractionText(value, smallDigits)) return *text;
  return FirstSix(NumberText(value));
}

std::string FormatWater(float value, float wantedVolume) {
  if (auto text = FractionText(value, 2)) return *text;
  if (value > wantedVolume) return NumberText(wantedVolume);
  return FirstSix(NumberText(value));
}

}  // namespace reagents
