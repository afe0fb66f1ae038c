// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/network/few_part_search.h"

#include <algorithm>

#include "calc/network/parallel.h"
#include "calc/network/sorted_walks.h"

namespace kelmora::network_search {

void SearchOnePart(const TSearchParts& parts, TSearchRun& run) {
  const std::vector<double>& resistances = parts.Resistances;
  const double desired = run.Desired();
  const auto at = [&](std::size_t k) { return resistances[k]; };
  const auto values = [&] { return run.Values(); };
  VisitWindow(0, resistances.size(), LowerBound(resistances, desired), at, at, values,
              [&](std::size_t k, double value) {
                run.Offer(TShape::X, value, [&] { return 1; }, [&] { return Part(k); });
              });
}

void SearchTwoParts(const TSearchParts& parts, TSearchRun& run) {
  const std::vector<double>& resistances = parts.Resistances;
  const std::vector<double>& conductances = parts.Conductances;
  const double desired = run.Desired();
  if (run.Wants(TShape::XsX)) {
    const auto values = [&] { return run.Values(); };
    JoinSums(resistances, 0, desired, values, [&](std::size_t i, std::size_t j, double sum) {
      run.Offer(TShape::XsX, sum, [&] { return DistinctOf({i, j}); }, [&] { return GroupSeries({Part(j), Part(i)}); });
    });
  }
  if (run.Wants(TShape::XpX)) {
    TDerivedWindow inverted(run, [](const TWindow& v) { return TWindow{1 / v.Hi, 1 / v.Lo}; });
    JoinSums(conductances, 0, 1 / desired, inverted, [&](std::size_t i, std::size_t j, double sum) {
      run.Offer(TShape::XpX, 1 / sum, [&] { return DistinctOf({i, j}); },
                [&] { return GroupParallel({parts.FromConductance(i), parts.FromConductance(j)}); });
    });
  }
}

void SearchThreeParts(const TSearchParts& parts, TSearchRun& run) {
  const std::vector<double>& resistances = parts.Resistances;
  const std::vector<double>& conductances = parts.Conductances;
  const double desired = run.Desired();
  // a + b + c with c the smallest, a | b | c with c the largest: each
  // network once.
  if (run.Wants(TShape::XsXsX)) {
    for (std::size_t c = 0; c < resistances.size() && 3 * resistances[c] <= run.Values().Hi; ++c) {
      TDerivedWindow pairs(run, [x = resistances[c]](const TWindow& v) { return TWindow{v.Lo - x, v.Hi - x}; });
      JoinSums(resistances, c, desired - resistances[c], pairs, [&](std::size_t i, std::size_t j, double sum) {
        run.Offer(TShape::XsXsX, sum + resistances[c], [&] { return DistinctOf({c, i, j}); },
                  [&] { return GroupSeries({Part(j), Part(i), Part(c)}); });
      });
    }
  }
  if (run.Wants(TShape::XpXpX)) {
    for (std::size_t c = 0; c < conductances.size() && 3 * conductances[c] <= 1 / run.Values().Lo; ++c) {
      TDerivedWindow pairs(run, [x = conductances[c]](const TWindow& v) { return TWindow{1 / v.Hi - x, 1 / v.Lo - x}; });
      JoinSums(conductances, c, 1 / desired - conductances[c], pairs, [&](std::size_t i, std::size_t j, double sum) {
        run.Offer(TShape::XpXpX, 1 / (sum + conductances[c]), [&] { return DistinctOf({c, i, j}); },
                  [&] {
                    return GroupParallel({parts.FromConductance(i), parts.FromConductance(j), parts.FromConductance(c)});
                  });
      });
    }
  }
  if (run.Wants(TShape::PsX)) {
    for (std::size_t c = 0; c < resistances.size() && resistances[c] < run.Values().Hi; ++c) {
      const double x = resistances[c];
      TDerivedWindow pairs(run, [x](const TWindow& v) {
        return TWindow{1 / (v.Hi - x), v.Lo > x ? 1 / (v.Lo - x) : Infinity};
      });
      const double target = desired > x ? 1 / (desired - x) : Infinity;
      JoinSums(conductances, 0, target, pairs, [&](std::size_t i, std::size_t j, double sum) {
        run.Offer(TShape::PsX, 1 / sum + x, [&] { return DistinctOf({c, parts.PartIndex(i), parts.PartIndex(j)}); },
                  [&] {
                    return GroupSeries({GroupParallel({parts.FromConductance(i), parts.FromConductance(j)}), Part(c)});
                  });
      });
    }
  }
  if (run.Wants(TShape::SpX)) {
    for (std::size_t c = 0; c < resistances.size(); ++c) {
      const double x = resistances[c];
      if (x <= run.Values().Lo) continue;
      TDerivedWindow pairs(
          run, [x](const TWindow& v) { return TWindow{ParallelPartner(v.Lo, x), ParallelPartner(v.Hi, x)}; });
      JoinSums(resistances, 0, ParallelPartner(desired, x), pairs, [&](std::size_t i, std::size_t j, double sum) {
        run.Offer(TShape::SpX, Parallel(sum, x), [&] { return DistinctOf({c, i, j}); },
                  [&] { return GroupParallel({GroupSeries({Part(j), Part(i)}), Part(c)}); });
      });
    }
  }
}

} // namespace kelmora::network_search
