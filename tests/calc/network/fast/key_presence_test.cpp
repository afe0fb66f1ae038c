// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
#include <vector>

#include "calc/network/fast/key_presence.h"
#include "calc/network/fast/pair_table.h"
#include "calc/parts_set.h"

namespace kelmora {
namespace {

constexpr double kInfinite = std::numeric_limits<double>::infinity();

// 100 parts from 0.01 to 1 and 300 from 9999700 to 9999999: 160,400 entries,
// enough for several threads, with some 300 keys shared by 45,150 parallels in
// the middle of the table.
TPartsSet SharedKeysAcrossTheMiddle() {
  TPartsSet parts;
  for (int i = 1; i <= 100; ++i) parts.push_back(static_cast<float>(i) / 100);
  for (int i = 0; i < 300; ++i) parts.push_back(static_cast<float>(9999700 + i));
  return parts;
}

struct TCase {
  const char* name;
  TPartsSet parts;
};

std::vector<TCase> Cases() {
  return {
      {"one part", {1000}},
      {"E12 10R..1k", PartsFromSelection(Series::E12, 10, 1000)},
      {"E192 1R..10M", PartsFromSelection(Series::E192, DefaultPartsMin, DefaultPartsMax)},
      {"shared keys across the middle", SharedKeysAcrossTheMiddle()},
  };
}

// The plain definition: some key of the table lies in [lo, hi].
bool HoldsWithin(const TPairTable& table, double lo, double hi) {
  std::size_t first = 0;
  std::size_t end = table.Size();
  while (first < end) {
    const std::size_t middle = first + (end - first) / 2;
    if (static_cast<double>(table.Key(middle)) < lo) {
      first = middle + 1;
    } else {
      end = middle;
    }
  }
  return first < table.Size() && static_cast<double>(table.Key(first)) <= hi;
}

// The windows the search asks about: at and around keys, a few units in the
// last place wide, between keys, and beyond either end.
std::vector<std::pair<double, double>> Windows(const TPairTable& table) {
  std::vector<std::pair<double, double>> windows = {
      {-1, 0}, {-kInfinite, kInfinite}, {0, 1e-30}, {1e30, kInfinite}, {-5, 3e-300}};
  std::mt19937 random(29);
  std::uniform_int_distribution<std::size_t> entry(0, table.Size() - 1);
  std::uniform_real_distribution<double> relative(-3e-7, 3e-7);
  std::uniform_real_distribution<double> width(0, 6e-7);
  for (int i = 0; i < 20000; ++i) {
    const double key = table.Key(entry(random));
    const double lo = key * (1 + relative(random));
    windows.push_back({lo, lo + key * width(random)});
    windows.push_back({key, key});
    windows.push_back({std::nextafter(key, kInfinite), std::nextafter(key, kInfinite)});
  }
  windows.push_back({table.Key(0), table.Key(0)});
  windows.push_back({table.Key(table.Size() - 1), table.Key(table.Size() - 1)});
  return windows;
}

// Whatever the window, a key within it is never missed.
TEST(KeyPresence, NeverMissesAKeyWithin) {
  for (const TCase& c : Cases()) {
    TKeyedEntries scratch;
    const TPairTable table(c.parts, scratch);
    const TKeyPresence presence(table, TKeyedEntries(), 1);
    for (const auto& [lo, hi] : Windows(table)) {
      if (HoldsWithin(table, lo, hi)) {
        ASSERT_TRUE(presence.MayHoldWithin(lo, hi)) << c.name << ": [" << lo << ", " << hi << "]";
      }
    }
    EXPECT_TRUE(presence.MayHoldWithin(0, std::nan(""))) << c.name;
  }
}

// And it filters: where the window lies halfway between two keys, far from
// both, the bits nearly always say so. A presence that let every window
// through would keep the search exact and make it slow.
TEST(KeyPresence, RefusesMostWindowsBetweenKeys) {
  for (const TCase& c : Cases()) {
    TKeyedEntries scratch;
    const TPairTable table(c.parts, scratch);
    const TKeyPresence presence(table, TKeyedEntries(), 1);
    std::size_t gaps = 0;
    std::size_t refused = 0;
    for (std::size_t k = 1; k < table.Size(); ++k) {
      const double below = table.Key(k - 1);
      const double above = table.Key(k);
      // Gaps of more than 64 units in the last place.
      if (!(above > below * (1 + 64 * 0x1p-23))) continue;
      const double middle = (below + above) / 2;
      ++gaps;
      refused += !presence.MayHoldWithin(middle, middle);
    }
    if (gaps == 0) continue;
    EXPECT_GE(static_cast<double>(refused), 0.95 * static_cast<double>(gaps)) << c.name << ": " << gaps << " gaps";
  }
  // Between the keys of three parts' table, 2 and 3, nothing.
  TKeyedEntries scratch;
  const TPairTable table({1, 2, 4}, scratch);
  const TKeyPresence presence(table, TKeyedEntries(), 1);
  EXPECT_FALSE(presence.MayHoldWithin(2.1, 2.6));
  EXPECT_TRUE(presence.MayHoldWithin(2.1, 3.0));
  EXPECT_FALSE(presence.MayHoldWithin(9, 10)); // beyond 8, the last
  EXPECT_FALSE(presence.MayHoldWithin(0.1, 0.4)); // below 0.5, the first
  EXPECT_EQ(presence.LowerBound(3), 7u);
}

// LowerBound is the table's own, at every key, next to it and beyond the ends
// (the table's compares the keys' bits, which order the keys from 0 up).
TEST(KeyPresence, LowerBoundIsTheTables) {
  for (const TCase& c : Cases()) {
    TKeyedEntries scratch;
    const TPairTable table(c.parts, scratch);
    const TKeyPresence presence(table, TKeyedEntries(), 1);
    const auto check = [&](float key) { ASSERT_EQ(presence.LowerBound(key), table.LowerBound(key)) << c.name << ": " << key; };
    for (const float key : {0.0f, 1e-30f, 1e30f, std::numeric_limits<float>::infinity()}) check(key);
    EXPECT_EQ(presence.LowerBound(-1.0f), 0u) << c.name;
    for (std::size_t k = 0; k < table.Size(); ++k) {
      const float key = table.Key(k);
      check(key);
      check(std::nextafter(key, 0.0f));
      check(std::nextafter(key, std::numeric_limits<float>::infinity()));
    }
  }
}

// Made on several threads, or into storage that held something, the
// presence answers as the one made on one thread into nothing.
TEST(KeyPresence, ThreadsAndUsedStorageMakeThePresenceOfOne) {
  for (const TCase& c : Cases()) {
    TKeyedEntries scratch;
    const TPairTable table(c.parts, scratch);
    const TKeyPresence one(table, TKeyedEntries(), 1);
    const TKeyPresence two(table, TKeyedEntries(), 2);
    const TKeyPresence four(table, TKeyedEntries(), 4);
    const TKeyPresence used(table, TKeyedEntries(1 << 20, ~std::uint64_t{0}), 3);
    std::vector<std::pair<double, double>> windows = Windows(table);
    for (std::size_t k = 1; k < table.Size(); ++k) {
      const double middle = (static_cast<double>(table.Key(k - 1)) + table.Key(k)) / 2;
      windows.push_back({middle, middle});
    }
    for (const auto& [lo, hi] : windows) {
      const bool expected = one.MayHoldWithin(lo, hi);
      ASSERT_EQ(two.MayHoldWithin(lo, hi), expected) << c.name << ": [" << lo << ", " << hi << "]";
      ASSERT_EQ(four.MayHoldWithin(lo, hi), expected) << c.name << ": [" << lo << ", " << hi << "]";
      ASSERT_EQ(used.MayHoldWithin(lo, hi), expected) << c.name << ": [" << lo << ", " << hi << "]";
      const float key = static_cast<float>(lo);
      ASSERT_EQ(two.LowerBound(key), one.LowerBound(key)) << c.name << ": " << key;
      ASSERT_EQ(four.LowerBound(key), one.LowerBound(key)) << c.name << ": " << key;
    }
  }
}

} // namespace
} // namespace kelmora
