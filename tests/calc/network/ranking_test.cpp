// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "calc/network/ranking.h"
#include "engine/network.h"

namespace kelmora {
namespace {

// Each pair of offers in the order the ranking puts them, the first strictly
// before the second: |e| decides, then fewer distinct part values, then the
// text in byte order, and only when all before it tie.
TEST(Ranking, ErrorThenDistinctValuesThenText) {
  struct Offer { long double error; int distinct; const char* text; };
  struct Case { Offer first, second; };
  const Case kCases[] = {
      {{0.01L, 4, "z"}, {0.02L, 1, "a"}},     // |e| first, whatever follows
      {{0, 3, "z"}, {1e-30L, 1, "a"}},        // an exact value before any other
      {{0.01L, 1, "z"}, {0.01L, 2, "a"}},     // equal |e|: fewer distinct values
      {{0.01L, 2, "1k+1k"}, {0.01L, 2, "1k|1k"}}, // equal both: the text, '+' before '|'
      {{0.01L, 2, "4k7"}, {0.01L, 2, "4k7+1R"}},  // a prefix first
      {{0.01L, 2, "0.00-\t10k"}, {0.01L, 2, "0.00-\t1k"}}, // bytes, not values
  };
  for (const auto& c : kCases) {
    const Offer& a = c.first;
    const Offer& b = c.second;
    EXPECT_TRUE(RanksBefore(a.error, a.distinct, a.text, b.error, b.distinct, b.text)) << a.text << " / " << b.text;
    EXPECT_FALSE(RanksBefore(b.error, b.distinct, b.text, a.error, a.distinct, a.text)) << a.text << " / " << b.text;
    const bool byRank = a.error != b.error || a.distinct != b.distinct;
    EXPECT_EQ(RanksBefore(a.error, a.distinct, b.error, b.distinct), byRank) << a.text << " / " << b.text;
    EXPECT_FALSE(RanksBefore(b.error, b.distinct, a.error, a.distinct)) << a.text << " / " << b.text;
    EXPECT_EQ(CompareRanks(a.error, a.distinct, b.error, b.distinct), byRank ? -1 : 0) << a.text << " / " << b.text;
    EXPECT_EQ(CompareRanks(b.error, b.distinct, a.error, a.distinct), byRank ? 1 : 0) << a.text << " / " << b.text;
  }
  EXPECT_FALSE(RanksBefore(0.01L, 2, "x", 0.01L, 2, "x"));
}

// |e| at extended precision against the single: equally far either side
// ranks equal, and a value a single cannot tell from d is still ranked apart.
TEST(Ranking, ErrorIsRelativeAtExtendedPrecision) {
  EXPECT_EQ(RankError(1230, 1200), RankError(1170, 1200));
  EXPECT_EQ(RankError(1200, 1200), 0);
  EXPECT_GT(RankError(1200 + 1200 * 0x1p-40L, 1200), 0);
  EXPECT_LT(RankError(1200 + 1200 * 0x1p-40L, 1200), RankError(1200 + 1200 * 0x1p-39L, 1200));
}

TEST(Ranking, DistinctValuesCountEachValueOnce) {
  struct Case { std::vector<std::size_t> values; int distinct; };
  const Case kCases[] = {
      {{}, 0}, {{7}, 1}, {{7, 7}, 1}, {{7, 3}, 2}, {{3, 7, 3}, 2}, {{3, 1, 3, 3}, 2}, {{4, 3, 2, 1}, 4}, {{1, 2, 2, 1}, 2},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(DistinctCount(c.values.data(), c.values.size()), c.distinct) << ::testing::PrintToString(c.values);
  }
}

} // namespace
} // namespace kelmora
