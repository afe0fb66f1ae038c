// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "bench/reach.h"
#include "calc/network/network_search.h"
#include "calc/parts_set.h"
#include "engine/value_text.h"
#include "tests/support/network_baseline.h"
#include "tests/support/spread_parts.h"

namespace kelmora {
namespace {

// Desired values spread log-uniformly over the parts, the same for every
// benchmark; each iteration takes the next.
const std::vector<float>& Targets() {
  static const std::vector<float> targets = [] {
    std::mt19937 random(12);
    std::uniform_real_distribution<double> exponent(0, 7);
    std::vector<float> values;
    for (int i = 0; i < 64; ++i) values.push_back(static_cast<float>(std::pow(10.0, exponent(random))));
    return values;
  }();
  return targets;
}

void SearchAll(TNetworkSearch& search, float desired, int maxParts) {
  for (int parts = 1; parts <= maxParts; ++parts) benchmark::DoNotOptimize(search.Best(desired, parts).data());
}

// state.range(0): the selection; state.range(1): the largest part count;
// state.range(2): the threads of the search (1 to 8; TNetworkSearch's
// default is the system's cores, at most 8).
// Warm: the parts set did not change since the last search, as in the window.
void BM_NetworkSearch_Warm(benchmark::State& state) {
  const auto mask = static_cast<SeriesMask>(state.range(0));
  const int maxParts = static_cast<int>(state.range(1));
  const int threads = static_cast<int>(state.range(2));
  TNetworkSearch search(PartsFromSelection(mask, DefaultPartsMin, DefaultPartsMax), threads);
  SearchAll(search, 1000, maxParts);
  std::size_t next = 0;
  for (auto _ : state) SearchAll(search, Targets()[next++ % Targets().size()], maxParts);
}
BENCHMARK(BM_NetworkSearch_Warm)
    ->ArgNames({"mask", "parts", "threads"})
    ->Args({Series::E192, 4, 8})
    ->Args({Series::E192, 4, 4})
    ->Args({Series::E192, 4, 2})
    ->Args({Series::E192, 4, 1})
    ->Args({Series::E192, 3, 2})
    ->Args({Series::E24, 4, 2})
    ->Unit(benchmark::kMillisecond);

// Cold: everything from the parts set on, as one command-line run does.
void BM_NetworkSearch_Cold(benchmark::State& state) {
  const auto mask = static_cast<SeriesMask>(state.range(0));
  const int maxParts = static_cast<int>(state.range(1));
  const int threads = static_cast<int>(state.range(2));
  std::size_t next = 0;
  for (auto _ : state) {
    TNetworkSearch search(PartsFromSelection(mask, DefaultPartsMin, DefaultPartsMax), threads);
    SearchAll(search, Targets()[next++ % Targets().size()], maxParts);
  }
}
BENCHMARK(BM_NetworkSearch_Cold)
    ->ArgNames({"mask", "parts", "threads"})
    ->Args({Series::E192, 4, 8})
    ->Args({Series::E192, 4, 4})
    ->Args({Series::E192, 4, 2})
    ->Args({Series::E192, 4, 1})
    ->Args({Series::E192, 3, 2})
    ->Args({Series::E24, 4, 2})
    ->Unit(benchmark::kMillisecond);

// The straightforward meet in the middle over one sorted table of all pairs,
// for the same targets; it finds the single best network of each part count.
void BM_NetworkBaseline_Cold(benchmark::State& state) {
  const auto mask = static_cast<SeriesMask>(state.range(0));
  const int maxParts = static_cast<int>(state.range(1));
  std::size_t next = 0;
  for (auto _ : state) {
    const testing::TBaselineSearch search(PartsFromSelection(mask, DefaultPartsMin, DefaultPartsMax));
    const float desired = Targets()[next++ % Targets().size()];
    for (int parts = 1; parts <= maxParts; ++parts) benchmark::DoNotOptimize(search.Best(desired, parts));
  }
}
BENCHMARK(BM_NetworkBaseline_Cold)
    ->ArgNames({"mask", "parts"})
    ->Args({Series::E192, 4})
    ->Args({Series::E192, 3})
    ->Args({Series::E24, 4})
    ->Unit(benchmark::kMillisecond);

// Targets across the whole range, from 1p to 10^30, three per decade: far
// below what the parts reach, among them, and far above, where |e| of long
// double ties across every network. Each benchmark is one decade, so that the
// slowest target is named by its row; the counters give what the search did.
void BM_NetworkSearch_Decade(benchmark::State& state) {
  const auto mask = static_cast<SeriesMask>(state.range(0));
  const int maxParts = static_cast<int>(state.range(1));
  const double decade = std::pow(10.0, static_cast<double>(state.range(2)));
  const float targets[] = {static_cast<float>(decade), static_cast<float>(2.2 * decade),
                           static_cast<float>(4.7 * decade)};
  TNetworkSearch search(PartsFromSelection(mask, DefaultPartsMin, DefaultPartsMax));
  SearchAll(search, 1000, maxParts);
  std::size_t next = 0;
  double steps = 0;
  double written = 0;
  for (auto _ : state) {
    SearchAll(search, targets[next++ % 3], maxParts);
    steps += static_cast<double>(search.LastWork().Steps);
    written += static_cast<double>(search.LastWork().Written);
  }
  state.counters["steps"] = benchmark::Counter(steps, benchmark::Counter::kAvgIterations);
  state.counters["written"] = benchmark::Counter(written, benchmark::Counter::kAvgIterations);
}

void DecadeArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"mask", "parts", "decade"});
  for (const int parts : {4, 3}) {
    for (int decade = -12; decade <= 30; ++decade) b->Args({Series::E192, parts, decade});
  }
  for (int decade = -12; decade <= 30; decade += 6) b->Args({Series::E24, 4, decade});
}
BENCHMARK(BM_NetworkSearch_Decade)->Apply(DecadeArgs)->Unit(benchmark::kMillisecond);

