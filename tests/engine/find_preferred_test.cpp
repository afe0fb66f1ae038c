// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "engine/errors.h"
#include "engine/find_preferred.h"

namespace kelmora {
namespace {

using namespace Series;

TEST(FindPreferred, Neighbours) {
  struct Case { float value; SeriesMask mask; float lower, nearest, upper; const char* shows; };
  const Case kCases[] = {
      {1230, E12, 1200, 1200, 1500, "123 is not in E12"},
      {1230, E192, 1210, 1230, 1240, "a member: neighbours strictly around it"},
      {47, E6, 33, 47, 68, "negative exponent"},
      {100, E6, 68, 100, 150, "k = 100 takes Lower from the previous decade"},
      {1000, E6, 680, 1000, 1500, "t stays 1000, Upper wraps"},
      {10000, E6, 6800, 10000, 15000, "a power of ten ends at t = 1000"},
      {999.7f, E6, 680, 1000, 1500, "the mantissa index becomes 1000"},
      {125, E6, 100, 100, 150, "equal distances give Lower"},
      {1005, E96, 976, 1000, 1020, "t = 100.5 rounds to the even 100"},
      {1025, E96, 1000, 1020, 1050, "t = 102.5 rounds to the even 102"},
      {99.95f, E192, 98.8f, 100, 101, "stepwise rounding of t gives k = 1000"},
      {1230, E6 | E192, 1210, 1230, 1240, "a mask of several series"},
      {0.0f, E6, 0, 0, 0, "zero comes back"},
      {3.32e38f, E192, 3.28e38f, 3.32e38f, 3.36e38f, "near the top of the range"},
  };
  for (const auto& c : kCases) {
    const PrefTriple t = FindPreferred(c.value, c.mask);
    EXPECT_EQ(t.Lower, c.lower) << c.shows;
    EXPECT_EQ(t.Nearest, c.nearest) << c.shows;
    EXPECT_EQ(t.Upper, c.upper) << c.shows;
  }
  const PrefTriple negativeZero = FindPreferred(-0.0f, E6);
  EXPECT_TRUE(std::signbit(negativeZero.Nearest) && negativeZero.Lower == 0 && negativeZero.Upper == 0);
}

TEST(FindPreferred, Failures) {
  struct Case { float value; SeriesMask mask; TErrorKind kind; };
  constexpr Case kCases[] = {
      {-1, E6, TErrorKind::Overflow},
      {-1e-30f, E192, TErrorKind::Overflow},
      {3.3e38f, E6, TErrorKind::Overflow}, // Upper would be 4.7e38
      {1230, 0, TErrorKind::RangeCheck},
      {1000, 0, TErrorKind::RangeCheck},
  };
  for (const auto& c : kCases) {
    try {
      FindPreferred(c.value, c.mask);
      ADD_FAILURE() << c.value;
    } catch (const TKelmoraError& error) {
      EXPECT_EQ(error.Kind(), c.kind) << c.value;
    }
  }
}

// Each preferred value is index × 10^m rounded once from the exact product;
// strtof rounds the decimal text correctly, so it is the reference. Rounding the
// power to single first, or multiplying in single, fails about one in ten.
// Stepping with Upper must visit every member of the series, in order.
TEST(FindPreferred, UpperVisitsEverySeriesMemberCorrectlyRounded) {
  struct Span { int firstExponent, lastExponent; };
  // Products from 2.15e9 to 7.68e12 may lie exactly halfway between two singles,
  // where either neighbour is allowed: those decades are left out.
  constexpr Span kSpans[] = {{-37, 6}, {11, 35}};
  for (const SeriesMask series : {E6, E24, E96, E192}) {
    for (const auto& span : kSpans) {
      char text[32];
      std::snprintf(text, sizeof text, "100e%d", span.firstExponent);
      float p = std::strtof(text, nullptr);
      for (int m = span.firstExponent; m <= span.lastExponent; ++m) {
        for (int index = 100; index < 1000; ++index) {
          if ((PrefEntry(index) & series) == 0) continue;
          std::snprintf(text, sizeof text, "%de%d", index, m);
          const float expected = std::strtof(text, nullptr);
          ASSERT_EQ(p, expected) << text << " series " << int(series);
          EXPECT_EQ(FindPreferred(p, series).Nearest, p) << text;
          p = FindPreferred(p, series).Upper;
        }
      }
    }
  }
}

// Lower undoes Upper across decade boundaries, so walks in both directions meet
// the same values.
TEST(FindPreferred, LowerStepsBackAcrossDecades) {
  for (const SeriesMask mask : {E6, E12, SeriesMask(E24 | E96), E192}) {
    for (float p = 1; p < 5e6f;) {
      const PrefTriple around = FindPreferred(p, mask);
      ASSERT_TRUE(around.Lower < p && p < around.Upper) << p;
      ASSERT_EQ(FindPreferred(around.Upper, mask).Lower, p) << p;
      p = around.Upper;
    }
  }
}

} // namespace
} // namespace kelmora
