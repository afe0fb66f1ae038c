// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/network/few_part_search.h"

#include <algorithm>

#include "calc/network/parallel.h"
#include "calc/network/sorted_walks.h"

namespace kelmora::network_search {

namespace {

// Visits the triples c ≤ i ≤ j of an ascending sequence s whose sum lies in
// window(), as c + (i + j) with c the smallest: c walks outward from a third
// of the target and stops going up where 3 s[c] passes the window, going
// down where s[c] plus twice the largest falls short of it. Returns the
// entries read.
template <class Window, class Visit>
std::size_t JoinTriples(const std::vector<double>& s, TSearchRun& run, double target, Window&& window, Visit&& visit) {
  // SearchThreeParts comes here before its own test for no parts, so the empty sequence has to end
  // here, ahead of s.back().
  if (s.empty()) return 0;
  const double largest = s.back();
  std::size_t steps = 0;
  const auto pairs = [&](std::size_t c) {
    const double x = s[c];
    // The window handed in is ignored: window() already gives the bounds in the units of s,
    // resistances or conductances, and only x has to come off them.
    TDerivedWindow shifted(run, [&window, x](const TWindow&) {
      const TWindow w = window();
      return TWindow{w.Lo - x, w.Hi - x};
    });
    // Pairs start at index c, so c stays the smallest and no triple comes up under another of its
    // parts. With s = 2, 3, 4 and target 9, the walk starts at 3 and looks for pairs summing to 6
    // (3 + 3); at 2 it looks for 7 (3 + 4).
    steps += JoinSums(s, c, target - x, shifted, [&](std::size_t i, std::size_t j, double sum) { visit(c, i, j, sum + x); });
  };
  steps += WalkOutward(
      0, s.size(), LowerBound(s, target / 3),
      [&](std::size_t c) {
        if (3 * s[c] > window().Hi) return false;
        pairs(c);
        return true;
      },
      [&](std::size_t c) {
        // Twice the largest is the most a pair can add, and a smaller c only lowers the sum, so
        // nothing further down can reach the window either.
        if (s[c] + 2 * largest < window().Lo) return false;
        pairs(c);
        return true;
      });
  return steps;
}

} // namespace

void SearchOnePart(const TSearchParts& parts, TSearchRun& run) {
  const std::vector<double>& resistances = parts.Resistances;
  const double desired = run.Desired();
  const auto at = [&](std::size_t k) { return resistances[k]; };
  const auto values = [&] { return run.Values(); };
  // The resistances serve as both key and value, since they are doubles already and need no
  // rounded key as the pair table does.
  run.Count(VisitWindow(0, resistances.size(), LowerBound(resistances, desired), at, at, values,
                        [&](std::size_t k, double value) {
                          run.Offer(value, [&] { return 1; }, [&] { return Part(k); });
                        }));
}

void SearchTwoParts(const TSearchParts& parts, TSearchRun& run) {
  const std::vector<double>& resistances = parts.Resistances;
  const std::vector<double>& conductances = parts.Conductances;
  const double desired = run.Desired();
  const auto values = [&] { return run.Values(); };
  run.Count(JoinSums(resistances, 0, desired, values, [&](std::size_t i, std::size_t j, double sum) {
    run.Offer(sum, [&] { return DistinctOf({i, j}); }, [&] { return GroupSeries({Part(j), Part(i)}); });
  }));
  // A reciprocal reverses order, so the bounds change places: values 80 to 125 become conductances
  // 0.008 to 0.0125.
  TDerivedWindow inverted(run, [](const TWindow& v) { return TWindow{1 / v.Hi, 1 / v.Lo}; });
  run.Count(JoinSums(conductances, 0, 1 / desired, inverted, [&](std::size_t i, std::size_t j, double sum) {
    run.Offer(1 / sum, [&] { return DistinctOf({i, j}); },
              [&] { return GroupParallel({parts.FromConductance(i), parts.FromConductance(j)}); });
  }));
}

namespace {

// a + b + c with c the smallest: each network once.
void SearchSeriesTriples(const TSearchParts& parts, TSearchRun& run) {
  // The sums are resistances already, so the run's own window and desired value serve unchanged.
  const std::vector<double>& resistances = parts.Resistances;
  const auto values = [&] { return run.Values(); };
  run.Count(JoinTriples(resistances, run, run.Desired(), values, [&](std::size_t c, std::size_t i, std::size_t j, double sum) {
    run.Offer(sum, [&] { return DistinctOf({c, i, j}); },
              [&] { return GroupSeries({Part(j), Part(i), Part(c)}); });
  }));
}

// a | b | c with c the largest, as conductances summed: each network once.
void SearchParallelTriples(const TSearchParts& parts, TSearchRun& run) {
  TDerivedWindow inverted(run, [](const TWindow& v) { return TWindow{1 / v.Hi, 1 / v.Lo}; });
  // The target is inverted like the window, and each sum is turned back into a resistance before
  // it is offered.
  run.Count(JoinTriples(parts.Conductances, run, 1 / run.Desired(), inverted,
                        [&](std::size_t c, std::size_t i, std::size_t j, double sum) {
                          run.Offer(1 / sum, [&] { return DistinctOf({c, i, j}); }, [&] {
                            return GroupParallel(
                                {parts.FromConductance(i), parts.FromConductance(j), parts.FromConductance(c)});
                          });
                        }));
}

// (a|b)+x lies above x and at most half the largest part above it; x walks
// outward from the desired value.
void SearchParallelPairPlusPart(const TSearchParts& parts, TSearchRun& run) {
  const std::vector<double>& resistances = parts.Resistances;
  const std::vector<double>& conductances = parts.Conductances;
  const double desired = run.Desired();
  const double halfLargest = resistances.back() / 2;
  const auto pairs = [&](std::size_t c) {
    const double x = resistances[c];
    // What is left for a|b is the value less x, inverted to a sum of conductances: with x = 100
    // and values 150 to 200, a|b is 50 to 100 and the sum 0.01 to 0.02. Where Lo does not exceed
    // x, no a|b is too small, so the sum has no upper bound.
    TDerivedWindow window(run, [x](const TWindow& v) {
      return TWindow{1 / (v.Hi - x), v.Lo > x ? 1 / (v.Lo - x) : Infinity};
    });
    // From x = desired on, the best a|b is the smallest there is, hence the highest sum of
    // conductances.
    const double target = desired > x ? 1 / (desired - x) : Infinity;
    run.Count(JoinSums(conductances, 0, target, window, [&](std::size_t i, std::size_t j, double sum) {
      // Here c counts resistances while i and j count conductances, so these two must be
      // translated before equal parts can be recognised.
      run.Offer(1 / sum + x, [&] { return DistinctOf({c, parts.PartIndex(i), parts.PartIndex(j)}); },
                [&] {
                  return GroupSeries({GroupParallel({parts.FromConductance(i), parts.FromConductance(j)}), Part(c)});
                });
    }));
  };
  run.Count(WalkOutward(
      0, resistances.size(), LowerBound(resistances, desired),
      [&](std::size_t c) {
        // Equality stops the walk too, because a|b always adds something to x.
        if (resistances[c] >= run.Values().Hi) return false;
        pairs(c);
        return true;
      },
      [&](std::size_t c) {
        if (resistances[c] + halfLargest < run.Values().Lo) return false;
        pairs(c);
        return true;
      }));
}

// (a+b)|x lies below x, between x | 2 s[0] and x | 2 s[n − 1].
void SearchSeriesPairInParallelWithPart(const TSearchParts& parts, TSearchRun& run) {
  const std::vector<double>& resistances = parts.Resistances;
  const double desired = run.Desired();
  // This and the next line need at least one part, which SearchThreeParts makes sure of.
  const double twiceSmallest = 2 * resistances.front();
  const double twiceLargest = 2 * resistances.back();
  const auto pairs = [&](std::size_t c) {
    const double x = resistances[c];
    // A part in parallel only lowers x, so from x at or below Lo no pair leads into the window.
    if (x <= run.Values().Lo) return;
    // The partner is the a + b that gives the wanted value beside x: for 100 with x = 300 it is
    // 150, as 150 | 300 = 100.
    TDerivedWindow window(
        run, [x](const TWindow& v) { return TWindow{ParallelPartner(v.Lo, x), ParallelPartner(v.Hi, x)}; });
    run.Count(JoinSums(resistances, 0, ParallelPartner(desired, x), window, [&](std::size_t i, std::size_t j, double sum) {
      run.Offer(ParallelPair(sum, x), [&] { return DistinctOf({c, i, j}); },
                [&] { return GroupParallel({GroupSeries({Part(j), Part(i)}), Part(c)}); });
    }));
  };
  run.Count(WalkOutward(
      0, resistances.size(), LowerBound(resistances, desired),
      [&](std::size_t c) {
        // This lowest value grows with x but stays below twice the smallest part, so where that is
        // within Hi the walk goes on to the largest part.
        if (ParallelPair(resistances[c], twiceSmallest) > run.Values().Hi) return false;
        pairs(c);
        return true;
      },
      [&](std::size_t c) {
        // Even the largest pair leaves this x short of the window, and smaller parts give less
        // still.
        if (ParallelPair(resistances[c], twiceLargest) < run.Values().Lo) return false;
        pairs(c);
        return true;
      }));
}

} // namespace

void SearchThreeParts(const TSearchParts& parts, TSearchRun& run) {
  SearchSeriesTriples(parts, run);
  SearchParallelTriples(parts, run);
  // The two searches below read the first or last resistance without a test of their own.
  if (parts.Resistances.empty()) return;
  SearchParallelPairPlusPart(parts, run);
  SearchSeriesPairInParallelWithPart(parts, run);
}

} // namespace kelmora::network_search
