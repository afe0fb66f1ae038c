// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/network/key_sort.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <utility>

namespace kelmora {

// Sorts keyed entries in two or three passes, lowest digit first. The constructor fits the digits
// to the key range: 30 bits give three passes of 10. Count must have seen exactly the entries that
// Sort moves, since the counts become their places.
TKeySorter::TKeySorter(std::uint32_t lowest, std::uint32_t highest) : lowest_(lowest) {
  const std::uint64_t bits = std::bit_width(highest - lowest);
  passes_ = bits <= 28 ? 2 : 3;
  digitBits_ = std::max<std::uint64_t>(1, (bits + passes_ - 1) / passes_);
  buckets_ = std::uint64_t{1} << digitBits_;
  mask_ = buckets_ - 1;
  counts_.assign(3 * buckets_, 0);
}

void TKeySorter::Sort(TKeyedEntries& entries, TKeyedEntries& scratch) {
  scratch.resize(entries.size());
  const std::uint64_t offset = lowest_ << 32;
  const std::uint64_t mask = mask_;
  for (std::uint64_t d = 0; d < passes_; ++d) {
    std::uint32_t* const next = counts_.data() + d * buckets_;
    std::uint32_t start = 0;
    // Turns the counts into each bucket's first place: 2, 0, 3 become 0, 2, 2. This uses them up,
    // so the counts serve one Sort.
    for (std::uint64_t b = 0; b < buckets_; ++b) start += std::exchange(next[b], start);
    const std::uint64_t shift = 32 + d * digitBits_;
    std::uint64_t* const into = scratch.data();
    const std::uint64_t* const end = entries.data() + entries.size();
    // Walking forwards keeps entries of equal digits in order, which the next pass relies on.
    for (const std::uint64_t* entry = entries.data(); entry != end; ++entry) into[next[((*entry - offset) >> shift) & mask]++] = *entry;
    // The output becomes the next pass's input, and after the last pass the result is in entries.
    entries.swap(scratch);
  }
}

void SortByKey(TKeyedEntries& entries, TKeyedEntries& scratch) {
  if (entries.size() < 2) return;
  std::uint64_t lowest = ~std::uint64_t{0};
  std::uint64_t highest = 0;
  for (const std::uint64_t entry : entries) {
    lowest = std::min(lowest, entry >> 32);
    highest = std::max(highest, entry >> 32);
  }
  TKeySorter sorter(static_cast<std::uint32_t>(lowest), static_cast<std::uint32_t>(highest));
  for (const std::uint64_t entry : entries) sorter.Count(entry);
  sorter.Sort(entries, scratch);
}

} // namespace kelmora
