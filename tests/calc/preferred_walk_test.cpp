// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <vector>

#include "calc/preferred_walk.h"
#include "engine/errors.h"

namespace kelmora {
namespace {

using namespace Series;

// Subnormal singles are whole multiples of 2^-149; i × 10^-47 is i × 0.0071362
// of them, so E6's 100 … 680 × 10^-47 round to 1, 1, 2, 2, 3, 5 and its
// 1000 … 6800 × 10^-47 to 7, 11, 16, 24, 34, 49; E12 adds 4, 6, 9, 13, 19, 28.
// 680 × 10^-48 rounds to 0.
TEST(StepPreferred, SubnormalRange) {
  struct Case { int ulps; SeriesMask mask; std::optional<int> down, up; };
  constexpr Case kCases[] = {
      {0, E6, std::nullopt, 1},
      {1, E6, 0, 2},
      {2, E6, 1, 3},   // 220 and 330 × 10^-47 both round to 2: the search stands still
      {3, E6, 2, 5},
      {4, E6, 3, 5},   // not a preferred single itself
      {5, E6, 3, 7},
      {7, E6, 5, 11},
      {49, E6, 34, 71},
      {7, E12, 6, 9},
      {8, E12, 7, 9},
      {28, E12, 24, 34},
      {1, E192, 0, 2},
      {9, E192, 8, 10},
      {98, E192, 96, 100}, // 1.37 and 1.38 × 10^-43 both round to 98; 1.35 rounds to 96
      {3, E24 | E96, 2, 4},
  };
  for (const auto& c : kCases) {
    const float p = static_cast<float>(c.ulps) * FLT_TRUE_MIN;
    const auto down = StepPreferred(p, c.mask, TDirection::Down);
    const auto up = StepPreferred(p, c.mask, TDirection::Up);
    EXPECT_EQ(down.has_value(), c.down.has_value()) << c.ulps << " mask " << int(c.mask);
    if (down && c.down) {
      EXPECT_EQ(*down / FLT_TRUE_MIN, *c.down) << c.ulps << " mask " << int(c.mask);
    }
    ASSERT_TRUE(up && c.up) << c.ulps;
    EXPECT_EQ(*up / FLT_TRUE_MIN, *c.up) << c.ulps << " mask " << int(c.mask);
  }
}

// Every value i × 10^m of a selection that can come back from the search,
// correctly rounded by strtof, 0 included (the smallest ones round to it). The
// exponents stop short of 10^7, where some products lie exactly halfway between
// two singles and either may come back.
std::vector<float> PreferredSingles(SeriesMask mask) {
  std::vector<float> singles;
  for (int m = -48; m <= 6; ++m) {
    for (int index = PrefTableFirst; index < PrefTableLast; ++index) {
      if ((PrefEntry(index) & mask) == 0) continue;
      char text[32];
      std::snprintf(text, sizeof text, "%de%d", index, m);
      singles.push_back(std::strtof(text, nullptr));
    }
  }
  std::sort(singles.begin(), singles.end());
  singles.erase(std::unique(singles.begin(), singles.end()), singles.end());
  return singles;
}

// The step against its definition, for every selection: from each preferred
// single and from the singles next to it, the step goes to the nearest
// preferred single strictly beyond.
TEST(StepPreferred, GoesToTheNextDistinctPreferredSingle) {
  for (unsigned m = 1; m <= All; ++m) {
    const auto mask = static_cast<SeriesMask>(m);
    const std::vector<float> singles = PreferredSingles(mask);
    ASSERT_EQ(singles.front(), 0.0f);
    const float top = 1e8f; // well inside the exponents listed
    for (const float member : singles) {
      if (member > top) break;
      for (const float p : {member, std::nextafter(member, 0.0f), std::nextafter(member, FLT_MAX)}) {
        const auto above = std::upper_bound(singles.begin(), singles.end(), p);
        const auto below = std::lower_bound(singles.begin(), singles.end(), p);
        const auto up = StepPreferred(p, mask, TDirection::Up);
        ASSERT_TRUE(up && *up == *above) << "up from " << p << " (" << p / FLT_TRUE_MIN << " ulps) mask " << m;
        const auto down = StepPreferred(p, mask, TDirection::Down);
        if (below == singles.begin()) {
          EXPECT_FALSE(down) << p;
        } else {
          ASSERT_TRUE(down && *down == below[-1])
              << "down from " << p << " (" << p / FLT_TRUE_MIN << " ulps) mask " << m;
        }
      }
    }
  }
}

// In the normal range a step is the search's own Lower or Upper.
TEST(StepPreferred, NormalRangeStepsAreLowerAndUpper) {
  struct Case { float p; SeriesMask mask; float down, up; };
  constexpr Case kCases[] = {
      {1000, E6, 680, 1500}, {100, E6, 68, 150}, {1230, E192, 1210, 1240},
      {FLT_MIN, E6, 1e-38f, 1.5e-38f}, {3.32e38f, E192, 3.28e38f, 3.36e38f},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(StepPreferred(c.p, c.mask, TDirection::Down), c.down) << c.p;
    EXPECT_EQ(StepPreferred(c.p, c.mask, TDirection::Up), c.up) << c.p;
  }
  // 4.7e38 lies beyond the single range
  EXPECT_THROW(StepPreferred(3.3e38f, E6, TDirection::Up), TKelmoraError);
}

} // namespace
} // namespace kelmora
