// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

#include "calc/network/best_networks.h"
#include "calc/network/network_shapes.h"
#include "calc/network/parts_set.h"
#include "calc/network/small_network.h"
#include "calc/network/sorted_walks.h"

namespace kelmora::network_search {

inline constexpr double Infinity = std::numeric_limits<double>::infinity();

// Relative. The search's double values lie within some 10^-15 of the
// canonical extended ones.
inline constexpr double Slack = 1e-13;

// One search: the best networks so far and the window of values that can
// still compete with them.
class TSearchRun {
public:
  TSearchRun(TSmallNetworkWriter& writer, float desired, std::size_t count, TShapeSet shapes)
      : best_(desired, count), writer_(writer), shapes_(shapes), desired_(desired) {}

  bool Wants(TShape shape) const { return (shapes_ & ShapeBit(shape)) != 0; }
  bool WantsAny(std::initializer_list<TShape> shapes) const {
    return std::any_of(shapes.begin(), shapes.end(), [this](TShape shape) { return Wants(shape); });
  }
  double Desired() const { return desired_; }
  unsigned Epoch() const { return best_.Epoch(); }

  // The values a network must lie in to have a chance.
  const TWindow& Values() {
    Derive();
    return values_;
  }

  // Offers the network that build() makes, found at value `approximate` in
  // double, with the number of part values that distinct() counts, when it
  // can compete.
  template <class Distinct, class Build>
  void Offer(TShape shape, double approximate, Distinct&& countDistinct, Build&& build) {
    if (!Wants(shape)) return;
    Derive();
    const double lower = std::max(0.0, std::fabs(approximate - desired_) / desired_ - Slack);
    if (lower > boundAbove_) return; // most offers end here, in double
    const int distinct = countDistinct();
    if (!best_.MayEnter(lower, distinct)) return;
    const TSmallNetwork network = build();
    const auto written = writer_.Write(network);
    best_.Offer(written.Value, distinct, written.Text, network);
  }

  std::vector<TRankedNetwork> Result(const TPartsSet& parts) const { return best_.Result(parts); }

private:
  // What the kept networks' bound gives, derived again when it changes.
  void Derive() {
    if (valuesEpoch_ == best_.Epoch()) return;
    valuesEpoch_ = best_.Epoch();
    const long double bound = best_.Bound();
    if (std::isinf(bound)) {
      boundAbove_ = Infinity;
      values_ = {0, Infinity};
    } else {
      boundAbove_ = std::nextafter(static_cast<double>(bound), Infinity);
      const double reach = boundAbove_ + Slack;
      values_ = {std::max(0.0, desired_ * (1 - reach)), desired_ * (1 + reach)};
    }
  }

  TBestNetworks best_;
  TSmallNetworkWriter& writer_;
  TShapeSet shapes_;
  double desired_;
  unsigned valuesEpoch_ = std::numeric_limits<unsigned>::max();
  double boundAbove_ = Infinity; // the bound in double, rounded up
  TWindow values_{};
};

// A window derived from the run's values, derived again when they change.
template <class Derive> class TDerivedWindow {
public:
  TDerivedWindow(TSearchRun& run, Derive derive) : run_(run), derive_(std::move(derive)) {}
  const TWindow& operator()() {
    if (epoch_ != run_.Epoch()) {
      epoch_ = run_.Epoch();
      window_ = derive_(run_.Values());
    }
    return window_;
  }

private:
  TSearchRun& run_;
  Derive derive_;
  unsigned epoch_ = std::numeric_limits<unsigned>::max();
  TWindow window_{};
};

} // namespace kelmora::network_search
