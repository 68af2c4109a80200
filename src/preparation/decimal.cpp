#include "preparation/decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace preparation {

double DecimalValue(std::uint64_t mantissa, int fraction) {
  // Both operands are exact (below 2^53), so the quotient is the correctly rounded value.
  constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  return static_cast<double>(mantissa) / kPowers[fraction];
}

std::optional<double> ParseDecimal(std::string_view text) {
  std::uint64_t mantissa = 0;
  int digits = 0;
  int fraction = 0;
  bool point = false;
  for (const char c : text) {
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      if (digits == 0 && c == '0' && !point) continue;  // leading zeros carry nothing
      if (++digits > 15) return std::nullopt;
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
      if (point) ++fraction;
    } else {
      return std::nullopt;
    }
  }
  const bool anyDigit = text.find_first_of("0123456789") != std::string_view::npos;
  if (!anyDigit) return std::nullopt;
  return DecimalValue(mantissa, fraction);
}

namespace {

// A natural number of up to 1536 bits, its 32-bit words lowest first: room for a double's
// 53-bit mantissa times 2^971 times 10^40.
class Natural {
 public:
  explicit Natural(std::uint64_t v)
      : words_{static_cast<std::uint32_t>(v), static_cast<std::uint32_t>(v >> 32)} {}

  void Multiply(std::uint32_t by) {
    std::uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      carry += std::uint64_t{words_[i]} * by;
      words_[i] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    if (carry) words_[size_++] = static_cast<std::uint32_t>(carry);
  }

  // Drops the lowest `bits` bits (at least one), rounding half to even.
  void ShiftRightRounded(int bits) {
    const bool half = Bit(bits - 1);
    bool below = false;  // any bit under the half's
    for (int i = 0; i < bits - 1 && !below; ++i) below = Bit(i);
    const int words = bits / 32, shift = bits % 32;
    for (int i = 0; i < size_; ++i) {
      const std::uint64_t low = i + words < size_ ? words_[i + words] : 0;
      const std::uint64_t high = i + words + 1 < size_ ? words_[i + words + 1] : 0;
      words_[i] = static_cast<std::uint32_t>(((high << 32) | low) >> shift);
    }
    if (half && (below || (words_[0] & 1))) Add1();
  }

  // The remainder of a division by `by`, the quotient left in place.
  std::uint32_t Divide(std::uint32_t by) {
    std::uint64_t rest = 0;
    for (int i = size_; i-- > 0;) {
      rest = (rest << 32) | words_[i];
      words_[i] = static_cast<std::uint32_t>(rest / by);
      rest %= by;
    }
    while (size_ > 0 && words_[size_ - 1] == 0) --size_;
    return static_cast<std::uint32_t>(rest);
  }

  bool Zero() const {
    for (int i = 0; i < size_; ++i)
      if (words_[i]) return false;
    return true;
  }

 private:
  bool Bit(int i) const { return i / 32 < size_ && (words_[i / 32] >> (i % 32) & 1); }

  void Add1() {
    for (int i = 0; i < size_; ++i)
      if (++words_[i]) return;
    words_[size_++] = 1;
  }

  std::uint32_t words_[48] = {};
  int size_ = 2;
};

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
  Natural n(mantissa);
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
