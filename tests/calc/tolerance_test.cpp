// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>
#include <string>

#include "calc/tolerance.h"

namespace kelmora {
namespace {

// The factors against long double literals, which the compiler rounds once
// from the decimal: each factor is 1 ∓ t/100 taken exactly, then rounded.
TEST(Tolerance, FactorsAreTheExactDecimalRoundedOnce) {
  struct Case { std::string text; long double low; long double high; const char* shown; };
  const Case kCases[] = {
      {"5", 0.95L, 1.05L, "5"},
      {"0.5", 0.995L, 1.005L, "0.5"},
      {"20", 0.8L, 1.2L, "20"},
      {"99.9", 0.001L, 1.999L, "99.9"},
      {"99.99999", 1e-7L, 1.9999999L, "99.99999"},
      {"99.99999999", 1e-10L, 1.9999999999L, "99.99999999"},
      {"12.3456789", 0.876543211L, 1.123456789L, "12.3456789"},
      {"33.333333333333333333333333", 0.66666666666666666666666666667L, 1.33333333333333333333333333333L,
       "33.333333333333333333333333"},
      {"99." + std::string(30, '9'), 1e-32L, 2.0L, nullptr},
      // far below what a single holds, and below the long double's last place at 1
      {"0." + std::string(45, '0') + "1", 1.0L, 1.0L, nullptr},
      {"0", 1.0L, 1.0L, "0"},
      {"0.000", 1.0L, 1.0L, "0"},
      {"099.90", 0.001L, 1.999L, "99.9"},
      {".5", 0.995L, 1.005L, "0.5"},
      {"5.", 0.95L, 1.05L, "5"},
      {"10", 0.9L, 1.1L, "10"},
  };
  for (const auto& c : kCases) {
    // Read gives an empty result for a text it refuses, so this is asserted before the value is
    // used.
    const auto tolerance = TTolerance::Read(c.text);
    ASSERT_TRUE(tolerance) << c.text;
    // The comparison is exact, with no margin: for 99.9, working out 1 - 0.999 in long double
    // leaves a rounding error that the literal 0.001L does not have.
    EXPECT_EQ(tolerance->LowFactor(), c.low) << c.text;
    EXPECT_EQ(tolerance->HighFactor(), c.high) << c.text;
    // A null shown leaves the written text untested for that case.
    if (c.shown) {
      EXPECT_EQ(tolerance->Text("."), c.shown) << c.text;
    }
  }
  // The separator changes just the output; Read takes a point, and the next test has 5,5 refused.
  EXPECT_EQ(TTolerance::Read("0.5")->Text(","), "0,5");
}

TEST(Tolerance, OnlyPlainPercentagesBelow100) {
  // 0100 is refused for its value, since 099.90 above shows that a leading zero is accepted. At
  // 100 the low factor would be 0.
  const char* const kRefused[] = {"100", "100.0", "0100", "999", "-1", "-0", "+5", "1e1", "5%", "", ".",
                                  " 5", "5 ", "1.2.3", "abc", "0x10", "5,5", "1k"};
  for (const char* text : kRefused) EXPECT_FALSE(TTolerance::Read(text)) << text;
  // Length is no ground for refusal: a thousand zeros in front and 100,000 nines behind the point
  // still make a value below 100.
  EXPECT_TRUE(TTolerance::Read(std::string(1000, '0') + "99." + std::string(100000, '9')));
}

TEST(Tolerance, OrderedByValue) {
  const auto t = [](const char* text) { return *TTolerance::Read(text); };
  const char* const kAscending[] = {"0", "0.05", "0.45", "0.5", "0.51", "1", "5", "9.999", "10", "20", "99.9"};
  // Neighbours are compared both ways and for equality; 9.999 before 10 would fail if the order
  // were that of the text.
  for (std::size_t i = 0; i + 1 < std::size(kAscending); ++i) {
    EXPECT_TRUE(t(kAscending[i]) < t(kAscending[i + 1])) << kAscending[i];
    EXPECT_FALSE(t(kAscending[i + 1]) < t(kAscending[i])) << kAscending[i];
    EXPECT_FALSE(t(kAscending[i]) == t(kAscending[i + 1])) << kAscending[i];
  }
  EXPECT_TRUE(t("0.50") == t("0.5"));
  EXPECT_TRUE(t("05") == t("5.000"));
}

TEST(Tolerance, OfTheSeries) {
  struct Case { SeriesMask series; const char* percent; };
  // With several series selected the tightest decides: E6 has 20 % and E96 has 1 %, so the two
  // together give 1 %.
  const Case kCases[] = {{Series::E6, "20"}, {Series::E12, "10"}, {Series::E24, "5"}, {Series::E96, "1"},
                         {Series::E192, "0.5"}, {Series::E6 | Series::E96, "1"}, {Series::E3, "20"},
                         {Series::E48, "2"}, {Series::E3 | Series::E48, "2"}, {Series::E24 | Series::E48, "2"},
                         {Series::E48 | Series::E96, "1"}, {Series::E3 | Series::E12, "10"}};
  for (const auto& c : kCases) EXPECT_EQ(SeriesTolerance(c.series).Text("."), c.percent) << int(c.series);
  EXPECT_EQ(StockPartTolerance().Text("."), "1");
}

} // namespace
} // namespace kelmora
