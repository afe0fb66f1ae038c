// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/network/pair_table.h"

#include <algorithm>
#include <cstddef>

namespace kelmora {

TPairTable::TPairTable(const TPartsSet& parts, TKeyedEntries& scratch) : parts_(parts) {
  const std::size_t n = parts.size();
  entries_.reserve(n * (n + 1));
  for (std::uint32_t a = 0; a < n; ++a) {
    for (std::uint32_t b = 0; b <= a; ++b) {
      for (const std::uint32_t pair : {TIndexPair::Pack(a, b, false), TIndexPair::Pack(a, b, true)}) {
        entries_.push_back(KeyedEntry(static_cast<float>(PairValue(parts, pair)), pair));
      }
    }
  }
  SortByKey(entries_, scratch);
  // Rounding to single keeps the order but can make neighbours equal; within
  // such a run the double values decide.
  for (std::size_t start = 0; start < entries_.size();) {
    std::size_t end = start + 1;
    while (end < entries_.size() && SameKey(entries_[end], entries_[start])) ++end;
    if (end - start > 1) {
      std::sort(entries_.begin() + static_cast<std::ptrdiff_t>(start), entries_.begin() + static_cast<std::ptrdiff_t>(end),
                [&](std::uint64_t x, std::uint64_t y) {
                  return PairValue(parts, EntryPayload(x)) < PairValue(parts, EntryPayload(y));
                });
    }
    start = end;
  }
}

std::size_t TPairTable::LowerBound(float key) const {
  const auto first = std::lower_bound(entries_.begin(), entries_.end(), KeyedEntry(key, 0));
  return static_cast<std::size_t>(first - entries_.begin());
}

} // namespace kelmora
