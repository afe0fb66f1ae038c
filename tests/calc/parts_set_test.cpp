// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "calc/parts_set.h"
#include "engine/errors.h"
#include "engine/find_preferred.h"

namespace kelmora {
namespace {

// Checks the ascending list that PartsFromSelection builds from a series mask and a span whose
// ends are included. For one series, a part must be its own nearest value and the Upper of the
// part before it, so none is skipped. The counts follow from the decades: E192 from 1 to 1e7 has 7
// × 192 values and the closing 1e7, 1345 in all. Two series give their union with shared values
// once, and a span without a value is refused.
TEST(PartsSet, FromTheSelection) {
  struct Case { SeriesMask mask; float min, max; std::size_t count; };
  constexpr Case kCases[] = {
      {Series::E192, 1, 1e7f, 1345}, {Series::E24, 1, 1e7f, 169}, {Series::E6, 1, 1e7f, 43},
      {Series::E6, 10, 100, 7},      {Series::E6, 11, 99, 5},     {Series::E12, 1000, 1000, 1},
  };
  for (const auto& c : kCases) {
    const TPartsSet parts = PartsFromSelection(c.mask, c.min, c.max);
    EXPECT_EQ(parts.size(), c.count) << int(c.mask) << " " << c.min << ".." << c.max;
    EXPECT_GE(parts.front(), c.min);
    EXPECT_LE(parts.back(), c.max);
    for (std::size_t i = 0; i < parts.size(); ++i) {
      EXPECT_EQ(FindPreferred(parts[i], c.mask).Nearest, parts[i]) << parts[i];
      if (i > 0) {
        EXPECT_EQ(FindPreferred(parts[i - 1], c.mask).Upper, parts[i]) << parts[i];
      }
    }
  }
  EXPECT_EQ(PartsFromSelection(Series::E6, 10, 100), (TPartsSet{10, 15, 22, 33, 47, 68, 100}));
  // Two series: every value of either.
  const TPartsSet mixed = PartsFromSelection(Series::E6 | Series::E96, 100, 1000);
  for (const SeriesMask one : {Series::E6, Series::E96}) {
    for (const float part : PartsFromSelection(one, 100, 1000)) {
      // binary_search needs ascending order, so this also relies on the two series being merged in
      // order and not appended.
      EXPECT_TRUE(std::binary_search(mixed.begin(), mixed.end(), part)) << part;
    }
  }
  EXPECT_EQ(mixed.size(), 97u + 7u - 3u); // 100, 150 and 1000 are in both
  try {
    PartsFromSelection(Series::E6, 1100, 1400);
    ADD_FAILURE();
  } catch (const TKelmoraError& error) {
    EXPECT_STREQ(error.what(), "No parts between 1k1 and 1k4");
  }
}

} // namespace
} // namespace kelmora
