// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/network/four_part_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>

#include "calc/network/index_pair.h"
#include "calc/network/key_sort_two_threads.h"
#include "calc/network/pair_windows.h"
#include "calc/network/parallel.h"
#include "calc/network/sorted_walks.h"
#include "calc/network/task_pairs.h"

namespace kelmora::network_search {
namespace {

TSmallNetwork Pair(const TPairTable& t, std::size_t k) {
  return TSmallNetwork::Group(t.Kind(k), {Part(t.Larger(k)), Part(t.Smaller(k))});
}

auto KeyOf(const TPairTable& t) {
  return [&t](std::size_t k) { return t.Key(k); };
}

auto ValueOf(const TPairTable& t) {
  return [&t](std::size_t k) { return t.Value(k); };
}

TShape Combined(const TPairTable& t, std::size_t x, std::size_t y, TShape seriesSeries, TShape mixed,
                TShape parallelParallel) {
  const bool sx = t.Kind(x) == TNetworkKind::Series;
  const bool sy = t.Kind(y) == TNetworkKind::Series;
  return sx && sy ? seriesSeries : sx || sy ? mixed : parallelParallel;
}

// A sum of four parts in series is met as three splits into two pairs, and
// so is a parallel of four; only the split whose one pair spans the other's
// parts (by index) is offered. Of equal parts any split may pass.
bool Nested(const TPairTable& t, std::size_t x, std::size_t y) {
  const auto spans = [&t](std::size_t outer, std::size_t inner) {
    return t.Larger(outer) >= t.Larger(inner) && t.Smaller(outer) <= t.Smaller(inner);
  };
  return spans(x, y) || spans(y, x);
}

int DistinctOfPairs(const TPairTable& t, std::size_t x, std::size_t y) {
  return DistinctOf({t.Larger(x), t.Smaller(x), t.Larger(y), t.Smaller(y)});
}

// X + Y, X ≤ Y: (a+b)+(c+d), (a|b)+c+d, (a|b)+(c|d). Y walks outward from
// half the value (from the table's end when that lies beyond it), as in
// JoinSums, and X is found by galloping from the last crossing.
void PairsInSeries(const TPairTable& t, TSearchRun& run) {
  const double desired = run.Desired();
  const std::size_t size = t.Size();
  const double smallest = t.Value(0);
  const auto partners = [&](std::size_t j, std::size_t& crossing) {
    const double y = t.Value(j);
    crossing = Gallop(KeyOf(t), 0, j + 1, crossing, RoundedTo<float>(desired - y));
    TDerivedWindow window(run, [y](const TWindow& v) { return TWindow{v.Lo - y, v.Hi - y}; });
    run.Count(VisitWindow(0, j + 1, crossing, KeyOf(t), ValueOf(t), window, [&](std::size_t k, double x) {
      const TShape shape = Combined(t, k, j, TShape::XsXsXsX, TShape::PsXsX, TShape::PsP);
      if (shape == TShape::XsXsXsX && !Nested(t, k, j)) return;
      run.Offer(shape, x + y, [&] { return DistinctOfPairs(t, k, j); },
                [&] { return GroupSeries({Pair(t, j), Pair(t, k)}); });
    }));
  };
  const std::size_t middle = t.LowerBound(RoundedTo<float>(desired / 2));
  std::size_t upCrossing = middle;
  std::size_t downCrossing = middle;
  run.Count(WalkOutward(
      0, size, middle,
      [&](std::size_t j) {
        if (t.Value(j) + smallest > run.Values().Hi) return false;
        partners(j, upCrossing);
        return true;
      },
      [&](std::size_t j) {
        if (2 * t.Value(j) < run.Values().Lo) return false;
        partners(j, downCrossing);
        return true;
      }));
}

// X | Y, X ≤ Y: (a|b)|(c|d), (a+b)|c|d, (a+b)|(c+d). X | Y lies between
// X / 2 and X | (the largest entry), so X walks outward from the value (from
// the table's end when that lies beyond it), and Y is found by galloping.
void PairsInParallel(const TPairTable& t, TSearchRun& run) {
  const double desired = run.Desired();
  const std::size_t size = t.Size();
  const double largest = t.Value(size - 1);
  const auto partners = [&](std::size_t i, std::size_t& crossing) {
    const double x = t.Value(i);
    if (x <= run.Values().Lo) return;
    crossing = Gallop(KeyOf(t), i, size, crossing, RoundedTo<float>(ParallelPartner(desired, x)));
    TDerivedWindow window(
        run, [x](const TWindow& v) { return TWindow{ParallelPartner(v.Lo, x), ParallelPartner(v.Hi, x)}; });
    run.Count(VisitWindow(i, size, crossing, KeyOf(t), ValueOf(t), window, [&](std::size_t k, double y) {
      const TShape shape = Combined(t, i, k, TShape::SpS, TShape::SpXpX, TShape::XpXpXpX);
      if (shape == TShape::XpXpXpX && !Nested(t, i, k)) return;
      run.Offer(shape, Parallel(x, y), [&] { return DistinctOfPairs(t, i, k); },
                [&] { return GroupParallel({Pair(t, i), Pair(t, k)}); });
    }));
  };
  const std::size_t middle = t.LowerBound(RoundedTo<float>(desired));
  std::size_t upCrossing = middle;
  std::size_t downCrossing = middle;
  run.Count(WalkOutward(
      0, size, middle,
      [&](std::size_t i) {
        if (t.Value(i) > 2 * run.Values().Hi) return false;
        partners(i, upCrossing);
        return true;
      },
      [&](std::size_t i) {
        if (Parallel(t.Value(i), largest) < run.Values().Lo) return false;
        partners(i, downCrossing);
        return true;
      }));
}

// The pairs (c, d) of (X + c) | d and (X | c) + d that the window leaves,
// each keyed by the table value X that would meet the desired value exactly
// and flagged for (X | c) + d, sorted by that key; two threads make and sort
// them, a share of the parts d each, where `twoThreads` allows.
void BuildQueries(const TSearchParts& parts, const TPairTable& t, TKeyedEntries& queries, TKeyedEntries& scratch,
                  bool twoThreads, TSearchRun& run) {
  const std::vector<double>& resistances = parts.Resistances;
  const double desired = run.Desired();
  const std::size_t n = resistances.size();
  const TWindow v = run.Values();
  const double smallest = t.Value(0);
  // For each d, the parts c below sumEnd[d] make (X + c) | d, those from
  // parallelFrom[d] on (X | c) + d.
  std::vector<std::size_t> sumEnd(n, 0);
  std::vector<std::size_t> parallelFrom(n, n);
  const auto firstWhere = [&](auto&& fails) {
    return static_cast<std::size_t>(std::partition_point(resistances.begin(), resistances.end(), fails) - resistances.begin());
  };
  std::size_t total = 0;
  for (std::size_t d = 0; d < n; ++d) {
    const double pd = resistances[d];
    if (pd > v.Lo) { // (X + c) | d lies below d
      const double reach = ParallelPartner(v.Hi, pd) - smallest;
      sumEnd[d] = firstWhere([reach](double c) { return c <= reach; });
    }
    if (pd < v.Hi) { // (X | c) + d lies above d
      const double least = v.Lo - pd;
      parallelFrom[d] = firstWhere([least](double c) { return !(c > least); });
    }
    total += sumEnd[d] + (n - parallelFrom[d]);
  }
  std::size_t split = 0; // the first d of the second share
  for (std::size_t made = 0; split < n && 2 * made < total; ++split) made += sumEnd[split] + (n - parallelFrom[split]);
  std::array<std::size_t, 2> sizes = {0, 0};
  for (std::size_t d = 0; d < n; ++d) sizes[d < split ? 0 : 1] += sumEnd[d] + (n - parallelFrom[d]);

  // Keys beyond the table's own lie next to its first or last entry either
  // way; held to its range they can be counted for the sort as they are made.
  const double lowestKey = t.Key(0);
  const double highestKey = t.Key(t.Size() - 1);
  const auto make = [&](int share, auto&& sink) {
    const auto query = [&](double x, std::size_t c, std::size_t d, bool parallelFirst) {
      return KeyedEntry(static_cast<float>(std::clamp(x, lowestKey, highestKey)), TIndexPair::Pack(c, d, parallelFirst));
    };
    for (std::size_t d = share == 0 ? 0 : split, end = share == 0 ? split : n; d < end; ++d) {
      const double pd = resistances[d];
      const double exact = ParallelPartner(desired, pd);
      for (std::size_t c = 0; c < sumEnd[d]; ++c) sink(query(exact - resistances[c], c, d, false));
      for (std::size_t c = parallelFrom[d]; c < n; ++c) sink(query(ParallelPartner(desired - pd, resistances[c]), c, d, true));
    }
  };
  MakeSortedOnTwoThreads(queries, scratch, sizes, std::bit_cast<std::uint32_t>(t.Key(0)),
                         std::bit_cast<std::uint32_t>(t.Key(t.Size() - 1)), make, !twoThreads);
}

// Meets the queries [begin, end) of BuildQueries with the table in one pass.
void MeetQueries(const TSearchParts& parts, const TPairTable& t, const TKeyedEntries& queries, std::size_t begin,
                 std::size_t end, TSearchRun& run) {
  const std::vector<double>& resistances = parts.Resistances;
  const std::vector<double>& conductances = parts.Conductances;
  const double desired = run.Desired();
  const std::size_t n = resistances.size();

  // What the windows of X need per part d, derived again when the values change.
  struct TPerPart {
    double SumLo, SumHi;           // (X + c) | d: X + c lies in these
    double ParallelLo, ParallelHi; // (X | c) + d: X | c lies in these
    pair_windows::TPartSlope Slope;
  };
  std::vector<TPerPart> perPart(n);
  double reach = Infinity; // how far the window reaches from the desired value
  unsigned epoch = std::numeric_limits<unsigned>::max();
  const auto refresh = [&] {
    if (epoch == run.Epoch()) return;
    epoch = run.Epoch();
    const TWindow w = run.Values();
    reach = std::max(w.Hi - desired, desired - w.Lo);
    for (std::size_t d = 0; d < n; ++d) {
      const double pd = resistances[d];
      perPart[d] = {ParallelPartner(w.Lo, pd), ParallelPartner(w.Hi, pd), w.Lo - pd, w.Hi - pd,
                    pair_windows::SlopeOf(desired, w.Hi, pd)};
    }
  };

  const std::size_t size = t.Size();
  if (begin >= end) return;
  std::size_t j = t.LowerBound(EntryKey(queries[begin]));
  for (std::size_t q = begin; q < end; ++q) {
    const std::uint64_t query = queries[q];
    const float key = EntryKey(query);
    while (j < size && t.Key(j) < key) ++j;
    const std::size_t c = TIndexPair::First(EntryPayload(query));
    const std::size_t d = TIndexPair::Second(EntryPayload(query));
    const bool sumFirst = !TIndexPair::Flag(EntryPayload(query));
    refresh();
    const TPerPart& at = perPart[d];

    // Where the table's entries next to the X that meets the desired value exactly lie
    // farther from it than X can move within the window, none is in it.
    const double half = sumFirst ? pair_windows::SumFirstHalfWidth(at.Slope, reach)
                                 : pair_windows::ParallelFirstHalfWidth(at.Slope, reach, key,
                                                                        conductances[parts.PartIndex(c)]);
    const float below = j == 0 ? -std::numeric_limits<float>::infinity() : t.Key(j - 1);
    const float above = j == size ? std::numeric_limits<float>::infinity() : t.Key(j);
    if (pair_windows::NoneWithin(below, above, key, half)) continue;

    const double pc = resistances[c];
    const double pd = resistances[d];
    const auto cIsNotTheLargest = [&t, c](std::size_t k) { return c < t.Larger(k); }; // by index
    if (sumFirst) {
      const auto window = [&] {
        refresh();
        return TWindow{perPart[d].SumLo - pc, perPart[d].SumHi - pc};
      };
      run.Count(VisitWindow(0, size, j, KeyOf(t), ValueOf(t), window, [&](std::size_t k, double value) {
        const TShape shape = t.Kind(k) == TNetworkKind::Series ? TShape::SSpX : TShape::PsXpX;
        // (a+b+c)|d is met with each of its three series parts as c: once is enough.
        if (shape == TShape::SSpX && cIsNotTheLargest(k)) return;
        run.Offer(shape, Parallel(value + pc, pd), [&] { return DistinctOf({t.Larger(k), t.Smaller(k), c, d}); },
                  [&] { return GroupParallel({GroupSeries({Pair(t, k), Part(c)}), Part(d)}); });
      }));
    } else {
      const auto window = [&] {
        refresh();
        return TWindow{ParallelPartner(perPart[d].ParallelLo, pc), ParallelPartner(perPart[d].ParallelHi, pc)};
      };
      run.Count(VisitWindow(0, size, j, KeyOf(t), ValueOf(t), window, [&](std::size_t k, double value) {
        const TShape shape = t.Kind(k) == TNetworkKind::Parallel ? TShape::PPsX : TShape::SpXsX;
        // (a|b|c)+d likewise, with each of its three parallel parts as c.
        if (shape == TShape::PPsX && cIsNotTheLargest(k)) return;
        run.Offer(shape, Parallel(value, pc) + pd, [&] { return DistinctOf({t.Larger(k), t.Smaller(k), c, d}); },
                  [&] { return GroupSeries({GroupParallel({Pair(t, k), Part(c)}), Part(d)}); });
      }));
    }
  }
}

// first(run) and second(fork), the fork taken from the run before either
// starts and joined after both end; the two may run at once.
template <class First, class Second>
void OnTwoThreads(TSearchRun& run, TSmallNetworkWriter& writer, First&& first, Second&& second) {
  TSearchRun fork = run.Fork(writer);
  RunTaskPairs(
      1, [&](std::size_t, std::size_t task) { task == 0 ? first(run) : second(fork); }, [](std::size_t) {});
  run.Join(fork);
}

} // namespace

void SearchFourParts(const TSearchParts& parts, const TPairTable& table, TFourPartSpace& space, bool twoThreads,
                     TSearchRun& run) {
  const bool series = run.WantsAny({TShape::XsXsXsX, TShape::PsXsX, TShape::PsP});
  const bool parallel = run.WantsAny({TShape::XpXpXpX, TShape::SpXpX, TShape::SpS});
  const bool withTwoParts = run.WantsAny({TShape::PPsX, TShape::SSpX, TShape::PsXpX, TShape::SpXsX});
  // Small tables take less time than a second thread costs.
  twoThreads = twoThreads && table.Size() >= TwoThreadSortFrom;
  // One after the other: where many networks tie with the best, the second
  // would write them all again without the window the first leaves.
  if (series) PairsInSeries(table, run);
  if (parallel) PairsInParallel(table, run);
  if (!withTwoParts) return;
  BuildQueries(parts, table, space.Queries, space.Scratch, twoThreads, run);
  const std::size_t count = space.Queries.size();
  run.Count(count + table.Size());
  if (twoThreads) {
    // Halves of the queries, which take about the same time.
    OnTwoThreads(
        run, space.SecondWriter(), [&](TSearchRun& r) { MeetQueries(parts, table, space.Queries, 0, count / 2, r); },
        [&](TSearchRun& r) { MeetQueries(parts, table, space.Queries, count / 2, count, r); });
  } else {
    MeetQueries(parts, table, space.Queries, 0, count, run);
  }
}

} // namespace kelmora::network_search
