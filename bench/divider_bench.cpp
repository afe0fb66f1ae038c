// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "bench/reach.h"
#include "calc/network/divider_calc.h"
#include "calc/network/divider_search.h"
#include "calc/parts_set.h"
#include "tests/support/divider_reference.h"

namespace kelmora {
namespace {

// Wanted ratios log-uniform toward both ends, each with a range of RO over a
// decade somewhere in the parts' middle decades, the same for every
// benchmark; each iteration takes the next.
const std::vector<TDividerQuery>& Queries() {
  static const std::vector<TDividerQuery> queries = [] {
    std::mt19937 random(12);
    std::uniform_real_distribution<double> toward(std::log(1e-3), std::log(0.5));
    std::uniform_real_distribution<double> decade(2, 5);
    std::vector<TDividerQuery> all;
    for (int i = 0; i < 32; ++i) {
      const float near = static_cast<float>(std::exp(toward(random)));
      const float roMin = static_cast<float>(std::pow(10.0, decade(random)));
      all.push_back({i % 2 == 0 ? near : 1 - near, roMin, roMin * 10, "."});
    }
    return all;
  }();
  return queries;
}

void SearchAll(TNetworkSearch& search, const TDividerQuery& query, int maxParts, const TDividerTasks& tasks = {}) {
  for (int parts = 2; parts <= maxParts; ++parts) {
    benchmark::DoNotOptimize(BestDividers(search, query, parts, 5, tasks).data());
  }
}

TPartsSet Parts(benchmark::State& state) {
  return PartsFromSelection(static_cast<SeriesMask>(state.range(0)), DefaultPartsMin, DefaultPartsMax);
}

// state.range(0): the selection; state.range(1): the largest part count.
// Warm: the parts did not change since the last search, as in the window.
void BM_DividerSearch_Warm(benchmark::State& state) {
  const int maxParts = static_cast<int>(state.range(1));
  TNetworkSearch search(Parts(state));
  SearchAll(search, Queries().front(), maxParts);
  std::size_t next = 0;
  for (auto _ : state) SearchAll(search, Queries()[next++ % Queries().size()], maxParts);
}
BENCHMARK(BM_DividerSearch_Warm)
    ->ArgNames({"mask", "parts"})
    ->Args({Series::E192, 4})
    ->Args({Series::E192, 3})
    ->Args({Series::E24, 4})
    ->Args({Series::E6, 4})
    ->Unit(benchmark::kMillisecond);

// Cold: everything from the parts set on, as one command-line run does.
void BM_DividerSearch_Cold(benchmark::State& state) {
  const int maxParts = static_cast<int>(state.range(1));
  std::size_t next = 0;
  for (auto _ : state) {
    TNetworkSearch search(Parts(state));
    SearchAll(search, Queries()[next++ % Queries().size()], maxParts);
  }
}
BENCHMARK(BM_DividerSearch_Cold)
    ->ArgNames({"mask", "parts"})
    ->Args({Series::E192, 4})
    ->Args({Series::E192, 3})
    ->Args({Series::E24, 4})
    ->Unit(benchmark::kMillisecond);

// The window's whole recalculation, warm: the page's lines for 2 to 4 parts
// of E192 into the results list, read back as the list shows them.
void BM_CalcDividerNetworks_E192_Warm(benchmark::State& state) {
  TNetworkSearch search(PartsFromSelection(Series::E192, DefaultPartsMin, DefaultPartsMax));
  TResultsList results;
  const TCalcContext calc{results, Series::E192, 2.0f, "."};
  CalcDividerNetworks(calc, {"0.3", "1", "5k", "2k"}, search, 4);
  for (auto _ : state) {
    CalcDividerNetworks(calc, {"0.3", "1", "5k", "2k"}, search, 4);
    benchmark::DoNotOptimize(results.Lines().data());
  }
}
BENCHMARK(BM_CalcDividerNetworks_E192_Warm)->Unit(benchmark::kMillisecond);

// The plain method, the enumeration of every divider (tests/support), beside
// the search over the same set in the same run: E6 from 1R to 10M, four parts.
void BM_DividerReference_E6(benchmark::State& state) {
  const TPartsSet parts = PartsFromSelection(Series::E6, DefaultPartsMin, DefaultPartsMax);
  const testing::TNetworkCatalogue catalogue(parts, 2);
  std::size_t next = 0;
  for (auto _ : state) {
    const TDividerQuery& query = Queries()[next++ % Queries().size()];
    for (int count = 2; count <= 4; ++count) {
      benchmark::DoNotOptimize(testing::ReferenceBestDividers(catalogue, query, count, 5).data());
    }
  }
}
BENCHMARK(BM_DividerReference_E6)->Unit(benchmark::kMillisecond);

// The extremes beside a typical case, E192 four parts warm, one query each:
// no ratio or RO range may cost more than three times the median of these.
struct TExtreme {
  const char* Name;
  TDividerQuery Query;
};
const TExtreme kExtremes[] = {
    {"typical 0.3, 2k..5k", {0.3f, 2000, 5000, "."}},
    {"typical 0.75, 10k..100k", {0.75f, 10000, 100000, "."}},
    {"near 0: 1e-4, 100R..1k", {1e-4f, 100, 1000, "."}},
    {"near 1: 0.9999, 100R..1k", {0.9999f, 100, 1000, "."}},
    {"beyond the parts: 1e-7, 1k..10k", {1e-7f, 1000, 10000, "."}},
    {"RO admits nothing: 0.5, 1G..2G", {0.5f, 1e9f, 2e9f, "."}},
    {"RO one point: 0.5, 5k..5k", {0.5f, 5000, 5000, "."}},
    {"RO admits a lot: 0.3, 10R..1M", {0.3f, 10, 1e6f, "."}},
    {"RO admits everything: 0.3, 0..1G", {0.3f, 0, 1e9f, "."}},
};
void BM_DividerSearch_Extremes(benchmark::State& state) {
  static TNetworkSearch search(PartsFromSelection(Series::E192, DefaultPartsMin, DefaultPartsMax));
  const TExtreme& extreme = kExtremes[state.range(0)];
  state.SetLabel(extreme.Name);
  SearchAll(search, extreme.Query, 4);
  for (auto _ : state) SearchAll(search, extreme.Query, 4);
}
BENCHMARK(BM_DividerSearch_Extremes)->DenseRange(0, std::size(kExtremes) - 1)->Unit(benchmark::kMillisecond);

// Every extreme beside the typical queries of the benchmarks above, E192 from
// 2 to 4 parts, each query's fastest run counting, so that a busy host does
// not name one. The counters give the median of the typical queries, the
// slowest extreme, its row in the table above and its time over the median,
// the budget being 3.
void BM_DividerSearch_Reach(benchmark::State& state) {
  static TNetworkSearch search(PartsFromSelection(Series::E192, DefaultPartsMin, DefaultPartsMax));
  TDividerTasks tasks;
  tasks.Threads = static_cast<int>(state.range(0));
  std::vector<TDividerQuery> queries;
  for (const TExtreme& extreme : kExtremes) queries.push_back(extreme.Query);
  const std::size_t extremes = queries.size();
  queries.insert(queries.end(), Queries().begin(), Queries().end());
  SearchAll(search, queries.front(), 4);
  MeasureReach(
      state, queries.size(), extremes, [&](std::size_t i) { SearchAll(search, queries[i], 4, tasks); }, "slowest_row");
}
// state.range(0): the threads a wide search may share its R1 out to.
BENCHMARK(BM_DividerSearch_Reach)->ArgName("threads")->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(5);

// The forms, E192 from 2 to 4 parts warm, as the divider above: typical
// queries (targets log-uniform, RO over a decade in the parts' middle
// decades) and extremes, among them pin currents that move the window of
// partners with R1, targets out of reach and RO ranges of nothing and of all.
struct TFormQuery {
  const char* Name;
  TLegFormQuery Query;
};
TLegFormQuery FormQuery(TLegFormKind kind, long double target, long double vref, long double pin, float roMin,
                        float roMax) {
  return {{kind, target, vref, pin}, roMin, roMax, "."};
}
const TFormQuery kFormExtremes[] = {
    {"feedback 0.8 to 3.3, 1k..100k", FormQuery(TLegFormKind::Feedback, 3.3L, 0.8L, 0, 1e3f, 1e5f)},
    {"feedback 0.8 to 3.3, 0..1G", FormQuery(TLegFormKind::Feedback, 3.3L, 0.8L, 0, 0, 1e9f)},
    {"feedback, pin 50n, 0..1G", FormQuery(TLegFormKind::Feedback, 3.3L, 0.8L, 5e-8L, 0, 1e9f)},
    {"feedback, pin -1u, 0..1G", FormQuery(TLegFormKind::Feedback, 3.3L, 0.8L, -1e-6L, 0, 1e9f)},
    {"feedback 1.25 to 12, adjust 50u, 100R..10k", FormQuery(TLegFormKind::Feedback, 12, 1.25L, 5e-5L, 100, 1e4f)},
    {"feedback, pin 1m dominating, 0..1G", FormQuery(TLegFormKind::Feedback, 3.3L, 0.8L, 1e-3L, 0, 1e9f)},
    {"feedback out of reach, 1e12 V", FormQuery(TLegFormKind::Feedback, 1e12L, 0.8L, 0, 0, 1e9f)},
    {"gain 11, 0..1G", FormQuery(TLegFormKind::Gain, 11, 0, 0, 0, 1e9f)},
    {"gain 1.0001, 1k..100k", FormQuery(TLegFormKind::Gain, 1.0001L, 0, 0, 1e3f, 1e5f)},
    {"gain out of reach, 1e12", FormQuery(TLegFormKind::Gain, 1e12L, 0, 0, 0, 1e9f)},
    {"ratio 0.47, 0..1G", FormQuery(TLegFormKind::Ratio, 0.47L, 0, 0, 0, 1e9f)},
    {"ratio out of reach, 1e-12", FormQuery(TLegFormKind::Ratio, 1e-12L, 0, 0, 0, 1e9f)},
    {"RO admits nothing: gain 2, 1G..2G", FormQuery(TLegFormKind::Gain, 2, 0, 0, 1e9f, 2e9f)},
    {"RO one point: ratio 1, 5k..5k", FormQuery(TLegFormKind::Ratio, 1, 0, 0, 5000, 5000)},
};

const std::vector<TLegFormQuery>& FormQueries() {
  static const std::vector<TLegFormQuery> queries = [] {
    std::mt19937 random(13);
    std::uniform_real_distribution<double> spread(std::log(1.001), std::log(1000.0));
    std::uniform_real_distribution<double> decade(2, 5);
    std::vector<TLegFormQuery> all;
    for (int i = 0; i < 30; ++i) {
      const auto value = static_cast<long double>(std::exp(spread(random)));
      const float roMin = static_cast<float>(std::pow(10.0, decade(random)));
      const TLegFormKind kind = i % 3 == 0 ? TLegFormKind::Feedback : i % 3 == 1 ? TLegFormKind::Gain : TLegFormKind::Ratio;
      all.push_back(FormQuery(kind, kind == TLegFormKind::Feedback ? 0.8L * value : value, 0.8L,
                              i % 6 == 0 ? 5e-8L : 0, roMin, roMin * 10));
    }
    return all;
  }();
  return queries;
}

void SearchAllOf(TNetworkSearch& search, const TLegFormQuery& query, int maxParts) {
  for (int parts = 2; parts <= maxParts; ++parts) benchmark::DoNotOptimize(BestLegs(search, query, parts, 5).data());
}

void BM_LegFormSearch_Warm(benchmark::State& state) {
  const int maxParts = static_cast<int>(state.range(1));
  TNetworkSearch search(Parts(state));
  SearchAllOf(search, FormQueries().front(), maxParts);
  std::size_t next = 0;
  for (auto _ : state) SearchAllOf(search, FormQueries()[next++ % FormQueries().size()], maxParts);
}
BENCHMARK(BM_LegFormSearch_Warm)
    ->ArgNames({"mask", "parts"})
    ->Args({Series::E192, 4})
    ->Args({Series::E192, 3})
    ->Unit(benchmark::kMillisecond);

void BM_LegFormSearch_Extremes(benchmark::State& state) {
  static TNetworkSearch search(PartsFromSelection(Series::E192, DefaultPartsMin, DefaultPartsMax));
  const TFormQuery& extreme = kFormExtremes[state.range(0)];
  state.SetLabel(extreme.Name);
  SearchAllOf(search, extreme.Query, 4);
  for (auto _ : state) SearchAllOf(search, extreme.Query, 4);
}
BENCHMARK(BM_LegFormSearch_Extremes)->DenseRange(0, std::size(kFormExtremes) - 1)->Unit(benchmark::kMillisecond);

void BM_LegFormSearch_Reach(benchmark::State& state) {
  static TNetworkSearch search(PartsFromSelection(Series::E192, DefaultPartsMin, DefaultPartsMax));
  std::vector<TLegFormQuery> queries;
  for (const TFormQuery& extreme : kFormExtremes) queries.push_back(extreme.Query);
  const std::size_t extremes = queries.size();
  queries.insert(queries.end(), FormQueries().begin(), FormQueries().end());
  SearchAllOf(search, queries.front(), 4);
  MeasureReach(state, queries.size(), extremes, [&](std::size_t i) { SearchAllOf(search, queries[i], 4); }, "slowest_row");
}
BENCHMARK(BM_LegFormSearch_Reach)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace kelmora
