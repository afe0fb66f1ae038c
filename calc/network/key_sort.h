// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "calc/network/huge_page_allocator.h"

namespace kelmora {

// Entries of a single's bits above and 32 bits of payload below.
using TKeyedEntries = std::vector<std::uint64_t, THugePageAllocator<std::uint64_t>>;

//   KeyedEntry(1.0f, 7) -> 0x3f800000'00000007
inline std::uint64_t KeyedEntry(float key, std::uint32_t payload) {
  return std::uint64_t{std::bit_cast<std::uint32_t>(key)} << 32 | payload;
}
inline float EntryKey(std::uint64_t entry) { return std::bit_cast<float>(static_cast<std::uint32_t>(entry >> 32)); }
inline std::uint32_t EntryPayload(std::uint64_t entry) { return static_cast<std::uint32_t>(entry); }
inline bool SameKey(std::uint64_t a, std::uint64_t b) { return (a >> 32) == (b >> 32); }

// Sorts entries by their upper 32 bits, the bits of a positive single (which
// sort as the values do); the lower 32 bits ride along in no particular order.
// A radix sort, least significant digit first, over the keys' offset from the
// smallest: the values of a search span some 30 binades, which two digits of
// 14 bits cover, where a comparison sort of the millions of entries a network
// search meets would take several times as long.
//
// Where the keys' range is known before the entries are made, the counting
// goes along with the making: construct with the range, Count every entry,
// then Sort.
class TKeySorter {
public:
  TKeySorter(std::uint32_t lowest, std::uint32_t highest);
  void Count(std::uint64_t entry) {
    const std::uint64_t key = (entry >> 32) - lowest_;
    std::uint32_t* const counts = counts_.data();
    ++counts[key & mask_];
    ++counts[buckets_ + ((key >> digitBits_) & mask_)];
    ++counts[2 * buckets_ + ((key >> (2 * digitBits_)) & mask_)];
  }
  // `scratch` is working space, kept by the caller for the next sort.
  void Sort(TKeyedEntries& entries, TKeyedEntries& scratch);

private:
  // Counts of 32 bits and everything else of 64: then the compiler knows that
  // writing an entry changes no count and writing a count nothing else.
  std::uint64_t lowest_;
  std::uint64_t passes_;
  std::uint64_t digitBits_;
  std::uint64_t buckets_;
  std::uint64_t mask_;
  std::vector<std::uint32_t> counts_;
};

// Finds the keys' range, counts and sorts.
void SortByKey(TKeyedEntries& entries, TKeyedEntries& scratch);

} // namespace kelmora
