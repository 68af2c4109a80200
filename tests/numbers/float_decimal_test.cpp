#include "numbers/float_decimal.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "machine/number_entry.h"

namespace {

// "12.5" as the digits and power of ten NearestFloat takes.
float Nearest(const std::string& text) {
  const std::size_t point = text.find('.');
  std::string digits = text.substr(0, point);
  int exponent = 0;
  if (point != std::string::npos) {
    digits += text.substr(point + 1);
    exponent = -static_cast<int>(text.size() - point - 1);
  }
  return numbers::NearestFloat(digits, exponent);
}

std::uint32_t Bits(float f) {
  std::uint32_t b = 0;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

float FromBits(std::uint32_t b) {
  float f = 0;
  std::memcpy(&f, &b, sizeof f);
  return f;
}

// The exact value of a double as plain decimal text (no exponent), from printf.
std::string PlainExact(double value) {
  char buffer[1200];
  std::snprintf(buffer, sizeof buffer, "%.1100f", value);
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  return text;
}

void ExpectLikeStrtof(const std::string& text) {
  EXPECT_EQ(Bits(Nearest(text)), Bits(std::strtof(text.c_str(), nullptr))) << text;
}

// Every entry of up to six characters from digits, point, signs and a blank: what the number
// entry reads, against strtof.
TEST(NumberEntryValue, ReadsEveryShortEntryAsStrtof) {
  const std::string alphabet = "0123456789.-+ ";
  std::string text;
  for (int length = 1; length <= 6; ++length) {
    std::vector<int> at(static_cast<std::size_t>(length), 0);
    for (;;) {
      text.clear();
      for (const int i : at) text += alphabet[static_cast<std::size_t>(i)];
      if (const auto value = machine::ParseNumberEntry(text)) {
        // strtof skips the blanks in front; a blank line is 0.
        const float expected = std::strtof(text.c_str(), nullptr);
        ASSERT_EQ(Bits(*value), Bits(expected)) << '"' << text << '"';
      }
      int k = length - 1;
      while (k >= 0 && ++at[static_cast<std::size_t>(k)] == static_cast<int>(alphabet.size()))
        at[static_cast<std::size_t>(k--)] = 0;
      if (k < 0) break;
    }
  }
}

TEST(NearestFloat, LongRandomDecimalsAsStrtof) {
  std::mt19937 random(20240104);
  for (int round = 0; round < 20000; ++round) {
    const int length = 1 + static_cast<int>(random() % 60);
    std::string text;
    for (int i = 0; i < length; ++i) text += static_cast<char>('0' + random() % 10);
    const std::size_t point = random() % (text.size() + 1);
    text.insert(point, 1, '.');
    // Leading zeros after the point reach the subnormals and below.
    if (random() % 4 == 0) text.insert(point + 1, static_cast<std::size_t>(random() % 50), '0');
    ExpectLikeStrtof(text);
  }
}

// Halfway between neighbouring floats, exactly and a hair either side, across the range:
// the ties go to the even one, the rest to the nearer.
TEST(NearestFloat, TiesAndTheirNeighboursAsStrtof) {
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    std::uint32_t b = random() % 0x7F7FFFFF;
    if (round < 40) b = static_cast<std::uint32_t>(round);  // the subnormals' bottom
    const double low = FromBits(b), high = FromBits(b + 1);
    const std::string tie = PlainExact((low + high) / 2);
    ExpectLikeStrtof(tie);
    ExpectLikeStrtof(tie + "000000000000000000000000000000000000000000000000000000000001");
    std::string below = tie;
    std::size_t i = below.size();
    while (below[--i] == '0' || below[i] == '.') {
    }
    --below[i];  // the last nonzero digit one lower, then nines
    ExpectLikeStrtof(below + "9999999999999999999999999999999999999999999999999999999999");
  }
}

TEST(NearestFloat, EdgesOfTheRange) {
  const double largest = FLT_MAX;
  const double overflow = largest + std::ldexp(1.0, 103);  // halfway to 2^128
  const double tiny = std::ldexp(1.0, -150);               // half the smallest subnormal
  for (const std::string& text :
       {std::string("0"), std::string("000.000"), std::string("1"), std::string("16777217"),
        PlainExact(largest), PlainExact(overflow), PlainExact(overflow) + "1",
        PlainExact(std::nextafter(overflow, 0.0)), std::string(45, '9'),
        std::string("1") + std::string(39, '0'), PlainExact(tiny), PlainExact(tiny) + "1",
        PlainExact(std::nextafter(tiny, 0.0)), PlainExact(3 * tiny), PlainExact(FLT_MIN),
        PlainExact(std::nextafter(double{FLT_MIN}, 0.0)), "0." + std::string(200, '0') + "1",
        std::string(300, '1') + ".5"})
    ExpectLikeStrtof(text);
}

// The digits "%.*e" writes, for random floats of every size and small ones with halves.
TEST(RoundedDecimal, DigitsAsPrintf) {
  std::mt19937 random(99);
  for (int round = 0; round < 60000; ++round) {
    float value = FromBits(random() % 0x7F800000);
    if (round % 3 == 0) value = static_cast<float>(random() % 100000) / 8;  // exact halves
    const int significant = 1 + round % 9;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, static_cast<double>(value));
    const numbers::Decimal d = numbers::RoundedDecimal(value, significant);
    std::string expected;
    for (const char* p = buffer; *p != 'e'; ++p)
      if (*p != '.') expected += *p;
    ASSERT_EQ(d.digits, expected) << buffer;
    ASSERT_EQ(d.exponent + significant - 1, std::atoi(std::strchr(buffer, 'e') + 1)) << buffer;
  }
}

TEST(ExactDecimal, AllDigitsOfTheExtremesAsPrintf) {
  for (const float value : {FLT_MAX, FLT_MIN, FromBits(1), FromBits(0x7FFFFF), 1.0f, 100.0f, 0.1f,
                            16777216.0f, 3.0e-39f}) {
    char buffer[200];
    std::snprintf(buffer, sizeof buffer, "%.150e", static_cast<double>(value));
    std::string expected;
    for (const char* p = buffer; *p != 'e'; ++p)
      if (*p != '.') expected += *p;
    while (expected.size() > 1 && expected.back() == '0') expected.pop_back();
    const int lead = std::atoi(std::strchr(buffer, 'e') + 1);
    const numbers::Decimal d = numbers::ExactDecimal(value);
    EXPECT_EQ(d.digits, expected) << buffer;
    EXPECT_EQ(d.exponent + static_cast<int>(d.digits.size()) - 1, lead) << buffer;
  }
}

}  // namespace
