// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "calc/network/pair_table.h"
#include "calc/network/parts_set.h"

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

// Every pair a ≥ b of the parts once in series and once in parallel, in
// ascending order of the value in double, each key that value as a single.
TEST(PairTable, EveryPairOnceForEachKindInAscendingOrder) {
  struct Case { const char* name; TPartsSet parts; };
  const Case kCases[] = {
      {"one part", {1000}},
      {"E6 1R..10M", PartsFromSelection(Series::E6, DefaultPartsMin, DefaultPartsMax)},
      {"E192 1R..10M", PartsFromSelection(Series::E192, DefaultPartsMin, DefaultPartsMax)},
      // 9999998 + 1.45 and 9999999 + 0.4 both round to the single 9999999 and
      // are made larger first: only their double values order them.
      {"sums that share a key", {0.4f, 1.45f, 9999998, 9999999}},
      {"parallels that share keys across the middle", SharedKeysAcrossTheMiddle()},
  };
  for (const Case& c : kCases) {
    TKeyedEntries scratch;
    const TPairTable table(c.parts, scratch, 2);
    const std::size_t n = c.parts.size();
    ASSERT_EQ(table.Size(), n * (n + 1)) << c.name;
    std::vector<bool> seen(2 * n * n); // by a, b and kind
    for (std::size_t k = 0; k < table.Size(); ++k) {
      const std::size_t a = table.Larger(k);
      const std::size_t b = table.Smaller(k);
      ASSERT_TRUE(a < n && b <= a) << c.name << ", entry " << k << ": " << a << ", " << b;
      const double pa = c.parts[a];
      const double pb = c.parts[b];
      const double value = table.Kind(k) == TNetworkKind::Series ? pa + pb : pa * pb / (pa + pb);
      EXPECT_EQ(table.Value(k), value) << c.name << ", entry " << k;
      EXPECT_EQ(table.Key(k), static_cast<float>(value)) << c.name << ", entry " << k;
      if (k > 0) {
        ASSERT_LE(table.Value(k - 1), table.Value(k)) << c.name << ", entry " << k;
      }
      const std::size_t pair = 2 * (a * n + b) + (table.Kind(k) == TNetworkKind::Parallel);
      EXPECT_FALSE(seen[pair]) << c.name << ", entry " << k << " again";
      seen[pair] = true;
    }
  }
}

// Made on several threads, the table is the one made on one, entry by entry.
TEST(PairTable, ThreadsMakeTheTableOfOne) {
  struct Case { const char* name; TPartsSet parts; };
  const Case kCases[] = {
      {"E192 1R..10M", PartsFromSelection(Series::E192, DefaultPartsMin, DefaultPartsMax)},
      {"parallels that share keys across the middle", SharedKeysAcrossTheMiddle()},
  };
  for (const Case& c : kCases) {
    TKeyedEntries scratch;
    const TPairTable one(c.parts, scratch, 1);
    for (const int threads : {2, 3, 4, 8}) {
      const TPairTable several(c.parts, scratch, threads);
      ASSERT_EQ(several.Size(), one.Size()) << c.name;
      for (std::size_t k = 0; k < one.Size(); ++k) {
        ASSERT_TRUE(several.Larger(k) == one.Larger(k) && several.Smaller(k) == one.Smaller(k) &&
                    several.Kind(k) == one.Kind(k))
            << c.name << ", " << threads << " threads, entry " << k;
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
