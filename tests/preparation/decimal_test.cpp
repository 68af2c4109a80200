// The card's own number writer against the C library's printf, digit for digit: ties, the
// smallest and largest doubles, and many values of every magnitude the card writes.
#include "preparation/decimal.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <variant>

#include "preparation/card_model.h"

namespace preparation {
namespace {

std::string Printf(double value, int decimals) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

void ExpectAsPrintf(double value, int decimals) {
  EXPECT_EQ(FixedPoint(value, decimals), Printf(value, decimals))
      << "value " << value << " (" << std::hexfloat << value << std::defaultfloat << "), "
      << decimals << " decimals";
}

TEST(Decimal, WritesTheDigitsPrintfWrites) {
  const auto everyPlace = [](std::initializer_list<double> values) {
    for (const double value : values)
      for (int decimals = 0; decimals <= 40; ++decimals) ExpectAsPrintf(value, decimals);
  };
  // Ties, figures of the card's kind, and the ends of the double's range.
  everyPlace({0.5, 1.5, 2.5, -2.5, 0.125, 0.375, -0.125, 99.5, 999.5, 4503599627370495.5});
  everyPlace({0, -0.0, 1.005, 2.675, 83.2381, 0.1, 0.3, 1320, 9.995, 0.05, 0.0005, 1e-7, 4.35e-5,
              123456.789, 0.49999999999999994, 9007199254740993.0});
  everyPlace({1e15, 1e21, 1e22, 1e300, DBL_MAX, -DBL_MAX, DBL_MIN, 5e-324, -5e-324, 1e-300});
  for (const double value : {NAN, -NAN, INFINITY, -INFINITY})
    for (const int decimals : {0, 3}) ExpectAsPrintf(value, decimals);
}

TEST(Decimal, RoundsTiesToTheEvenDigitAsPrintf) {
  // k / 2^n is exact and ends in a 5 at place n: a tie at n - 1 decimals, either side of it
  // from 3 to 0 places further.
  for (int n = 1; n <= 12; ++n)
    for (int k = -300; k <= 300; ++k)
      for (int decimals = std::max(0, n - 4); decimals <= n; ++decimals)
        ExpectAsPrintf(std::ldexp(k, -n), decimals);
  // Ties well above one and below one thousandth.
  for (const double tie : {12345.5, 1e10 + 0.5, 4503599627370494.5, 0.0625, 0.0009765625})
    for (int decimals = 0; decimals <= 12; ++decimals) {
      ExpectAsPrintf(tie, decimals);
      ExpectAsPrintf(-tie, decimals);
    }
}

TEST(Decimal, WritesEveryMagnitudeAsPrintf) {
  std::mt19937_64 random(20270104);
  // Any double at all: random bits, the exponent's whole range.
  for (int i = 0; i < 20000; ++i) {
    std::uint64_t bits = random();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    ExpectAsPrintf(value, static_cast<int>(random() % 41));
  }
  // The card's own figures: millilitres, grams and percents from a millionth to ten million,
  // and the neighbours of numbers of few decimals, where a wrong rounding shows first.
  std::uniform_real_distribution<double> exponent(-6, 7);
  for (int i = 0; i < 50000; ++i) {
    const double value = std::pow(10.0, exponent(random));
    const int decimals = static_cast<int>(random() % 7);
    ExpectAsPrintf(value, decimals);
    const double few = std::round(value * 1000) / 1000 + 0.0005;
    ExpectAsPrintf(few, 3);
    ExpectAsPrintf(std::nextafter(few, 0), 3);
    ExpectAsPrintf(std::nextafter(few, 1e300), 3);
  }
}

TEST(Decimal, DropsZerosAndTheSignOfZero) {
  const struct {
    double value;
    int decimals;
    const char* decimalsText;
    const char* fixedText;
  } cases[] = {
      {83.2381, 1, "83.2", "83.2"}, {1320, 2, "1320", "1320.00"}, {0.1, 3, "0.1", "0.100"},
      {88, 1, "88", "88.0"},        {-0.001, 2, "0", "0.00"},     {-0.0, 1, "0", "0.0"},
      {-1.5, 0, "-2", "-2"},        {2.5, 0, "2", "2"},           {-0.04, 1, "0", "0.0"},
      {0.125, 2, "0.12", "0.12"},   {1e-9, 6, "0", "0.000000"},   {-12.50, 3, "-12.5", "-12.500"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Decimals(c.value, c.decimals), c.decimalsText) << c.value << " " << c.decimals;
    EXPECT_EQ(Fixed(c.value, c.decimals), c.fixedText) << c.value << " " << c.decimals;
  }
  // A figure longer than 63 characters is cut there, as in a buffer of 64 bytes.
  for (const double huge : {1e70, -3e200, DBL_MAX}) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", 2, huge);
    EXPECT_EQ(Fixed(huge, 2), buffer);
    EXPECT_EQ(Decimals(huge, 2), buffer);
  }
}

TEST(Decimal, PadsHexAndDecimalAsPrintf) {
  for (const unsigned value : {0u, 1u, 7u, 0x1Bu, 0x7Fu, 0x9Fu, 0xFFu, 1900u, 2027u, 9999u})
    for (const int digits : {2, 4}) {
      char hex[16], decimal[16];
      std::snprintf(hex, sizeof hex, "%0*x", digits, value);
      std::snprintf(decimal, sizeof decimal, "%0*u", digits, value);
      if (std::strlen(hex) == static_cast<std::size_t>(digits)) {
        EXPECT_EQ(Hex(value, digits), hex);
      }
      if (std::strlen(decimal) == static_cast<std::size_t>(digits)) {
        EXPECT_EQ(Padded(value, digits), decimal);
      }
    }
}

// --date as the labels have always read it: a field of two may be a digit after a blank or a
// '+', and the text ends at a NUL.
TEST(LabelDate, ReadsAsBefore) {
  const auto ask = [](const std::string& date) {
    return ParseArguments({"hcl", "--target", "1mol/L", "--volume", "100", "--date", date});
  };
  const struct {
    std::string date;
    int year, month, day;
  } read[] = {
      {"2027-01-04", 2027, 1, 4},
      {"2000-02-29", 2000, 2, 29},
      {"1900-01-01", 1900, 1, 1},
      {"2027-+1-+4", 2027, 1, 4},
      {"2027- 1- 4", 2027, 1, 4},
      {"2027-\t1-\n4", 2027, 1, 4},
      {std::string("2027-01-4\0", 10), 2027, 1, 4},
  };
  for (const auto& c : read) {
    const auto result = ask(c.date);
    ASSERT_TRUE(std::holds_alternative<Request>(result)) << c.date;
    const Request& q = std::get<Request>(result);
    EXPECT_EQ(q.year, c.year) << c.date;
    EXPECT_EQ(q.month, c.month) << c.date;
    EXPECT_EQ(q.day, c.day) << c.date;
  }
  const std::string refused[] = {
      "1899-12-31",  "1900-02-29", "2027-13-01",
      "2027-00-10",  "2027-01-00", "2027-02-30",
      "2027--1-04",  "2027-01--4", "2027-1--04",
      "+027-01-04",  " 2027-01-0", "2027-01-4 ",
      "2027-1 -04",  "2027-01-0x", "2027/01/04",
      "2027-01-04x", "2027-1-4",   "20x7-01-04",
      "2027-++-04",  "2027-01-+ ", std::string("2027-0\0-04", 10),
  };
  for (const std::string& date : refused) {
    const auto result = ask(date);
    ASSERT_TRUE(std::holds_alternative<Refusal>(result)) << date;
    EXPECT_EQ(std::get<Refusal>(result).field, "date") << date;
  }
}

}  // namespace
}  // namespace preparation
