// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include "calc/network/network_search_cache.h"
#include "calc/network/parts_set.h"

namespace kelmora {
namespace {

TEST(NetworkSearchCache, KeepsTheSearchWhileThePartsStay) {
  using Series::E12, Series::E192, Series::E24, Series::E6, Series::E96;
  struct Step {
    SeriesMask mask;
    bool kept; // the search of the step before serves
  };
  // E6 lies within E12 and E24, E96 within E192; E6 not within E192 (2k2 against 2k21).
  constexpr Step kSteps[] = {{E12, false}, {E12, true}, {E6 | E12, true}, {E12, true},       {E24, false},
                             {E6, false},  {E6, true},  {E192, false},    {E96 | E192, true}, {E6 | E192, false},
                             {E6, false}};
  TNetworkSearchCache cache;
  const float* before = nullptr;
  for (const Step& step : kSteps) {
    const TPartsSet& parts = cache.For(step.mask).Parts();
    EXPECT_EQ(parts, PartsFromSelection(step.mask, DefaultPartsMin, DefaultPartsMax)) << int(step.mask);
    // A new search holds parts made while the old one was still there: never at the old address.
    EXPECT_EQ(parts.data() == before, step.kept) << int(step.mask);
    before = parts.data();
  }
}

} // namespace
} // namespace kelmora
