// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// How the network search's tables of millions of entries are shared among
// threads.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace kelmora {

// Below this many entries a second thread costs more than it saves.
inline constexpr std::size_t ThreadedTableFrom = std::size_t{1} << 17;

// The threads worth sharing the making of a table of `entries`: `threads`,
// and one for fewer than ThreadedTableFrom.
inline std::size_t TableThreads(int threads, std::size_t entries) {
  return entries < ThreadedTableFrom ? 1 : static_cast<std::size_t>(std::max(threads, 1));
}

// Where `stretches` threads' stretches of entries [0, size) begin, about as
// many entries each, each moved on past the entries k where together(k)
// holds (k belongs with k − 1: one run, one word of bits), so that no two
// threads write the same place; empty stretches are left out. The last
// element is size.
//   StretchStarts(10, 2, k == 5) -> 0, 6, 10
template <class Together>
std::vector<std::size_t> StretchStarts(std::size_t size, std::size_t stretches, Together&& together) {
  std::vector<std::size_t> starts = {0};
  for (std::size_t s = 1; s < stretches; ++s) {
    std::size_t start = std::max(starts.back() + 1, s * size / stretches);
    while (start < size && together(start)) ++start;
    if (start < size) starts.push_back(start);
  }
  starts.push_back(size);
  return starts;
}

} // namespace kelmora
