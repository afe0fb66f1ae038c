// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/key_sort.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <utility>

namespace kelmora {

void SortByKey(TKeyedEntries& entries, TKeyedEntries& scratch) {
  if (entries.size() < 2) return;
  // Least significant digit first, over the key's offset from the smallest:
  // the values of a search span some 30 binades, which two digits of 14 bits
  // cover, where the whole 32 bits would take three passes.
  std::uint64_t lowest = ~std::uint64_t{0};
  std::uint64_t highest = 0;
  for (const std::uint64_t entry : entries) {
    lowest = std::min(lowest, entry >> 32);
    highest = std::max(highest, entry >> 32);
  }
  const int bits = static_cast<int>(std::bit_width(highest - lowest));
  const int passes = bits <= 28 ? 2 : 3;
  const int digitBits = (bits + passes - 1) / passes;
  const std::size_t buckets = std::size_t{1} << digitBits;
  const std::uint64_t mask = buckets - 1;
  const std::uint64_t offset = lowest << 32;

  std::vector<std::size_t> counts(buckets * 3);
  std::size_t* const first = counts.data();
  std::size_t* const second = first + buckets;
  std::size_t* const third = second + buckets;
  for (const std::uint64_t entry : entries) {
    const std::uint64_t key = (entry - offset) >> 32;
    ++first[key & mask];
    ++second[(key >> digitBits) & mask];
    ++third[(key >> (2 * digitBits)) & mask];
  }
  scratch.resize(entries.size());
  for (int d = 0; d < passes; ++d) {
    std::size_t* const next = counts.data() + static_cast<std::size_t>(d) * buckets;
    std::size_t start = 0;
    for (std::size_t b = 0; b < buckets; ++b) start += std::exchange(next[b], start);
    const int shift = 32 + d * digitBits;
    for (const std::uint64_t entry : entries) scratch[next[((entry - offset) >> shift) & mask]++] = entry;
    entries.swap(scratch);
  }
}

} // namespace kelmora
