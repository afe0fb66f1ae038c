// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace kelmora {

// A reach benchmark: each iteration runs every query once, timing each, and
// each query's fastest run counts, so that a busy host does not name one.
// Queries [0, extremes) are the extremes, the rest the typical ones; the
// counters give the typical ones' median, the slowest extreme, its place
// (named `slowestName`, its index plus `firstPlace`) and its time over the
// median, the budget being 3.
template <class Run>
void MeasureReach(benchmark::State& state, std::size_t queries, std::size_t extremes, Run run,
                  const std::string& slowestName, double firstPlace = 0) {
  std::vector<double> fastest(queries, 1e300);
  for (auto _ : state) {
    for (std::size_t i = 0; i < queries; ++i) {
      const auto start = std::chrono::steady_clock::now();
      run(i);
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
      fastest[i] = std::min(fastest[i], took.count());
    }
  }
  std::vector<double> typical(fastest.begin() + static_cast<long>(extremes), fastest.end());
  std::nth_element(typical.begin(), typical.begin() + static_cast<long>(typical.size() / 2), typical.end());
  const double median = typical[typical.size() / 2];
  const auto slowest = std::max_element(fastest.begin(), fastest.begin() + static_cast<long>(extremes));
  state.counters["median_ms"] = median;
  state.counters["slowest_ms"] = *slowest;
  state.counters[slowestName] = firstPlace + static_cast<double>(slowest - fastest.begin());
  state.counters["slowest_over_median"] = *slowest / median;
}

} // namespace kelmora
