// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/network/fast/key_sort.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <utility>

namespace kelmora {

TKeyDigits::TKeyDigits(std::uint32_t lowest, std::uint32_t highest) : Lowest(lowest) {
  const std::uint64_t bits = std::bit_width(highest - lowest);
  Passes = bits <= 28 ? 2 : 3;
  // Rounds up so the passes cover every bit: a 29-bit span gives 3 digits of 10. Equal ends give a
  // span of 0 bits, still sorted with one-bit digits.
  Bits = std::max<std::uint64_t>(1, (bits + Passes - 1) / Passes);
  Buckets = std::uint64_t{1} << Bits;
  Mask = Buckets - 1;
}

// Room for three digits even when two passes suffice, because Count always raises three counts.
TKeySorter::TKeySorter(std::uint32_t lowest, std::uint32_t highest)
    : digits_(lowest, highest), counts_(3 * digits_.Buckets, 0) {}

// Entries must be exactly those counted; the counts are used up as write positions, so they serve
// one sort.
void TKeySorter::Sort(std::span<std::uint64_t> entries, std::span<std::uint64_t> scratch) {
  const std::uint64_t offset = digits_.Lowest << 32;
  const std::uint64_t mask = digits_.Mask;
  std::uint64_t* source = entries.data();
  std::uint64_t* target = scratch.data();
  for (std::uint64_t d = 0; d < digits_.Passes; ++d) {
    std::uint32_t* const next = counts_.data() + d * digits_.Buckets;
    std::uint32_t start = 0;
    // Turns counts into each bucket's first place: 2, 0, 3 become 0, 2, 2.
    for (std::uint64_t b = 0; b < digits_.Buckets; ++b) start += std::exchange(next[b], start);
    const std::uint64_t shift = 32 + d * digits_.Bits;
    const std::uint64_t* const end = source + entries.size();
    // Reading in order keeps equal digits in their earlier order, which the next pass relies on.
    for (const std::uint64_t* entry = source; entry != end; ++entry) target[next[((*entry - offset) >> shift) & mask]++] = *entry;
    std::swap(source, target);
  }
  // After an odd number of passes the sorted entries lie in the scratch.
  if (source != entries.data()) std::copy(source, source + entries.size(), entries.data());
}

} // namespace kelmora
