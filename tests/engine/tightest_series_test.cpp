// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>

#include "engine/find_preferred.h"
#include "engine/tightest_series.h"

namespace kelmora {
namespace {

using namespace Series;

// The plain definition: the first series, tightest first, whose FindPreferred
// of the value is the value itself.
SeriesMask TightestByFindPreferred(float value, SeriesMask mask) {
  for (const SeriesMask series : {E192, E96, E48, E24, E12, E6, E3}) {
    if ((mask & series) && FindPreferred(value, series).Nearest == value) return series;
  }
  return 0;
}

TEST(TightestSeries, OfValues) {
  struct Case { float value; SeriesMask mask; SeriesMask expected; };
  const Case kCases[] = {
      {1000, E6 | E96, E96}, {1000, E6 | E12, E12}, {1000, All, E192}, {1100, E6, 0}, {1100, E6 | E24, E24},
      // E96 is tighter than E24: 1k5 of both is a 1 % part
      {1500, E24 | E96, E96}, {1500, E6 | E24, E24}, {1500, E6 | E12 | E24 | E96 | E192, E192},
      {1020, E6 | E96, E96}, {1010, E96, 0}, {1010, E96 | E192, E192}, {4705, All, 0}, {4700, 0, 0},
      // E24's 270 and E192's 920 as the published lists have them
      {270, All, E24}, {271, All, E192}, {920, E192, E192}, {919, E192, 0},
      // beyond what a marking code holds, a part still has its series
      {1e12f, E6, E6}, {1e-12f, E6, E6}, {4.7e14f, E6, E6}, {1.02e-30f, E96, E96},
      {0, All, 0}, {-4700, All, 0}, {INFINITY, All, 0}, {NAN, All, 0},
      // E48 is tighter than E24 and E6, E3 the coarsest; 1k05 is E48's, 1k02 is not
      {1000, E3 | E48, E48}, {1000, E24 | E48, E48}, {1000, E48 | E96, E96}, {1050, E48, E48}, {1020, E48, 0},
      {4700, E3, E3}, {4700, E3 | E6, E6}, {1500, E3, 0}, {4870, E3 | E48, E48},
      // below the normal range E192's 590e-46 and 584e-46 round to the single 42 × 2^-149, which
      // normalises to 589: still a value of E192 as the search gives it
      {0x2Ap-149f, E192, E192}, {0x2Ap-149f, E6, 0},
      // a unit of the last place off is no series value
      {std::nextafter(0.47f, 1.0f), E24, 0}, {std::nextafter(4.7e9f, 0.0f), E6, 0},
  };
  for (const auto& c : kCases) EXPECT_EQ(TightestSeries(c.value, c.mask), c.expected) << c.value << " " << int(c.mask);
}

// Every value of every series at every power of ten clear of the single
// range's ends, and the singles next to each, with every selection; then
// random singles.
TEST(TightestSeries, AgreesWithFindPreferredEverywhere) {
  for (int exponent = -44; exponent <= 35; ++exponent) {
    for (int index = 100; index <= 1000; ++index) {
      if (!PrefEntry(index)) continue;
      const float member = SeriesValue(index, exponent);
      for (const float value : {member, std::nextafter(member, 0.0f), std::nextafter(member, INFINITY)}) {
        for (SeriesMask mask = 1; mask <= All; ++mask) {
          ASSERT_EQ(TightestSeries(value, mask), TightestByFindPreferred(value, mask))
              << value << " (" << index << "e" << exponent << ") mask " << int(mask);
        }
      }
    }
  }
  std::mt19937 random(17);
  std::uniform_int_distribution<std::uint32_t> bits(0x00800000, 0x7e000000);
  for (int i = 0; i < 200000; ++i) {
    const float value = std::bit_cast<float>(bits(random));
    ASSERT_EQ(TightestSeries(value, All), TightestByFindPreferred(value, All)) << value;
  }
}

} // namespace
} // namespace kelmora
