// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/network/fast/pair_table.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstddef>
#include <numeric>
#include <span>
#include <utility>
#include <vector>

#include "calc/network/sorted_walks.h"
#include "calc/network/fast/run_tasks.h"
#include "calc/network/fast/thread_shares.h"

namespace kelmora {
namespace {

// The entries of the parts from index a on come after a · (a + 1) others.
std::size_t EntriesBefore(std::size_t a) { return a * (a + 1); }

std::uint32_t KeyBits(double value) { return std::bit_cast<std::uint32_t>(static_cast<float>(value)); }

// The entries of part a (with each b ≤ a) of one kind, as TIndexPair packs
// them: kind 0 in series, 1 in parallel.
constexpr std::size_t kKinds = 2;

} // namespace

// The table is cut by key into slices, each made, sorted and put in order by
// one thread, in its own part of the entries: slice s holds the keys whose
// bits lie in [bounds[s], bounds[s + 1]). For a part a the values of either
// kind ascend with b, and so do their keys (rounding keeps the order), so the
// entries of a slice are those of a stretch of b for each a and kind, and the
// entries before slice s number the sum of where those stretches begin. No
// thread reads what another writes, and the slices' memory, fresh from the
// system, is taken by the threads that fill it.
TPairTable::TPairTable(const TPartsSet& parts, TKeyedEntries& scratch, int threads) : parts_(parts) {
  const std::size_t n = parts.size();
  const std::size_t total = EntriesBefore(n);
  entries_.resize(total);
  scratch.resize(total);
  if (n == 0) return;
  const std::size_t slices = TableThreads(threads, total);
  const std::vector<std::uint64_t> bounds = SliceBounds(slices);
  const auto key = [this](std::size_t a, std::size_t b, std::size_t kind) -> std::uint64_t {
    return EntryOf(a, b, kind == 1) >> 32;
  };
  // firstB[s][a · kKinds + kind]: the first b whose key is not below bounds[s].
  std::vector<std::vector<std::uint32_t>> firstB(bounds.size());
  RunTasks(slices - 1, static_cast<int>(slices), [&](std::size_t task) {
    const std::size_t s = task + 1;
    std::vector<std::uint32_t>& first = firstB[s];
    first.resize(n * kKinds);
    std::size_t hint[kKinds] = {0, 0};
    for (std::size_t a = 0; a < n; ++a) {
      for (std::size_t kind = 0; kind < kKinds; ++kind) {
        const auto keyOf = [&](std::size_t b) { return key(a, b, kind); };
        // As a grows the stretch's start moves little: gallop from the last.
        hint[kind] = network_search::Gallop(keyOf, 0, a + 1, hint[kind], bounds[s]);
        first[a * kKinds + kind] = static_cast<std::uint32_t>(hint[kind]);
      }
    }
  });
  // Where the slices begin in the entries: after the entries of smaller keys.
  std::vector<std::size_t> starts(bounds.size(), total);
  starts[0] = 0;
  for (std::size_t s = 1; s < slices; ++s) starts[s] = std::accumulate(firstB[s].begin(), firstB[s].end(), std::size_t{0});

  // Every value lies between the smallest part's half and twice the largest;
  // the keys are those values rounded twice, so a little room is left.
  const std::uint64_t lowest = KeyBits(parts.front() * 0.49);
  const std::uint64_t highest = KeyBits(parts.back() * 2.01);
  RunTasks(slices, static_cast<int>(slices), [&](std::size_t s) {
    const std::span<std::uint64_t> slice(entries_.data() + starts[s], starts[s + 1] - starts[s]);
    if (slice.empty()) return;
    TKeySorter sorter(static_cast<std::uint32_t>(std::max(bounds[s], lowest)),
                      static_cast<std::uint32_t>(std::min(bounds[s + 1] - 1, highest)));
    std::uint64_t* into = slice.data();
    for (std::size_t a = 0; a < n; ++a) {
      for (std::size_t kind = 0; kind < kKinds; ++kind) {
        const std::size_t from = s == 0 ? 0 : firstB[s][a * kKinds + kind];
        const std::size_t to = s + 1 == slices ? a + 1 : firstB[s + 1][a * kKinds + kind];
        for (std::size_t b = from; b < to; ++b) {
          const std::uint64_t entry = EntryOf(a, b, kind == 1);
          assert((entry >> 32) >= bounds[s] && (entry >> 32) < bounds[s + 1]);
          *into++ = entry;
          sorter.Count(entry);
        }
      }
    }
    sorter.Sort(slice, std::span<std::uint64_t>(scratch.data() + starts[s], slice.size()));
    OrderRuns(slice);
  });
}

std::vector<std::uint64_t> TPairTable::SliceBounds(std::size_t slices) const {
  std::vector<std::uint64_t> bounds = {0};
  if (slices > 1) {
    // Keys of a grid of the entries, every stride-th a and b, each weighed
    // by the entries it stands for: cut where the weights reach each share.
    // 48 steps a side give some 2,400 weighed keys: a cut misses its share by
    // about one key's weight, well within a slice of eight, and the grid sorts
    // in a small fraction of the table's own time.
    const std::size_t n = parts_.size();
    const std::size_t stride = std::max<std::size_t>(1, n / 48);
    std::vector<std::pair<std::uint32_t, std::size_t>> grid;
    std::size_t weights = 0;
    for (std::size_t a = 0; a < n; a += stride) {
      const std::size_t rows = std::min(stride, n - a);
      for (std::size_t b = 0; b <= a; b += stride) {
        const std::size_t weight = rows * std::min(stride, a + 1 - b);
        for (const bool parallel : {false, true}) grid.emplace_back(static_cast<std::uint32_t>(EntryOf(a, b, parallel) >> 32), weight);
        weights += 2 * weight;
      }
    }
    std::sort(grid.begin(), grid.end());
    std::size_t reached = 0;
    for (const auto& [bits, weight] : grid) {
      if (reached * slices >= weights * bounds.size() && bits > bounds.back()) bounds.push_back(bits);
      if (bounds.size() == slices) break;
      reached += weight;
    }
  }
  bounds.resize(slices, std::uint64_t{1} << 32); // slices the grid found no keys for are empty
  bounds.push_back(std::uint64_t{1} << 32);
  return bounds;
}

// Rounding to single keeps the order but can make neighbours equal (a third
// of E192's entries lie in such runs, most of two to five); within a run the
// double values decide, and equal values the pairs' bits, so the order is one
// whatever the threads. Each value is formed once per run, not at every
// comparison.
void TPairTable::OrderRuns(std::span<std::uint64_t> entries) const {
  std::vector<std::pair<double, std::uint64_t>> run;
  for (std::size_t start = 0; start < entries.size();) {
    std::size_t end = start + 1;
    while (end < entries.size() && SameKey(entries[end], entries[start])) ++end;
    if (end - start > 1) {
      run.clear();
      for (std::size_t k = start; k < end; ++k) run.emplace_back(PairValue(parts_, EntryPayload(entries[k])), entries[k]);
      std::sort(run.begin(), run.end());
      for (std::size_t k = start; k < end; ++k) entries[k] = run[k - start].second;
    }
    start = end;
  }
}

std::size_t TPairTable::LowerBound(float key) const {
  const auto first = std::lower_bound(entries_.begin(), entries_.end(), KeyedEntry(key, 0));
  return static_cast<std::size_t>(first - entries_.begin());
}

} // namespace kelmora
