// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "calc/network/pair_windows.h"

namespace kelmora {
namespace {

using namespace pair_windows;

// The X of each form for a network value v, and how far it moves from the X
// of the desired value D, written so that nothing cancels: the windows are as
// narrow as 10^-13 of the value.
long double SumFirstX(long double v, long double c, long double d) { return v * d / (d - v) - c; }
long double SumFirstMove(long double v, long double desired, long double d) {
  return d * d * (v - desired) / ((d - v) * (d - desired));
}
long double ParallelFirstX(long double v, long double c, long double d) { return (v - d) * c / (c - (v - d)); }
long double ParallelFirstMove(long double v, long double desired, long double c, long double d) {
  return c * c * (v - desired) / ((c - (v - d)) * (c - (desired - d)));
}

// Over random parts and windows from 10^-13 to 10^-3 of the desired value,
// X moves no farther than the half widths say while V moves through the window.
TEST(PairWindows, HalfWidthsHoldTheWindow) {
  std::mt19937 random(99);
  std::uniform_real_distribution<double> decades(0, 7);
  std::uniform_real_distribution<double> closeness(-13, -3);
  int checkedSum = 0;
  int checkedParallel = 0;
  for (int i = 0; i < 200000; ++i) {
    const double desired = std::pow(10.0, decades(random));
    const double c = std::pow(10.0, decades(random));
    const double d = std::pow(10.0, decades(random));
    // The window's ends as the search forms them, in double: its reach is
    // the larger of their exact distances from the desired value.
    const double width = desired * std::pow(10.0, closeness(random));
    const double lo = desired - width;
    const double hi = desired + width;
    const double reach = std::max(hi - desired, desired - lo);
    const TPartSlope slope = SlopeOf(desired, hi, d);
    // Only where X is positive: the table holds no other values.
    if (d > desired + reach && SumFirstX(desired, c, d) > 0) {
      const double half = SumFirstHalfWidth(slope, reach);
      for (const long double v : {lo, hi}) {
        EXPECT_LE(std::fabs(static_cast<double>(SumFirstMove(v, desired, d))), half) << desired << " " << c << " " << d;
      }
      ++checkedSum;
    }
    if (d < desired - reach && c > desired - d + reach) {
      const long double x = ParallelFirstX(desired, c, d);
      const double half = ParallelFirstHalfWidth(slope, reach, static_cast<double>(x), 1 / c);
      if (std::isinf(half)) continue;
      for (const long double v : {lo, hi}) {
        EXPECT_LE(std::fabs(static_cast<double>(ParallelFirstMove(v, desired, c, d))), half) << desired << " " << c << " " << d;
      }
      ++checkedParallel;
    }
  }
  EXPECT_GT(checkedSum, 20000);
  EXPECT_GT(checkedParallel, 10000);
}

// An entry whose value lies within the half width is never missed, also
// where that value and the wanted one round to different keys: near the
// midpoints of neighbouring singles.
TEST(PairWindows, NoEntryWithinIsMissed) {
  std::mt19937 random(5);
  std::uniform_real_distribution<float> values(1, 1e7f);
  std::uniform_real_distribution<double> unit(-1, 1);
  constexpr float kInfinite = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 200000; ++i) {
    const float f = values(random);
    const double midpoint = (static_cast<double>(f) + std::nextafter(f, kInfinite)) / 2;
    const double half = midpoint * 1e-12 * (1 + unit(random));
    const double wanted = midpoint + half * unit(random);
    const double entry = wanted + half * unit(random);
    const float key = static_cast<float>(wanted);
    const float entryKey = static_cast<float>(entry);
    // The table holds the entry and nothing else near: it is the neighbour below or above.
    const bool missed = entryKey < key ? NoneWithin(entryKey, kInfinite, key, half)
                                       : NoneWithin(-kInfinite, entryKey, key, half);
    ASSERT_FALSE(missed) << std::hexfloat << wanted << " " << entry;
  }
  // Far neighbours on both sides: nothing within.
  EXPECT_TRUE(NoneWithin(999.0f, 1001.0f, 1000.0f, 0.5));
  EXPECT_FALSE(NoneWithin(999.6f, 1001.0f, 1000.0f, 0.5));
  EXPECT_FALSE(NoneWithin(999.0f, 1001.0f, 1000.0f, Infinity));
}

} // namespace
} // namespace kelmora
