// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "calc/network/fast/key_sort.h"
#include "calc/network/fast/thread_shares.h"
#include "tests/support/key_sort_checks.h"

namespace kelmora {
namespace {

std::uint32_t Bits(float key) { return std::bit_cast<std::uint32_t>(key); }
std::uint64_t Entry(float key, std::uint32_t payload) { return std::uint64_t{Bits(key)} << 32 | payload; }

// The plain definition: the keys in order, each entry keeping its payload.
::testing::AssertionResult SortedAsStdSortSortsThem(const TKeyedEntries& sorted, std::vector<std::uint64_t> original) {
  if (sorted.size() != original.size()) {
    return ::testing::AssertionFailure() << sorted.size() << " entries out of " << original.size();
  }
  std::vector<std::uint64_t> keysWanted(original.size());
  std::transform(original.begin(), original.end(), keysWanted.begin(), [](std::uint64_t e) { return e >> 32; });
  std::sort(keysWanted.begin(), keysWanted.end());
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    if ((sorted[i] >> 32) != keysWanted[i]) {
      return ::testing::AssertionFailure() << "entry " << i << ": key bits " << (sorted[i] >> 32)
                                           << " where std::sort has " << keysWanted[i];
    }
  }
  std::vector<std::uint64_t> entries(sorted.begin(), sorted.end());
  std::sort(entries.begin(), entries.end());
  std::sort(original.begin(), original.end());
  if (entries != original) return ::testing::AssertionFailure() << "a payload left its key";
  return ::testing::AssertionSuccess();
}

// Keys drawn uniformly over the bits from lo to hi, both ends among them,
// payloads their order of making; every tenth key repeats an earlier one.
std::vector<std::uint64_t> RandomEntries(std::size_t count, std::uint32_t lo, std::uint32_t hi, std::mt19937& random) {
  std::uniform_int_distribution<std::uint32_t> bits(lo, hi);
  std::vector<std::uint64_t> entries = {std::uint64_t{hi} << 32, std::uint64_t{lo} << 32 | 1};
  for (std::uint32_t i = 2; i < count; ++i) {
    const std::uint64_t key = i % 10 == 0 ? entries[random() % i] >> 32 : bits(random);
    entries.push_back(key << 32 | i);
  }
  return entries;
}

// The keys' range decides the passes: an offset from the lowest key of up to
// 28 bits takes two digits, a wider one three.
TEST(KeySort, SortsAsStdSortOverTwoAndThreePasses) {
  struct Case { const char* name; std::uint32_t lo, hi; };
  const Case kCases[] = {
      {"one binade, 23 bits", Bits(1000), Bits(1999)},
      {"1R to 10M, 28 bits", Bits(1), Bits(1e7f)},
      {"the widest of two passes, 2^28 - 1", Bits(1), Bits(1) + (1u << 28) - 1},
      {"the narrowest of three passes, 2^28", Bits(1), Bits(1) + (1u << 28)},
      {"1p to 999T, 30 bits", Bits(1e-12f), Bits(999e12f)},
      {"every positive single, 31 bits", Bits(0x1p-149f), Bits(0x1.fffffep127f)},
  };
  std::mt19937 random(27);
  for (const Case& c : kCases) {
    for (const std::size_t count : {std::size_t{3}, std::size_t{1000}, std::size_t{200000}}) {
      const std::vector<std::uint64_t> original = RandomEntries(count, c.lo, c.hi, random);
      TKeyedEntries entries(original.begin(), original.end());
      TKeyedEntries scratch;
      SortByKey(entries, scratch);
      EXPECT_TRUE(SortedAsStdSortSortsThem(entries, original)) << c.name << ", " << count << " entries";
    }
  }
}

// The four-part search gives the sorter its range before making the
// entries, and the range may be wider than their keys.
TEST(KeySort, CountedAsMadeWithinAWiderRange) {
  struct Case { float lowest, highest, lo, hi; };
  const Case kCases[] = {{0.5f, 2e7f, 1, 1e7f}, {1e-12f, 999e12f, 1e-3f, 1e9f}, {1, 1, 1, 1}};
  std::mt19937 random(28);
  for (const Case& c : kCases) {
    const std::vector<std::uint64_t> original = RandomEntries(50000, Bits(c.lo), Bits(c.hi), random);
    TKeySorter sorter(Bits(c.lowest), Bits(c.highest));
    TKeyedEntries entries;
    for (const std::uint64_t entry : original) {
      entries.push_back(entry);
      sorter.Count(entry);
    }
    TKeyedEntries scratch(entries.size());
    sorter.Sort(std::span<std::uint64_t>(entries), std::span<std::uint64_t>(scratch));
    EXPECT_TRUE(SortedAsStdSortSortsThem(entries, original)) << c.lowest << ".." << c.highest;
  }
}

// A slice is sorted where it lies, over two passes or three (which end in
// the scratch), and nothing beside it is touched, in the entries or in the
// scratch.
TEST(KeySort, SortsASliceWhereItLies) {
  struct Case { const char* name; std::uint32_t lo, hi; };
  const Case kCases[] = {{"two passes", Bits(1), Bits(1e7f)}, {"three passes", Bits(1e-12f), Bits(999e12f)}};
  std::mt19937 random(30);
  constexpr std::size_t kBefore = 5, kSlice = 20000, kAfter = 7;
  constexpr std::uint64_t kUntouched = 0x5eed;
  for (const Case& c : kCases) {
    const std::vector<std::uint64_t> original = RandomEntries(kSlice, c.lo, c.hi, random);
    TKeyedEntries entries(kBefore + kSlice + kAfter, kUntouched);
    TKeyedEntries scratch(entries.size(), kUntouched);
    TKeySorter sorter(c.lo, c.hi);
    for (std::size_t i = 0; i < kSlice; ++i) {
      entries[kBefore + i] = original[i];
      sorter.Count(original[i]);
    }
    sorter.Sort(std::span<std::uint64_t>(entries.data() + kBefore, kSlice), std::span<std::uint64_t>(scratch.data() + kBefore, kSlice));
    const TKeyedEntries slice(entries.begin() + kBefore, entries.begin() + kBefore + kSlice);
    EXPECT_TRUE(SortedAsStdSortSortsThem(slice, original)) << c.name;
    for (const TKeyedEntries* around : {&entries, &scratch}) {
      EXPECT_TRUE(std::all_of(around->begin(), around->begin() + kBefore, [](std::uint64_t e) { return e == kUntouched; })) << c.name;
      EXPECT_TRUE(std::all_of(around->end() - kAfter, around->end(), [](std::uint64_t e) { return e == kUntouched; })) << c.name;
    }
  }
}

// Stretches begin about evenly, never inside what belongs together, and none
// is empty.
TEST(KeySort, StretchStartsAvoidRunsAndEmptyStretches) {
  struct Case { const char* name; std::size_t size, stretches; std::vector<std::size_t> runStarts, wanted; };
  const Case kCases[] = {
      {"a run across the middle", 10, 2, {0, 3, 6}, {0, 6, 10}},
      {"no runs", 10, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 3, 6, 10}},
      {"one run", 10, 4, {0}, {0, 10}},
      {"more stretches than entries", 3, 8, {0, 1, 2}, {0, 1, 2, 3}},
      {"a run to the end", 12, 3, {0, 5}, {0, 5, 12}},
      {"one stretch", 7, 1, {0, 2}, {0, 7}},
      {"nothing", 0, 4, {}, {0, 0}},
  };
  for (const Case& c : kCases) {
    const auto together = [&](std::size_t k) {
      return std::find(c.runStarts.begin(), c.runStarts.end(), k) == c.runStarts.end();
    };
    EXPECT_EQ(StretchStarts(c.size, c.stretches, together), c.wanted) << c.name;
  }
}

TEST(KeySort, FewEntries) {
  const std::vector<std::vector<std::uint64_t>> kCases = {
      {},
      {Entry(4.7f, 1)},
      {Entry(2000, 1), Entry(500, 2)}, // a descending pair: the pair table of a single part
      {Entry(500, 1), Entry(2000, 2)},
      {Entry(1000, 2), Entry(1000, 1)},
      {Entry(3e38f, 1), Entry(1e-45f, 2), Entry(1, 3)},
  };
  for (const auto& original : kCases) {
    TKeyedEntries entries(original.begin(), original.end());
    TKeyedEntries scratch;
    SortByKey(entries, scratch);
    EXPECT_TRUE(SortedAsStdSortSortsThem(entries, original)) << original.size() << " entries";
  }
}

} // namespace
} // namespace kelmora
