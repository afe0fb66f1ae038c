// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include <algorithm>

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

// A stock list's parts are a search of their own; the selection's after
// them is the selection's again, never the stock's kept for its mask.
TEST(NetworkSearchCache, StockPartsBetweenSelections) {
  const TPartsSet stock{0.1f, 330, 1000, 2200, 4700};
  TPartsSet withE6 = PartsFromSelection(Series::E6, DefaultPartsMin, DefaultPartsMax);
  withE6.insert(withE6.begin(), 0.1f);
  withE6.insert(std::lower_bound(withE6.begin(), withE6.end(), 330.0f), 330.0f);
  struct Step {
    SeriesMask mask; // 0: the parts below
    const TPartsSet* parts;
    bool kept;
  };
  const Step kSteps[] = {{Series::E6, nullptr, false}, {0, &stock, false},  {0, &stock, true},
                         {Series::E6, nullptr, false}, {Series::E6, nullptr, true}, {0, &withE6, false},
                         {Series::E12, nullptr, false}};
  TNetworkSearchCache cache;
  const float* before = nullptr;
  for (const Step& step : kSteps) {
    const TPartsSet& parts = step.parts ? cache.For(*step.parts).Parts() : cache.For(step.mask).Parts();
    EXPECT_EQ(parts, step.parts ? *step.parts : PartsFromSelection(step.mask, DefaultPartsMin, DefaultPartsMax));
    EXPECT_EQ(parts.data() == before, step.kept) << int(step.mask) << " " << parts.size();
    before = parts.data();
  }
}

} // namespace
} // namespace kelmora
