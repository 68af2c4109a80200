#include "machine/number_entry.h"

#include <string>

#include "numbers/float_decimal.h"

namespace machine {

char NumberCharacterOf(std::uint16_t sjisCode) {
  if (sjisCode >= 0x824F && sjisCode <= 0x8258) return static_cast<char>('0' + (sjisCode - 0x824F));
  switch (sjisCode) {
    case 0x8144:
      return '.';
    case 0x817B:
      return '+';
    case 0x817C:
      return '-';
    default:
      return 0;
  }
}

namespace {

// Returns the ASCII text, or nothing when a double-byte character other than the full-width
// number characters and blank occurs.
std::optional<std::string> ToAscii(std::string_view sjis) {
  std::string out;
  for (std::size_t i = 0; i < sjis.size(); ++i) {
    const auto b = static_cast<unsigned char>(sjis[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      continue;
    }
    if (i + 1 >= sjis.size()) return std::nullopt;
    const auto code = static_cast<std::uint16_t>(b << 8 | static_cast<unsigned char>(sjis[++i]));
    const char ascii = code == 0x8140 ? ' ' : NumberCharacterOf(code);
    if (ascii == 0) return std::nullopt;
    out += ascii;
  }
  return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// [+-]? (digits [. digits?] | . digits): a plain decimal number, no exponent.
bool IsPlainDecimal(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  return digits > 0 && i == s.size();
}

}  // namespace

std::optional<float> ParseNumberEntry(std::string_view shiftJis) {
  const auto ascii = ToAscii(shiftJis);
  if (!ascii) return std::nullopt;
  std::string_view s = *ascii;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (s.empty()) return 0.0f;
  if (!IsPlainDecimal(s)) return std::nullopt;
  const bool negative = s.front() == '-';
  if (s.front() == '+' || s.front() == '-') s.remove_prefix(1);
  // Correctly rounded, as strtof in the C locale would read it. A number beyond single
  // precision comes back as infinity, which the entry limits refuse like any other number above
  // them; one too small for it (not 0 itself) comes back as 0, the value single precision holds
  // for it. Subnormals are kept.
  const std::size_t point = s.find('.');
  std::string digits(s.substr(0, point));
  int exponent = 0;
  if (point != std::string_view::npos) {
    digits += s.substr(point + 1);
    exponent = -static_cast<int>(s.size() - point - 1);
  }
  const float value = numbers::NearestFloat(digits, exponent);
  return negative ? -value : value;
}

}  // namespace machine
