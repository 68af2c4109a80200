// A natural number of up to 1536 bits for exact decimal and binary conversions: room for a
// double's 53-bit mantissa times 2^971 times 10^40, or a float's 24-bit one times 5^149.
#pragma once

#include <cstdint>

namespace numbers {

class Natural {
 public:
  explicit Natural(std::uint64_t v)
      : words_{static_cast<std::uint32_t>(v), static_cast<std::uint32_t>(v >> 32)} {}

  void Multiply(std::uint32_t by) { MultiplyAdd(by, 0); }

  // this = this * by + add
  void MultiplyAdd(std::uint32_t by, std::uint32_t add) {
    std::uint64_t carry = add;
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
    const bool below = AnyBitBelow(bits - 1);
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

  bool Bit(int i) const { return i >= 0 && i / 32 < size_ && (words_[i / 32] >> (i % 32) & 1); }

  bool AnyBitBelow(int bits) const {
    for (int i = 0; i < bits; ++i)
      if (Bit(i)) return true;
    return false;
  }

  // The number of bits up to the highest set one (0 for zero).
  int Length() const {
    for (int i = size_; i-- > 0;)
      for (int b = 32; b-- > 0;)
        if (words_[i] >> b & 1) return i * 32 + b + 1;
    return 0;
  }

 private:
  void Add1() {
    for (int i = 0; i < size_; ++i)
      if (++words_[i]) return;
    words_[size_++] = 1;
  }

  std::uint32_t words_[48] = {};
  int size_ = 2;
};

}  // namespace numbers
