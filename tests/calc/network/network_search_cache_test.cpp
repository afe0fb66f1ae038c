// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include <algorithm>

#include "calc/calc_context.h"
#include "calc/network/network_search_cache.h"
#include "calc/parts_set.h"
#include "calc/results_list.h"
#include "engine/errors.h"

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
    const TPartsSet& parts = cache.For({step.mask}).Parts();
    EXPECT_EQ(parts, PartsFromSelection(step.mask, DefaultPartsMin, DefaultPartsMax)) << int(step.mask);
    // A new search holds parts made while the old one was still there: never at the old address.
    EXPECT_EQ(parts.data() == before, step.kept) << int(step.mask);
    before = parts.data();
  }
}

// A stock list's parts, and a range's, are a search of their own; the
// selection's after them is the selection's again, never theirs kept for its
// mask. Each step's search holds the parts of the context it serves.
TEST(NetworkSearchCache, StockAndRangeBetweenSelections) {
  const TPartsSet stock{0.1f, 330, 1000, 2200, 4700};
  const TPartsSet extra{0.1f, 330};
  const TPartsRange decade{1000, 10000};
  struct Step {
    const char* what;
    TPartsChoice choice;
    bool kept;
  };
  const Step kSteps[] = {
      {"E6", {Series::E6}, false},
      {"stock", {0, &stock}, false},
      {"stock again", {0, &stock}, true},
      {"E6 after the stock", {Series::E6}, false},
      {"E6 again", {Series::E6}, true},
      {"E6 and two more", {Series::E6, &extra}, false},
      {"E6 from 1k to 10k", {Series::E6, nullptr, decade}, false},
      {"E6 after its range", {Series::E6}, false},
      {"stock from 1k to 10k", {0, &stock, decade}, false},
      {"E12", {Series::E12}, false},
  };
  TNetworkSearchCache cache;
  const float* before = nullptr;
  for (const Step& step : kSteps) {
    TResultsList results;
    const TCalcContext calc{results, step.choice.Mask, 9.99f, ".", step.choice.Stock, step.choice.Range};
    const TPartsSet& parts = cache.For(PartsChoiceOf(calc)).Parts();
    EXPECT_EQ(parts, PartsSetOf(step.choice)) << step.what;
    EXPECT_EQ(parts.data() == before, step.kept) << step.what;
    before = parts.data();
  }
}

// No parts raise, and the search kept before stays for the next run.
TEST(NetworkSearchCache, NoPartsRaiseAndKeepTheSearch) {
  TNetworkSearchCache cache;
  const TPartsSet& parts = cache.For({Series::E6}).Parts();
  const TPartsChoice kNone[] = {{0}, {Series::E6, nullptr, TPartsRange{1100, 1400}}};
  for (const TPartsChoice& none : kNone) EXPECT_THROW(cache.For(none), TKelmoraError) << int(none.Mask);
  EXPECT_EQ(cache.For({Series::E6}).Parts().data(), parts.data());
}

} // namespace
} // namespace kelmora
