// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>

#include "engine/errors.h"
#include "engine/float_rules.h"

namespace kelmora {
namespace {

// Values too large for a single must throw, while tiny ones must not: 1e-40 is below the smallest
// normal single, about 1.18e-38, and has to survive as a subnormal instead of turning into zero.
TEST(FloatRules, StoreRoundsToNearestAndRefusesTheNonFinite) {
  EXPECT_EQ(Store(0.1L), 0.1f);
  EXPECT_EQ(Store(FLT_MAX), FLT_MAX);
  EXPECT_EQ(Store(1e-50L), 0.0f); // underflow is no error
  EXPECT_EQ(Store(1e-40L), 1e-40f);
  EXPECT_THROW(Store(1e39L), TKelmoraError);
  EXPECT_THROW(Store(-1e39L), TKelmoraError);
  // Caught by hand because EXPECT_THROW checks only the type, and NaN must be told apart by its
  // kind.
  try {
    Store(std::nanl(""));
    ADD_FAILURE();
  } catch (const TKelmoraError& error) {
    EXPECT_EQ(error.Kind(), TErrorKind::InvalidOperation);
  }
}

TEST(FloatRules, DivideByZero) {
  EXPECT_EQ(Divide(1, 4), 0.25L);
  struct Case { long double x; TErrorKind kind; const char* message; };
  // The dividend picks the error: a nonzero one, of either sign, is a division by zero, while 0 /
  // 0 has no defined result and is an invalid operation.
  constexpr Case kCases[] = {
      {1, TErrorKind::DivisionByZero, "Floating point division by zero"},
      {-3, TErrorKind::DivisionByZero, "Floating point division by zero"},
      {0, TErrorKind::InvalidOperation, "Invalid floating point operation"},
  };
  for (const auto& c : kCases) {
    try {
      Divide(c.x, 0);
      ADD_FAILURE() << static_cast<double>(c.x);
    } catch (const TKelmoraError& error) {
      EXPECT_EQ(error.Kind(), c.kind);
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

// A sum that lies just above a single's midpoint must round up, even where a
// double or long double sum has already rounded it onto the midpoint.
TEST(FloatRules, StoreSumRoundsOnce) {
  // Singles at 2^70 are 2^47 apart, so the midpoint lies 2^46 above it, which a double holds
  // exactly.
  const double midpoint = 0x1.000001p+70; // halfway between 2^70 and its successor single
  // The exact sum 2^70 + 2^46 + 1 needs 71 significant bits. Rounded to a double first, it would
  // lose the 1, become a tie and go down to 2^70 instead of up.
  EXPECT_EQ(StoreSum(midpoint, 1), std::nextafter(0x1p70f, INFINITY));
  EXPECT_EQ(StoreSum(midpoint, -1), 0x1p70f);
  EXPECT_EQ(StoreSum(midpoint, 0), 0x1p70f); // a true tie goes to even
  EXPECT_EQ(StoreSum(470, 7), 477.0f);
  // The product is computed in double, where it is finite, so it is the narrowing to a single that
  // has to throw.
  EXPECT_THROW(StoreSum(0x1.fffffep+127 * 10, 0), TKelmoraError);
}

TEST(FloatRules, FixedDecimalsRoundsHalvesAwayFromZero) {
  struct Case { float value; int decimals; const char* separator; const char* expected; };
  // The stored single decides, not the decimal typed. 3.125 is exact, hence a true half, and goes
  // up to 3.13, while 0.005f is stored slightly below 0.005 and gives 0.00. The separator is a
  // string, as it may take several bytes.
  const Case kCases[] = {
      {3.125f, 2, ".", "3.13"},  {36.363636f, 2, ".", "36.36"}, {0.001f, 2, ".", "0.00"},
      {0, 2, ".", "0.00"},       {0.005f, 2, ".", "0.00"},     {0.375f, 2, ".", "0.38"},
      {1.005f, 2, ".", "1.00"},
      {12.25f, 1, ".", "12.3"},  {100.5f, 0, ".", "101"},      {0.0625f, 3, ".", "0.063"},
      {9.996f, 2, ".", "10.00"}, {3.125f, 2, ",", "3,13"},     {1.5f, 2, "\xd9\xab", "1\xd9\xab" "50"},
      {1e30f, 2, ".", "1000000015047466219876688855040.00"},
  };
  for (const auto& c : kCases) EXPECT_EQ(FixedDecimals(c.value, c.decimals, c.separator), c.expected) << c.value;
}

// Away from exact halves the text is the C library's exact rounding.
TEST(FloatRules, FixedDecimalsMatchesExactPrintingOffHalves) {
  // The fixed seed repeats the same engine sequence on every run, so a failure can be reproduced.
  std::mt19937 random(7);
  // Drawing the exponent spreads the values evenly over the magnitudes from 2^-12 to 2^12; drawing
  // the value itself would leave hardly any small ones.
  std::uniform_real_distribution<float> exponent(-12, 12);
  for (int i = 0; i < 100000; ++i) {
    const float value = std::exp2(exponent(random));
    for (int decimals = 0; decimals <= 3; ++decimals) {
      // A single has 24 significant bits and 1000 needs 10, so the product fits a double exactly
      // and the test for a half below is reliable.
      const double scaled = static_cast<double>(value) * std::pow(10.0, decimals);
      // On an exact half the two may differ by design: 0.125 to two decimals is 0.13 here, but
      // 0.12 where printf rounds ties to even.
      if (scaled - std::floor(scaled) == 0.5) continue;
      char expected[64];
      std::snprintf(expected, sizeof expected, "%.*f", decimals, static_cast<double>(value));
      ASSERT_EQ(FixedDecimals(value, decimals, "."), expected) << value;
    }
  }
}

// The full stop is added only where the message lacks one: "Done." stays as it is, while the stop
// in '1.' is inside the quotes and does not count.
TEST(Errors, ReportTextEndsInOneFullStop) {
  EXPECT_EQ(ReportText(TKelmoraError(TErrorKind::Overflow)), "Floating point overflow.");
  EXPECT_EQ(ReportText(TKelmoraError::InvalidNumber("abc")), "'abc' is not a valid floating point value.");
  EXPECT_EQ(ReportText(TKelmoraError::InvalidNumber("1.")), "'1.' is not a valid floating point value.");
  EXPECT_EQ(ReportText(std::runtime_error("Done.")), "Done.");
}

} // namespace
} // namespace kelmora
