// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/network/pair_table.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "calc/network/key_sort_on_threads.h"
#include "calc/network/run_tasks.h"

namespace kelmora {
namespace {

// The entries of the parts from index a on come after a · (a + 1) others.
std::size_t EntriesBefore(std::size_t a) { return a * (a + 1); }

} // namespace

TPairTable::TPairTable(const TPartsSet& parts, TKeyedEntries& scratch, int threads) : parts_(parts) {
  const std::size_t n = parts.size();
  const std::size_t width = SortThreads(threads, EntriesBefore(n));
  // The parts from firsts[s] to firsts[s + 1] make about a width-th of the
  // entries each.
  std::vector<std::size_t> firsts(width + 1, n);
  std::vector<std::size_t> sizes(width);
  for (std::size_t s = 0; s < width; ++s) {
    const double share = static_cast<double>(s) / static_cast<double>(width);
    firsts[s] = std::min(n, static_cast<std::size_t>(std::llround(static_cast<double>(n) * std::sqrt(share))));
  }
  for (std::size_t s = 0; s < width; ++s) sizes[s] = EntriesBefore(firsts[s + 1]) - EntriesBefore(firsts[s]);
  // Every value lies between the smallest part's half and twice the largest;
  // the keys are those values rounded twice, so a little room is left.
  const auto bits = [](double value) { return std::bit_cast<std::uint32_t>(static_cast<float>(value)); };
  const std::uint32_t lowest = n == 0 ? 0 : bits(parts.front() * 0.49);
  const std::uint32_t highest = n == 0 ? 0 : bits(parts.back() * 2.01);
  const auto make = [&](std::size_t share, auto&& sink) {
    for (auto a = static_cast<std::uint32_t>(firsts[share]); a < firsts[share + 1]; ++a) {
      for (std::uint32_t b = 0; b <= a; ++b) {
        for (const std::uint32_t pair : {TIndexPair::Pack(a, b, false), TIndexPair::Pack(a, b, true)}) {
          sink(KeyedEntry(static_cast<float>(PairValue(parts, pair)), pair));
        }
      }
    }
  };
  MakeSortedOnThreads(entries_, scratch, sizes, lowest, highest, make);

  // Rounding to single keeps the order but can make neighbours equal (a
  // third of E192's entries lie in such runs, most of two to five); within a
  // run the double values decide, and equal values the pairs' bits, so the
  // order is one whatever the threads. Each value is formed once per run, not
  // at every comparison. Each task takes a stretch from the first run that
  // starts in it up to the next stretch, which it does not read: the other
  // task may be writing there.
  const auto orderRuns = [this](std::size_t start, std::size_t stop) {
    std::vector<std::pair<double, std::uint64_t>> run;
    while (start < stop) {
      std::size_t end = start + 1;
      while (end < stop && SameKey(entries_[end], entries_[start])) ++end;
      if (end - start > 1) {
        run.clear();
        for (std::size_t k = start; k < end; ++k) run.emplace_back(PairValue(parts_, EntryPayload(entries_[k])), entries_[k]);
        std::sort(run.begin(), run.end());
        for (std::size_t k = start; k < end; ++k) entries_[k] = run[k - start].second;
      }
      start = end;
    }
  };
  const std::vector<std::size_t> starts =
      StretchStarts(entries_.size(), width, [this](std::size_t k) { return SameKey(entries_[k], entries_[k - 1]); });
  RunTasks(starts.size() - 1, static_cast<int>(width), [&](std::size_t s) { orderRuns(starts[s], starts[s + 1]); });
}

std::size_t TPairTable::LowerBound(float key) const {
  const auto first = std::lower_bound(entries_.begin(), entries_.end(), KeyedEntry(key, 0));
  return static_cast<std::size_t>(first - entries_.begin());
}

} // namespace kelmora
