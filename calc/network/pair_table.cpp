// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/network/pair_table.h"

#include <algorithm>
#include <bit>


namespace kelmora {
namespace {

std::uint64_t Entry(std::uint32_t key, std::uint32_t pair) { return static_cast<std::uint64_t>(key) << 32 | pair; }

} // namespace

TPairTable::TPairTable(const TPartsSet& parts, TKeyedEntries& scratch) : parts_(parts) {
  const std::size_t n = parts.size();
  entries_.reserve(n * (n + 1));
  for (std::uint32_t a = 0; a < n; ++a) {
    for (std::uint32_t b = 0; b <= a; ++b) {
      for (const std::uint32_t pair : {a << kIndexBits | b, a << kIndexBits | b | kParallelBit}) {
        entries_.push_back(Entry(std::bit_cast<std::uint32_t>(static_cast<float>(PairValue(parts, pair))), pair));
      }
    }
  }
  SortByKey(entries_, scratch);
  // Rounding to single keeps the order but can make neighbours equal; within
  // such a run the double values decide.
  for (std::size_t start = 0; start < entries_.size();) {
    std::size_t end = start + 1;
    while (end < entries_.size() && (entries_[end] >> 32) == (entries_[start] >> 32)) ++end;
    if (end - start > 1) {
      std::sort(entries_.begin() + static_cast<std::ptrdiff_t>(start), entries_.begin() + static_cast<std::ptrdiff_t>(end),
                [&](std::uint64_t x, std::uint64_t y) {
                  return PairValue(parts, static_cast<std::uint32_t>(x)) < PairValue(parts, static_cast<std::uint32_t>(y));
                });
    }
    start = end;
  }
}

std::size_t TPairTable::LowerBound(float key) const {
  const std::uint64_t bits = static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(key)) << 32;
  return static_cast<std::size_t>(std::lower_bound(entries_.begin(), entries_.end(), bits) - entries_.begin());
}

} // namespace kelmora
