// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdint>
#include <vector>

#include "calc/network/fast/index_pair.h"
#include "calc/network/fast/pair_table.h"
#include "calc/parts_set.h"

namespace kelmora {
namespace {

// 100 parts from 0.01 to 1 and 300 from 9999700 to 9999999: the 45,150
// parallels of the large ones, about 5e6 in the middle of the table, share
// some 300 keys, and the threads order stretches of the table that begin
// within them.
TPartsSet SharedKeysAcrossTheMiddle() {
  TPartsSet parts;
  for (int i = 1; i <= 100; ++i) parts.push_back(static_cast<float>(i) / 100);
  for (int i = 0; i < 300; ++i) parts.push_back(static_cast<float>(9999700 + i));
  return parts;
}

// 1,000 parts from 1p to 999T: keys over 30 bits, sorted in three passes.
TPartsSet WideStock() {
  TPartsSet parts;
  for (int i = 0; i < 1000; ++i) parts.push_back(static_cast<float>(1e-12 * std::pow(999e24, i / 999.0)));
  return parts;
}

// 800 parts within 0.1 %: most of the table's keys lie in a few binades, in
// long runs, and the threads' slices are cut among them.
TPartsSet Crowded() {
  TPartsSet parts;
  for (int i = 0; i < 800; ++i) parts.push_back(1000.0f + static_cast<float>(i) / 800);
  return parts;
}

// 1 to 400 ohms: many pairs of equal value (1 + 3 = 2 + 2 = 4 | 4 ...),
// which only the pairs' bits order.
TPartsSet WholeOhms() {
  TPartsSet parts;
  for (int i = 1; i <= 400; ++i) parts.push_back(static_cast<float>(i));
  return parts;
}

// The table by its definition: every pair a ≥ b of the parts in series and
// in parallel, ordered by the value rounded to single, then by the value in
// double, then by the pair's bits; the same on any number of threads.
TEST(PairTable, EveryPairOnceForEachKindInOrderOnAnyThreads) {
  struct Case { const char* name; TPartsSet parts; };
  const Case kCases[] = {
      {"one part", {1000}},
      {"E6 1R..10M", PartsFromSelection(Series::E6, DefaultPartsMin, DefaultPartsMax)},
      {"E192 1R..10M", PartsFromSelection(Series::E192, DefaultPartsMin, DefaultPartsMax)},
      // 9999998 + 1.45 and 9999999 + 0.4 both round to the single 9999999 and
      // are made larger first: only their double values order them.
      {"sums that share a key", {0.4f, 1.45f, 9999998, 9999999}},
      {"parallels that share keys across the middle", SharedKeysAcrossTheMiddle()},
      {"1p to 999T", WideStock()},
      {"crowded", Crowded()},
      {"equal values", WholeOhms()},
  };
  for (const Case& c : kCases) {
    const std::size_t n = c.parts.size();
    struct TWanted { float key; double value; std::uint32_t pair; auto operator<=>(const TWanted&) const = default; };
    std::vector<TWanted> wanted;
    for (std::size_t a = 0; a < n; ++a) {
      for (std::size_t b = 0; b <= a; ++b) {
        const double pa = c.parts[a];
        const double pb = c.parts[b];
        for (const bool parallel : {false, true}) {
          const double value = parallel ? pa * pb / (pa + pb) : pa + pb;
          wanted.push_back({static_cast<float>(value), value, TIndexPair::Pack(a, b, parallel)});
        }
      }
    }
    std::sort(wanted.begin(), wanted.end());
    TKeyedEntries scratch;
    for (const int threads : {1, 2, 3, 8}) {
      const TPairTable table(c.parts, scratch, threads);
      ASSERT_EQ(table.Size(), wanted.size()) << c.name;
      for (std::size_t k = 0; k < table.Size(); ++k) {
        const TWanted& w = wanted[k];
        ASSERT_TRUE(table.Larger(k) == TIndexPair::First(w.pair) && table.Smaller(k) == TIndexPair::Second(w.pair) &&
                    (table.Kind(k) == TNetworkKind::Parallel) == TIndexPair::Flag(w.pair))
            << c.name << ", " << threads << " threads, entry " << k << ": " << table.Larger(k) << ", "
            << table.Smaller(k) << " where " << TIndexPair::First(w.pair) << ", " << TIndexPair::Second(w.pair);
        ASSERT_EQ(table.Value(k), w.value) << c.name << ", entry " << k;
        ASSERT_EQ(table.Key(k), w.key) << c.name << ", entry " << k;
      }
    }
  }
}

TEST(PairTable, LowerBoundFindsTheFirstKeyNotBelow) {
  const TPartsSet parts = PartsFromSelection(Series::E12, 10, 1000);
  TKeyedEntries scratch;
  const TPairTable table(parts, scratch);
  for (const float key : {0.0f, 5.0f, 10.0f, 20.0f, 47.0f, 1234.5f, 2000.0f, 2001.0f}) {
    std::size_t first = 0;
    while (first < table.Size() && table.Key(first) < key) ++first;
    EXPECT_EQ(table.LowerBound(key), first) << key;
  }
}

} // namespace
} // namespace kelmora
