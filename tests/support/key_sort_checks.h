// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "calc/network/fast/key_sort.h"

namespace kelmora {

// Sorts entries of any keys as the pair table sorts a slice: the keys'
// range found first, every entry counted, then the passes.
inline void SortByKey(TKeyedEntries& entries, TKeyedEntries& scratch) {
  if (entries.size() < 2) return;
  std::uint64_t lowest = ~std::uint64_t{0};
  std::uint64_t highest = 0;
  for (const std::uint64_t entry : entries) {
    lowest = std::min(lowest, entry >> 32);
    highest = std::max(highest, entry >> 32);
  }
  TKeySorter sorter(static_cast<std::uint32_t>(lowest), static_cast<std::uint32_t>(highest));
  for (const std::uint64_t entry : entries) sorter.Count(entry);
  scratch.resize(entries.size());
  sorter.Sort(std::span<std::uint64_t>(entries), std::span<std::uint64_t>(scratch));
}

} // namespace kelmora
