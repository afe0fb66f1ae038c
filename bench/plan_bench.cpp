// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "calc/plan/plan_search.h"

namespace {

using namespace kelmora;

// Boards drawn the way a board's needs meet a series: values are steps of one
// log grid (96 a decade), so a ratio is a fixed step between two values and a
// divider's lines are pairs that far apart, one step either side within a
// looser limit, and some three-part lines beside them; a plain value is one or
// two neighbouring steps.
enum class TBoard {
  Typical,  // dividers over an RO range of a decade or two, a few plain values
  Extreme,  // every need with thousands of lines: RO over the whole grid
  Have200,  // typical, with 200 values already on the board
  Apart,    // needs that share nothing: each in its own stretch of the grid
};

constexpr std::uint32_t kGrid = 96 * 6;

TPlanProblem Board(TBoard kind, int needs, unsigned seed) {
  std::mt19937 rng(seed);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  std::uniform_real_distribution<double> load(0.0, 1.0);
  TPlanProblem problem;
  const std::uint32_t grid = kind == TBoard::Apart ? static_cast<std::uint32_t>(needs) * 40 : kGrid;
  problem.IsHave.assign(grid, false);
  if (kind == TBoard::Have200)
    for (int h = 0; h < 200; ++h) problem.IsHave[static_cast<std::size_t>(pick(0, static_cast<int>(grid) - 1))] = true;
  const auto line = [&](std::vector<std::uint32_t> values, int parts) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    std::string text;
    for (const auto v : values) text += std::to_string(v) + "/";
    return TPlanCandidate{std::move(values), parts, static_cast<long double>(load(rng)), text};
  };
  for (int i = 0; i < needs; ++i) {
    std::vector<TPlanCandidate> lines;
    if (kind == TBoard::Apart) {
      const auto base = static_cast<std::uint32_t>(i) * 40;
      const int step = pick(3, 30);
      for (int j = 0; j + step < 40; ++j)
        for (int off = -1; off <= 1; ++off)
          if (j + step + off < 40) lines.push_back(line({base + static_cast<std::uint32_t>(j), base + static_cast<std::uint32_t>(j + step + off)}, 2));
    } else if (pick(0, 4) == 0) {
      const int at = pick(0, static_cast<int>(grid) - 2);
      lines.push_back(line({static_cast<std::uint32_t>(at)}, 1));
      if (pick(0, 1)) lines.push_back(line({static_cast<std::uint32_t>(at + 1)}, 1));
    } else {
      const int step = pick(1, 200);
      const int span = kind == TBoard::Extreme ? static_cast<int>(grid) - step - 2 : pick(96, 192);
      const int from = pick(0, static_cast<int>(grid) - step - span - 2);
      for (int j = from; j < from + span; ++j)
        for (int off = -1; off <= 1; ++off) {
          const auto a = static_cast<std::uint32_t>(j);
          const auto b = static_cast<std::uint32_t>(j + step + off);
          lines.push_back(line({a, b}, 2));
          if (kind == TBoard::Extreme || pick(0, 7) == 0)
            lines.push_back(line({a, b, static_cast<std::uint32_t>(pick(0, static_cast<int>(grid) - 1))}, 3));
        }
    }
    problem.Needs.push_back(std::move(lines));
  }
  return problem;
}

void Report(benchmark::State& state, const TPlanProblem& problem, const TPlanOutcome& outcome) {
  std::size_t lines = 0;
  for (const auto& need : problem.Needs) lines += need.size();
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["new"] = outcome.Best.NewValues;
  state.counters["bound"] = outcome.LowerBound;
  state.counters["proven"] = outcome.Proven ? 1 : 0;
}

// One board per iteration, the next seed each time, solved to the proof or a
// limit of 10 s (`proven` < 1 says some were cut short).
void BM_SolvePlan(benchmark::State& state, TBoard kind) {
  const int needs = static_cast<int>(state.range(0));
  unsigned seed = 1;
  double proven = 0;
  int runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const TPlanProblem problem = Board(kind, needs, seed++);
    state.ResumeTiming();
    const TPlanOutcome outcome = SolvePlan(problem, std::chrono::steady_clock::now() + std::chrono::seconds(10));
    state.PauseTiming();
    Report(state, problem, outcome);
    proven += outcome.Proven ? 1 : 0;
    ++runs;
    state.ResumeTiming();
  }
  state.counters["proven"] = proven / runs;
}

void BM_TradeOff(benchmark::State& state, TBoard kind) {
  const int needs = static_cast<int>(state.range(0));
  unsigned seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    const TPlanProblem problem = Board(kind, needs, seed++);
    state.ResumeTiming();
    const auto points = TradeOff(problem, std::chrono::steady_clock::now() + std::chrono::seconds(10));
    state.PauseTiming();
    state.counters["points"] = static_cast<double>(points.size());
    state.counters["proven"] = !points.empty() && points.back().Proven ? 1 : 0;
    state.ResumeTiming();
  }
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(10)->Arg(25)->Arg(60)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);
}

BENCHMARK_CAPTURE(BM_SolvePlan, Typical, TBoard::Typical)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_SolvePlan, Extreme, TBoard::Extreme)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_SolvePlan, Have200, TBoard::Have200)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_SolvePlan, Apart, TBoard::Apart)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_TradeOff, Typical, TBoard::Typical)->Apply(Sizes);

} // namespace
