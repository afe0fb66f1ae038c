// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/network/few_part_search.h"

#include <algorithm>

#include "calc/network/parallel.h"
#include "calc/network/sorted_walks.h"

namespace kelmora::network_search {

TFewPartSearch::TFewPartSearch(const TSearchParts& parts, TRun& run)
    : parts_(parts), p_(parts.Resistances), g_(parts.Conductances), run_(run), d_(run.Desired()) {}

void TFewPartSearch::One() {
  const auto start = static_cast<std::size_t>(std::lower_bound(p_.begin(), p_.end(), d_) - p_.begin());
  const auto at = [this](std::size_t k) { return p_[k]; };
  VisitWindow(0, p_.size(), start, at, at, [this] { return run_.Values(); }, [this](std::size_t k, double value) {
    run_.Offer(TShape::X, value, [&] { return 1; }, [&] { return Part(k); });
  });
}

void TFewPartSearch::Two() {
  if (run_.Wants(TShape::XsX)) {
    JoinSums(p_, 0, d_, [this] { return run_.Values(); }, [this](std::size_t i, std::size_t j, double sum) {
      run_.Offer(TShape::XsX, sum, [&] { return DistinctOf({i, j}); }, [&] { return Series({Part(j), Part(i)}); });
    });
  }
  if (run_.Wants(TShape::XpX)) {
    TDerived conductances(run_, [](const TWindow& v) { return TWindow{1 / v.Hi, 1 / v.Lo}; });
    JoinSums(g_, 0, 1 / d_, conductances, [this](std::size_t i, std::size_t j, double sum) {
      run_.Offer(TShape::XpX, 1 / sum, [&] { return DistinctOf({i, j}); }, [&] { return Parallel({parts_.FromConductance(i), parts_.FromConductance(j)}); });
    });
  }
}

void TFewPartSearch::Three() {
  // a + b + c with c the smallest, a | b | c with c the largest: each
  // network once.
  if (run_.Wants(TShape::XsXsX)) {
    for (std::size_t c = 0; c < p_.size() && 3 * p_[c] <= run_.Values().Hi; ++c) {
      TDerived pairs(run_, [x = p_[c]](const TWindow& v) { return TWindow{v.Lo - x, v.Hi - x}; });
      JoinSums(p_, c, d_ - p_[c], pairs, [&](std::size_t i, std::size_t j, double sum) {
        run_.Offer(TShape::XsXsX, sum + p_[c], [&] { return DistinctOf({c, i, j}); },
                   [&] { return Series({Part(j), Part(i), Part(c)}); });
      });
    }
  }
  if (run_.Wants(TShape::XpXpX)) {
    for (std::size_t c = 0; c < g_.size() && 3 * g_[c] <= 1 / run_.Values().Lo; ++c) {
      TDerived pairs(run_, [x = g_[c]](const TWindow& v) { return TWindow{1 / v.Hi - x, 1 / v.Lo - x}; });
      JoinSums(g_, c, 1 / d_ - g_[c], pairs, [&](std::size_t i, std::size_t j, double sum) {
        run_.Offer(TShape::XpXpX, 1 / (sum + g_[c]), [&] { return DistinctOf({c, i, j}); },
                   [&] { return Parallel({parts_.FromConductance(i), parts_.FromConductance(j), parts_.FromConductance(c)}); });
      });
    }
  }
  if (run_.Wants(TShape::PsX)) {
    for (std::size_t c = 0; c < p_.size() && p_[c] < run_.Values().Hi; ++c) {
      const double x = p_[c];
      TDerived pairs(run_, [x](const TWindow& v) { return TWindow{1 / (v.Hi - x), v.Lo > x ? 1 / (v.Lo - x) : Infinity}; });
      JoinSums(g_, 0, d_ > x ? 1 / (d_ - x) : Infinity, pairs, [&](std::size_t i, std::size_t j, double sum) {
        run_.Offer(TShape::PsX, 1 / sum + x, [&] { return DistinctOf({c, parts_.PartIndex(i), parts_.PartIndex(j)}); },
                   [&] { return Series({Parallel({parts_.FromConductance(i), parts_.FromConductance(j)}), Part(c)}); });
      });
    }
  }
  if (run_.Wants(TShape::SpX)) {
    for (std::size_t c = 0; c < p_.size(); ++c) {
      const double x = p_[c];
      if (x <= run_.Values().Lo) continue;
      TDerived pairs(run_, [x](const TWindow& v) { return TWindow{ParallelPartner(v.Lo, x), ParallelPartner(v.Hi, x)}; });
      JoinSums(p_, 0, ParallelPartner(d_, x), pairs, [&](std::size_t i, std::size_t j, double sum) {
        run_.Offer(TShape::SpX, Parallel(sum, x), [&] { return DistinctOf({c, i, j}); },
                   [&] { return Parallel({Series({Part(j), Part(i)}), Part(c)}); });
      });
    }
  }
}

} // namespace kelmora::network_search
