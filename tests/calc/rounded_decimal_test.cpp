// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "calc/rounded_decimal.h"
#include "engine/errors.h"
#include "tests/support/exact_decimal.h"

namespace kelmora {
namespace {

// Checks the rounding of a long double to a whole count of units of 10^Position, kept as a digit
// string beside that exponent, so "1235" at 1 stands for 12350. Random values and halfway points
// are compared with digits derived from testing::ExactDecimal, while significant digits and fixed
// notation are held to literal tables. Describe names the value and the position in failure
// messages, with 21 significant digits so that neighbouring long doubles print differently.
std::string Describe(long double x, int position) {
  char text[80];
  std::snprintf(text, sizeof text, "%.21Lg at 10^%d", x, position);
  return text;
}

// Random significands over 10^-45 … 10^45, each rounded at every position
// from far below its last digit to far above its first: the 128-bit paths,
// the text path beyond them and the positions that leave nothing.
TEST(RoundedDecimal, AgreesWithTheExactDigitsEverywhere) {
  // The fixed seed repeats the same values on each run, so a failure can be reproduced.
  std::mt19937_64 random(2026);
  std::vector<long double> values;
  for (int i = 0; i < 4000; ++i) {
    // Setting the top bit gives a full 64-bit significand in [0.5, 1); the next line scales it by
    // 2^-150 to 2^149.
    const long double significand = std::ldexp(static_cast<long double>(random() | 1ull << 63), -64);
    values.push_back(std::ldexp(significand, static_cast<int>(random() % 300) - 150));
  }
  // Singles, whose short significands meet halfway points exactly.
  for (int i = 0; i < 2000; ++i) values.push_back(std::ldexp(static_cast<float>(random() % (1 << 24)), static_cast<int>(random() % 120) - 60));
  for (const long double x : {0.0L, 1.0L, 0x1p127L, 0x1p128L, 0x1p-128L, 0x1p-129L, 3e38L, 1e100L, 1e-100L}) values.push_back(x);
  for (const long double x : values) {
    const testing::TExactDecimal exact = testing::ExactDecimal(x);
    // Steps of one to three vary the positions from value to value without trying all 121 for
    // each.
    for (int position = -60; position <= 60; position += 1 + static_cast<int>(random() % 3)) {
      const TRoundedDecimal rounded = RoundedDecimal(x, position);
      ASSERT_EQ(rounded.Digits, testing::RoundedUnits(exact, position)) << Describe(x, position);
      ASSERT_EQ(rounded.Position, position) << Describe(x, position);
    }
  }
}

// Exact halfway points go up, their neighbours either way: odd / 2^(d + 1) at
// 10^-d, and odd × 5 × 10^(j − 1) at 10^j.
TEST(RoundedDecimal, ExactHalvesGoAwayFromZero) {
  std::mt19937_64 random(5);
  for (int i = 0; i < 3000; ++i) {
    const int d = static_cast<int>(random() % 20);
    // In units of 10^-d this is odd × 5^d / 2, always a half: 9/8 at d = 2 is 112.5 units. The
    // shift leaves 62 bits, which a 64-bit significand holds exactly.
    const long double below = std::ldexp(static_cast<long double>(random() >> 2 | 1), -(d + 1));
    const int j = 1 + static_cast<int>(random() % 15);
    // At most 9995 × 10^14, below 2^63, so the multiplications stay exact and the half is a true
    // one.
    long double above = static_cast<long double>((random() % 1000) * 2 + 1) * 5;
    for (int k = 1; k < j; ++k) above *= 10;
    for (const auto& [x, position] : {std::pair{below, -d}, std::pair{above, j}}) {
      for (const long double y : {x, std::nextafter(x, 0.0L), std::nextafter(x, 1e4000L)}) {
        ASSERT_EQ(RoundedDecimal(y, position).Digits, testing::RoundedUnits(testing::ExactDecimal(y), position))
            << Describe(y, position);
      }
    }
  }
  // Rounding halves to even would fail each of these: 112.5, 2.5, 12.5 and 62.5 units would give
  // 112, 2, 12 and 62.
  EXPECT_EQ(RoundedDecimal(1.125L, -2).Digits, "113");
  EXPECT_EQ(RoundedDecimal(2.5L, 0).Digits, "3");
  EXPECT_EQ(RoundedDecimal(1250, 2).Digits, "13");
  EXPECT_EQ(RoundedDecimal(0.0625L, -3).Digits, "63");
}

TEST(RoundedDecimal, SignificantDigitsAtMostDownToTheLowestPlace) {
  struct Case {
    long double x;
    int digits, lowest;
    const char* expected;
    int position;
  };
  // A carry keeps the digit count and raises the position: 99995 to four digits is 9999.5 units of
  // 10, which becomes "1000" at 2. The lowest place wins over the digit count, so 0.25 at -1 gives
  // one digit; -10000 is too low to matter here.
  const Case kCases[] = {
      {0.0012345L, 3, -6, "123", -5},      {0.00123501L, 3, -6, "124", -5}, {0.00099951L, 3, -6, "100", -5},
      {0.00000123L, 3, -6, "1", -6},       {0.0000004L, 3, -6, "0", -6},    {0.9996L, 3, -6, "100", -2},
      {9.9996L, 4, -10000, "1000", -2},     {12345, 4, -10000, "1235", 1},   {99995, 4, -10000, "1000", 2},
      {1e-30L, 4, -10000, "1000", -33},     {0.25L, 2, -1, "3", -1},         {0x1p70L, 4, -10000, "1181", 18},
  };
  for (const auto& c : kCases) {
    const TRoundedDecimal rounded = RoundedSignificant(c.x, c.digits, c.lowest);
    EXPECT_EQ(rounded.Digits, c.expected) << Describe(c.x, c.digits);
    EXPECT_EQ(rounded.Position, c.position) << Describe(c.x, c.digits);
  }
}

TEST(RoundedDecimal, FixedNotation) {
  struct Case {
    TRoundedDecimal rounded;
    const char* separator;
    const char* text;
  };
  // Zeros fill the gap on either side of the point, a zero keeps its decimal places but gains none
  // before the point, and the separator may be longer than one byte.
  const Case kCases[] = {
      {{"123", -5}, ".", "0.00123"}, {{"100", -2}, ",", "1,00"}, {{"1235", 1}, ".", "12350"},
      {{"0", -6}, ".", "0.000000"},  {{"1000", 0}, ".", "1000"}, {{"0", 3}, ".", "0"},
      {{"1234", -2}, "·", "12·34"},
  };
  for (const auto& c : kCases) {
    // The leading "x" shows that the text is appended to what is already there.
    std::string text = "x";
    AppendRoundedDecimal(text, c.rounded, c.separator);
    EXPECT_EQ(text, std::string("x") + c.text) << c.text;
  }
}

TEST(RoundedDecimal, NoDigitsForWhatIsNotANumber) {
  EXPECT_THROW(RoundedDecimal(INFINITY, -2), TKelmoraError);
  EXPECT_THROW(RoundedDecimal(NAN, -2), TKelmoraError);
}

} // namespace
} // namespace kelmora
