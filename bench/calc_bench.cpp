// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calc/calculations.h"
#include "calc/part_values.h"
#include "calc/stock_file.h"
#include "engine/find_preferred.h"
#include "engine/value_text.h"

namespace kelmora {
namespace {

TCalcContext Context(TResultsList& results, SeriesMask mask) {
  return TCalcContext{results, mask, ListingLimit(mask, 9.99f), "."};
}

// Each run includes reading the sorted lines, as the window and the command
// line do once a run ends.
void BM_CalcSeries_200R8_E192(benchmark::State& state) {
  TResultsList results;
  const TCalcContext calc = Context(results, Series::E192);
  for (auto _ : state) {
    CalcSeries(calc, "200R8");
    benchmark::DoNotOptimize(results.Lines().data());
  }
  state.counters["lines"] = static_cast<double>(results.Count());
}
BENCHMARK(BM_CalcSeries_200R8_E192)->Unit(benchmark::kMicrosecond);

void BM_CalcParallel_497R6_E192(benchmark::State& state) {
  TResultsList results;
  const TCalcContext calc = Context(results, Series::E192);
  for (auto _ : state) {
    CalcParallel(calc, "497R6");
    benchmark::DoNotOptimize(results.Lines().data());
  }
  state.counters["lines"] = static_cast<double>(results.Count());
}
BENCHMARK(BM_CalcParallel_497R6_E192)->Unit(benchmark::kMicrosecond);

// The widest range the Divider page accepts: R1 over 29 decades of E192.
void BM_CalcDivider_Widest_E192(benchmark::State& state) {
  TResultsList results;
  const TCalcContext calc = Context(results, Series::E192);
  for (auto _ : state) {
    CalcDivider(calc, {"0.5", "1", "99999T", "1p"});
    benchmark::DoNotOptimize(results.Lines().data());
  }
  state.counters["lines"] = static_cast<double>(results.Count());
}
BENCHMARK(BM_CalcDivider_Widest_E192)->Unit(benchmark::kMillisecond);

// A stock list of 10,000 distinct parts of three significant digits, spread
// over 13 decades from 10m to 100G (900 values each), in a scrambled order:
// its text, one value a line as users keep them.
std::string StockListText() {
  std::vector<std::string> lines;
  for (int decade = -2; decade <= 10; ++decade) {
    for (int m = 100; m <= 999; ++m) lines.push_back(LetterCode(SeriesValue(m, decade - 2)));
  }
  std::string text;
  for (std::size_t i = 0, n = lines.size(), taken = 0; taken < 10000; ++i) {
    // A stride prime to the count visits every line once.
    text += lines[(i * 7919) % n] + '\n';
    ++taken;
  }
  return text;
}

const TPartsSet& Stock10000() {
  static const TPartsSet stock = PartsFromStock(StockListText(), "stock");
  return stock;
}

TCalcContext StockContext(TResultsList& results, SeriesMask mask) {
  const TPartsChoice choice{mask, &Stock10000()};
  return TCalcContext{results, mask, PartsListingLimit(choice, 9.99f), ".", choice.Stock};
}

// The stock alone, and with E192 beside it.
void BM_CalcNearest_Stock10000(benchmark::State& state) {
  TResultsList results;
  const TCalcContext calc = StockContext(results, static_cast<SeriesMask>(state.range(0)));
  for (auto _ : state) {
    CalcNearest(calc, "1k234");
    benchmark::DoNotOptimize(results.Lines().data());
  }
  state.counters["parts"] = static_cast<double>(Stock10000().size());
}
BENCHMARK(BM_CalcNearest_Stock10000)->ArgName("mask")->Arg(0)->Arg(Series::E192)->Unit(benchmark::kMicrosecond);

void BM_CalcSeries_Stock10000(benchmark::State& state) {
  TResultsList results;
  const TCalcContext calc = StockContext(results, static_cast<SeriesMask>(state.range(0)));
  for (auto _ : state) {
    CalcSeries(calc, "200R8");
    benchmark::DoNotOptimize(results.Lines().data());
  }
  state.counters["lines"] = static_cast<double>(results.Count());
}
BENCHMARK(BM_CalcSeries_Stock10000)->ArgName("mask")->Arg(0)->Arg(Series::E192)->Unit(benchmark::kMicrosecond);

void BM_CalcParallel_Stock10000(benchmark::State& state) {
  TResultsList results;
  const TCalcContext calc = StockContext(results, static_cast<SeriesMask>(state.range(0)));
  for (auto _ : state) {
    CalcParallel(calc, "497R6");
    benchmark::DoNotOptimize(results.Lines().data());
  }
  state.counters["lines"] = static_cast<double>(results.Count());
}
BENCHMARK(BM_CalcParallel_Stock10000)->ArgName("mask")->Arg(0)->Arg(Series::E192)->Unit(benchmark::kMicrosecond);

// The page's start values, and the widest range the page accepts, R1 over
// all 13 decades of the stock and 29 of E192.
void BM_CalcDivider_Stock10000(benchmark::State& state) {
  TResultsList results;
  const TCalcContext calc = StockContext(results, static_cast<SeriesMask>(state.range(0)));
  const bool widest = state.range(1) != 0;
  const TDividerTexts texts = widest ? TDividerTexts{"0.5", "1", "99999T", "1p"} : TDividerTexts{"0.5", "1", "10k", "1k"};
  for (auto _ : state) {
    CalcDivider(calc, texts);
    benchmark::DoNotOptimize(results.Lines().data());
  }
  state.counters["lines"] = static_cast<double>(results.Count());
}
BENCHMARK(BM_CalcDivider_Stock10000)
    ->ArgNames({"mask", "widest"})
    ->Args({0, 0})
    ->Args({Series::E192, 0})
    ->Args({0, 1})
    ->Args({Series::E192, 1})
    ->Unit(benchmark::kMillisecond);

// Reading the stock list's file, about 50 kB, as the command line and the window do.
void BM_ReadStockFile_10000(benchmark::State& state) {
  const std::string path = (std::filesystem::temp_directory_path() / "kelmora-bench-stock.txt").string();
  std::ofstream(path, std::ios::binary) << StockListText();
  for (auto _ : state) benchmark::DoNotOptimize(ReadStockFile(path, TStockFiles::Readable).data());
  std::filesystem::remove(path);
  state.counters["parts"] = static_cast<double>(Stock10000().size());
}
BENCHMARK(BM_ReadStockFile_10000)->Unit(benchmark::kMillisecond);

// Distinct lines in scrambled order, shaped like error columns and values.
std::vector<std::string> ScrambledLines(std::size_t count) {
  std::vector<std::string> lines(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t key = (i * 2654435761u) % count;
    lines[i] = std::to_string(key % 1000) + "." + std::to_string(key) + " \t1k5 \t3k3 ";
  }
  return lines;
}

// 256 lines added to an open batch that already holds n: the time must not
// grow with n, since the list sorts only when the batch closes.
void BM_ResultsListAddInOpenBatch(benchmark::State& state) {
  const auto held = ScrambledLines(static_cast<std::size_t>(state.range(0)));
  const auto added = ScrambledLines(256);
  TResultsList results;
  // Once untimed, so that the list's storage has grown to hold them all.
  {
    TUpdateBatch batch(results);
    for (const auto& line : held) results.Add(line);
    for (const auto& line : added) results.Add(line);
  }
  for (auto _ : state) {
    state.PauseTiming();
    results.Clear();
    results.BeginUpdate();
    for (const auto& line : held) results.Add(line);
    state.ResumeTiming();
    for (const auto& line : added) results.Add(line);
    state.PauseTiming();
    results.EndUpdate();
    state.ResumeTiming();
  }
}
// The untimed filling would dominate the run, so the iterations are fixed.
BENCHMARK(BM_ResultsListAddInOpenBatch)
    ->RangeMultiplier(8)
    ->Range(512, 262144)
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);

// A whole batch of n lines, closed and read: the one sort, n log n.
void BM_ResultsListBatch(benchmark::State& state) {
  const auto lines = ScrambledLines(static_cast<std::size_t>(state.range(0)));
  TResultsList results;
  for (auto _ : state) {
    results.Clear();
    {
      TUpdateBatch batch(results);
      for (const auto& line : lines) results.Add(line);
    }
    benchmark::DoNotOptimize(results.Lines().data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ResultsListBatch)->RangeMultiplier(4)->Range(256, 65536)->Complexity(benchmark::oNLogN);

} // namespace
} // namespace kelmora