// The whole range in one benchmark: every iteration searches 43 targets,
// one per decade from 1p to 10^30, and the 64 targets among the parts of
// the other benchmarks, timing each. The counters give the median of those
// among the parts, the slowest of the decades, its decade and its time over
// the median, the budget being 3. Each target's fastest run counts, so that
// a busy host does not name one.
void BM_NetworkSearch_Reach(benchmark::State& state) {
  const auto mask = static_cast<SeriesMask>(state.range(0));
  const int maxParts = static_cast<int>(state.range(1));
  TNetworkSearch search(PartsFromSelection(mask, DefaultPartsMin, DefaultPartsMax));
  SearchAll(search, 1000, maxParts);
  constexpr int kFirst = -12;
  constexpr int kLast = 30;
  std::vector<float> targets;
  for (int decade = kFirst; decade <= kLast; ++decade) targets.push_back(static_cast<float>(4.7 * std::pow(10.0, decade)));
  const std::size_t decades = targets.size();
  targets.insert(targets.end(), Targets().begin(), Targets().end());
  MeasureReach(
      state, targets.size(), decades, [&](std::size_t i) { SearchAll(search, targets[i], maxParts); },
      "slowest_decade", kFirst);
}
BENCHMARK(BM_NetworkSearch_Reach)
    ->ArgNames({"mask", "parts"})
    ->Args({Series::E192, 4})
    ->Args({Series::E192, 3})
    ->Args({Series::E6, 4})
    ->Unit(benchmark::kMillisecond);


// state.range(0): the stock (0: 1p..119p, 1,820 parts; 1: 1R..300R, 2,000
// parts); state.range(1): the part count; state.range(2): the target's
// exponent of ten. The same stock at a target among its parts stands beside.
void BM_NetworkSearch_FarStock(benchmark::State& state) {
  const TPartsSet parts =
      state.range(0) == 0 ? testing::SpreadParts(1e-12f, 119e-12f, 2000) : testing::SpreadParts(1, 300, 2000);
  const int partCount = static_cast<int>(state.range(1));
  const auto target = static_cast<float>(std::pow(10.0, static_cast<double>(state.range(2))));
  TNetworkSearch search(parts);
  search.Best(parts[parts.size() / 2], partCount);
  for (auto _ : state) benchmark::DoNotOptimize(search.Best(target, partCount).data());
  state.counters["parts"] = static_cast<double>(parts.size());
  state.counters["steps"] = static_cast<double>(search.LastWork().Steps);
  state.counters["written"] = static_cast<double>(search.LastWork().Written);
}
BENCHMARK(BM_NetworkSearch_FarStock)
    ->ArgNames({"stock", "parts", "exp10"})
    ->Args({0, 4, 3})
    ->Args({0, 4, -10})
    ->Args({0, 3, 3})
    ->Args({1, 4, 9})
    ->Args({1, 4, 2})
    ->Args({1, 3, 3})
    ->Args({1, 3, 2})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kelmora
