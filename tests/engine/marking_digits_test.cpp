// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <cmath>
#include <gtest/gtest.h>

#include "engine/find_preferred.h"
#include "engine/marking_digits.h"
#include "tests/support/nearest_single.h"

namespace kelmora {
namespace {

using checks::IsNearestSingle;

// The MarkedValue test below relies on IsNearestSingle as its reference, so the helper is first
// checked against cases worked out by hand.
TEST(MarkingDigits, TheCheckOfTheTestsKnowsTheNearestSingle) {
  // 0.1 lies between 0x1.99999ap-4 (the nearest) and its neighbours.
  EXPECT_TRUE(IsNearestSingle(0.1f, 1, -1));
  // The singles directly beside the right one must be refused, which a check with a tolerance
  // would fail to do.
  EXPECT_FALSE(IsNearestSingle(std::nextafter(0.1f, 1.0f), 1, -1));
  EXPECT_FALSE(IsNearestSingle(std::nextafter(0.1f, 0.0f), 1, -1));
  // 16777217 is halfway between 2^24 and 2^24 + 2: the even one takes it.
  EXPECT_TRUE(IsNearestSingle(16777216.0f, 16777217, 0));
  // Above 2^24 singles are 2 apart. 16777218 is 2 × 8388609, an odd significand, so it loses the
  // tie on either side: 16777217 goes down to 16777216 and 16777219 goes up to 16777220.
  EXPECT_FALSE(IsNearestSingle(16777218.0f, 16777217, 0));
  EXPECT_TRUE(IsNearestSingle(16777220.0f, 16777219, 0));
}

// Every digits × 10^exponent that a code can stand for.
TEST(MarkedValue, IsTheNearestSingleForEveryCode) {
  for (int exponent = -5; exponent <= 9; ++exponent) {
    EXPECT_EQ(MarkedValue(0, exponent), 0.0f);
    // Digits start at 1 because zero has its own check above.
    for (int digits = 1; digits <= 999; ++digits) {
      const float value = MarkedValue(digits, exponent);
      ASSERT_TRUE(IsNearestSingle(value, static_cast<std::uint64_t>(digits), exponent))
          << digits << "e" << exponent << " gives " << value;
    }
  }
}

TEST(MarkedValue, AgreesWithTheSeriesValues) {
  for (int exponent = -5; exponent <= 9; ++exponent) {
    for (int index = 100; index <= 999; ++index) {
      // An index in no series, such as 103, has to be skipped: FindPreferred would answer with a
      // neighbouring member and the comparison would fail.
      if (!PrefEntry(index)) continue;
      const float member = FindPreferred(MarkedValue(index, exponent), Series::All).Nearest;
      // Exact equality matters, since a value read from a code is compared with series members by
      // ==.
      ASSERT_EQ(MarkedValue(index, exponent), member) << index << "e" << exponent;
    }
  }
}

// The mantissa is scaled to 100 … 999 and the exponent follows: 4700 is 470 × 10^1 and 1 is 100 ×
// 10^-2. Significant leaves out the trailing zeros, so 470 counts 2.
TEST(SignificantDigits, OfValues) {
  struct Case { float value; int mantissa; int exponent; int significant; };
  const Case kCases[] = {
      {4700, 470, 1, 2}, {1.02f, 102, -2, 3}, {1000, 100, 1, 1}, {1, 100, -2, 1}, {49.9f, 499, -1, 3},
      {0.01f, 100, -4, 1}, {0.001f, 100, -5, 1}, {999e9f, 999, 9, 3}, {1e9f, 100, 7, 1}, {0.047f, 470, -4, 2},
      {100e9f, 100, 9, 1}, {976e5f, 976, 5, 3},
  };
  for (const auto& c : kCases) {
    const auto digits = SignificantDigits(c.value);
    ASSERT_TRUE(digits) << c.value;
    EXPECT_EQ(digits->Mantissa, c.mantissa) << c.value;
    EXPECT_EQ(digits->Exponent, c.exponent) << c.value;
    EXPECT_EQ(digits->Significant, c.significant) << c.value;
  }
  // Four digits, no single of three digits, or outside 1m … 999G.
  const float kNone[] = {4705, 1.0f / 3, std::nextafter(4700.0f, 0.0f), std::nextafter(1.02f, 2.0f),
                         0, -4700, 0.0009f, 1e12f, INFINITY, NAN, 1.5e-45f};
  // The match must be exact: the single just below 4700 is refused, not rounded to 470 × 10^1.
  for (const float value : kNone) EXPECT_FALSE(SignificantDigits(value)) << value;
}

TEST(SignificantDigits, FindsEveryMarkedValue) {
  for (int exponent = -5; exponent <= 9; ++exponent) {
    // Mantissas start at 100 because a smaller one would come back rescaled, 47 × 10^2 as 470 ×
    // 10^1. With these exponents the loops run from 0.001 to 999e9, the full range that is
    // accepted.
    for (int mantissa = 100; mantissa <= 999; ++mantissa) {
      const auto digits = SignificantDigits(MarkedValue(mantissa, exponent));
      ASSERT_TRUE(digits) << mantissa << "e" << exponent;
      EXPECT_EQ(digits->Mantissa, mantissa);
      EXPECT_EQ(digits->Exponent, exponent);
      EXPECT_EQ(digits->Significant, mantissa % 100 == 0 ? 1 : mantissa % 10 == 0 ? 2 : 3);
    }
  }
}

} // namespace
} // namespace kelmora
