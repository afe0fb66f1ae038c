// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "calc/network/network_search.h"
#include "calc/network/parts_set.h"
#include "tests/support/network_baseline.h"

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

// state.range(0): the selection; state.range(1): the largest part count.
// Warm: the parts set did not change since the last search, as in the window.
void BM_NetworkSearch_Warm(benchmark::State& state) {
  const auto mask = static_cast<SeriesMask>(state.range(0));
  const int maxParts = static_cast<int>(state.range(1));
  TNetworkSearch search(PartsFromSelection(mask, DefaultPartsMin, DefaultPartsMax));
  SearchAll(search, 1000, maxParts);
  std::size_t next = 0;
  for (auto _ : state) SearchAll(search, Targets()[next++ % Targets().size()], maxParts);
}
BENCHMARK(BM_NetworkSearch_Warm)
    ->ArgNames({"mask", "parts"})
    ->Args({Series::E192, 4})
    ->Args({Series::E192, 3})
    ->Args({Series::E24, 4})
    ->Unit(benchmark::kMillisecond);

// Cold: everything from the parts set on, as one command-line run does.
void BM_NetworkSearch_Cold(benchmark::State& state) {
  const auto mask = static_cast<SeriesMask>(state.range(0));
  const int maxParts = static_cast<int>(state.range(1));
  std::size_t next = 0;
  for (auto _ : state) {
    TNetworkSearch search(PartsFromSelection(mask, DefaultPartsMin, DefaultPartsMax));
    SearchAll(search, Targets()[next++ % Targets().size()], maxParts);
  }
}
BENCHMARK(BM_NetworkSearch_Cold)
    ->ArgNames({"mask", "parts"})
    ->Args({Series::E192, 4})
    ->Args({Series::E192, 3})
    ->Args({Series::E24, 4})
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

} // namespace
} // namespace kelmora
