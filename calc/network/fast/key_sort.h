// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "calc/memory/huge_page_allocator.h"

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

// The digits of a least significant digit first radix sort of entries by
// their upper 32 bits, the bits of a positive single (which sort as the
// values do), over the keys' offset from the smallest: the values of a search
// span some 30 binades, which two digits of 14 bits cover, where a comparison
// sort of the millions of entries a network search meets would take several
// times as long.
//   TKeyDigits(lowest, lowest + 2^28 - 1) -> 2 passes of 14 bits; up to 2^31, 3 of 11
struct TKeyDigits {
  TKeyDigits(std::uint32_t lowest, std::uint32_t highest);

  // All of 64 bits, where the counts are of 32: then the compiler knows that
  // writing a count changes none of these.
  std::uint64_t Lowest;
  std::uint64_t Passes;
  std::uint64_t Bits;
  std::uint64_t Buckets;
  std::uint64_t Mask;
};

// Sorts entries by key, the lower 32 bits riding along in the order they
// had. Where the keys' range is known before the entries are made, the
// counting goes along with the making: construct with the range, Count every
// entry, then Sort.
class TKeySorter {
public:
  TKeySorter(std::uint32_t lowest, std::uint32_t highest);
  void Count(std::uint64_t entry) {
    const std::uint64_t key = (entry >> 32) - digits_.Lowest;
    std::uint32_t* const counts = counts_.data();
    const std::uint64_t bits = digits_.Bits;
    const std::uint64_t mask = digits_.Mask;
    const std::uint64_t buckets = digits_.Buckets;
    ++counts[key & mask];
    ++counts[buckets + ((key >> bits) & mask)];
    ++counts[2 * buckets + ((key >> (2 * bits)) & mask)];
  }
  // Sorts the counted entries where they lie, with as many places of
  // scratch: a slice of a table sorted on a thread of its own.
  void Sort(std::span<std::uint64_t> entries, std::span<std::uint64_t> scratch);

private:
  TKeyDigits digits_;
  std::vector<std::uint32_t> counts_;
};

} // namespace kelmora
