// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/network/few_part_search.h"

#include <algorithm>

#include "calc/network/parallel.h"
#include "calc/network/sorted_walks.h"

namespace kelmora::network_search {

TFewPartSearch::TFewPartSearch(const TSearchParts& parts, TSearchRun& run)
    : parts_(parts), resistances_(parts.Resistances), conductances_(parts.Conductances), run_(run),
      desired_(run.Desired()) {}

void TFewPartSearch::One() {
  const auto at = [this](std::size_t k) { return resistances_[k]; };
  const auto values = [this] { return run_.Values(); };
  VisitWindow(0, resistances_.size(), LowerBound(resistances_, desired_), at, at, values,
              [this](std::size_t k, double value) {
                run_.Offer(TShape::X, value, [&] { return 1; }, [&] { return Part(k); });
              });
}

void TFewPartSearch::Two() {
  if (run_.Wants(TShape::XsX)) {
    const auto values = [this] { return run_.Values(); };
    JoinSums(resistances_, 0, desired_, values, [this](std::size_t i, std::size_t j, double sum) {
      run_.Offer(TShape::XsX, sum, [&] { return DistinctOf({i, j}); }, [&] { return GroupSeries({Part(j), Part(i)}); });
    });
  }
  if (run_.Wants(TShape::XpX)) {
    TDerivedWindow conductances(run_, [](const TWindow& v) { return TWindow{1 / v.Hi, 1 / v.Lo}; });
    JoinSums(conductances_, 0, 1 / desired_, conductances, [this](std::size_t i, std::size_t j, double sum) {
      run_.Offer(TShape::XpX, 1 / sum, [&] { return DistinctOf({i, j}); },
                 [&] { return GroupParallel({parts_.FromConductance(i), parts_.FromConductance(j)}); });
    });
  }
}

void TFewPartSearch::Three() {
  // a + b + c with c the smallest, a | b | c with c the largest: each
  // network once.
  if (run_.Wants(TShape::XsXsX)) {
    for (std::size_t c = 0; c < resistances_.size() && 3 * resistances_[c] <= run_.Values().Hi; ++c) {
      TDerivedWindow pairs(run_, [x = resistances_[c]](const TWindow& v) { return TWindow{v.Lo - x, v.Hi - x}; });
      JoinSums(resistances_, c, desired_ - resistances_[c], pairs, [&](std::size_t i, std::size_t j, double sum) {
        run_.Offer(TShape::XsXsX, sum + resistances_[c], [&] { return DistinctOf({c, i, j}); },
                   [&] { return GroupSeries({Part(j), Part(i), Part(c)}); });
      });
    }
  }
  if (run_.Wants(TShape::XpXpX)) {
    for (std::size_t c = 0; c < conductances_.size() && 3 * conductances_[c] <= 1 / run_.Values().Lo; ++c) {
      TDerivedWindow pairs(run_,
                           [x = conductances_[c]](const TWindow& v) { return TWindow{1 / v.Hi - x, 1 / v.Lo - x}; });
      JoinSums(conductances_, c, 1 / desired_ - conductances_[c], pairs, [&](std::size_t i, std::size_t j, double sum) {
        run_.Offer(TShape::XpXpX, 1 / (sum + conductances_[c]), [&] { return DistinctOf({c, i, j}); },
                   [&] {
                     return GroupParallel(
                         {parts_.FromConductance(i), parts_.FromConductance(j), parts_.FromConductance(c)});
                   });
      });
    }
  }
  if (run_.Wants(TShape::PsX)) {
    for (std::size_t c = 0; c < resistances_.size() && resistances_[c] < run_.Values().Hi; ++c) {
      const double x = resistances_[c];
      TDerivedWindow pairs(run_, [x](const TWindow& v) {
        return TWindow{1 / (v.Hi - x), v.Lo > x ? 1 / (v.Lo - x) : Infinity};
      });
      const double target = desired_ > x ? 1 / (desired_ - x) : Infinity;
      JoinSums(conductances_, 0, target, pairs, [&](std::size_t i, std::size_t j, double sum) {
        run_.Offer(TShape::PsX, 1 / sum + x, [&] { return DistinctOf({c, parts_.PartIndex(i), parts_.PartIndex(j)}); },
                   [&] {
                     return GroupSeries({GroupParallel({parts_.FromConductance(i), parts_.FromConductance(j)}), Part(c)});
                   });
      });
    }
  }
  if (run_.Wants(TShape::SpX)) {
    for (std::size_t c = 0; c < resistances_.size(); ++c) {
      const double x = resistances_[c];
      if (x <= run_.Values().Lo) continue;
      TDerivedWindow pairs(run_,
                           [x](const TWindow& v) { return TWindow{ParallelPartner(v.Lo, x), ParallelPartner(v.Hi, x)}; });
      JoinSums(resistances_, 0, ParallelPartner(desired_, x), pairs, [&](std::size_t i, std::size_t j, double sum) {
        run_.Offer(TShape::SpX, Parallel(sum, x), [&] { return DistinctOf({c, i, j}); },
                   [&] { return GroupParallel({GroupSeries({Part(j), Part(i)}), Part(c)}); });
      });
    }
  }
}

} // namespace kelmora::network_search
