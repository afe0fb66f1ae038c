// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <vector>

#include "engine/find_preferred.h"

namespace kelmora {
namespace {

constexpr std::size_t kSpread = 4096; // a power of two: the index wraps with a mask

// Log-uniform over the letters' range, 1p to 1000T: every decade is met as
// often as any other, as the calculations' bounds and partners spread them.
const std::vector<float>& LogUniformValues() {
  static const std::vector<float> values = [] {
    std::mt19937 random(20260101);
    std::uniform_real_distribution<double> exponent(-12.0, 15.0);
    std::vector<float> spread(kSpread);
    for (float& value : spread) value = static_cast<float>(std::pow(10.0, exponent(random)));
    return spread;
  }();
  return values;
}

void BM_FindPreferred(benchmark::State& state) {
  const auto mask = static_cast<SeriesMask>(state.range(0));
  const auto& values = LogUniformValues();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FindPreferred(values[i], mask));
    i = (i + 1) & (kSpread - 1);
  }
}
BENCHMARK(BM_FindPreferred)
    ->ArgName("mask")
    ->Arg(Series::E6)
    ->Arg(Series::E12)
    ->Arg(Series::E24)
    ->Arg(Series::E96)
    ->Arg(Series::E192)
    ->Arg(Series::All);

} // namespace
} // namespace kelmora
