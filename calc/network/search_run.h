// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include "calc/network/best_networks.h"
#include "calc/network/network_search.h"
#include "calc/parts_set.h"
#include "calc/network/small_network.h"
#include "calc/network/sorted_walks.h"

namespace kelmora::network_search {

inline constexpr double Infinity = std::numeric_limits<double>::infinity();

// Relative. The search's double values lie within some 10^-15 of the
// canonical extended ones.
inline constexpr double Slack = 1e-13;

// The values v whose |e| passes `admits` form one interval around the
// desired value, since |e| never falls as v moves away from it; these find
// its ends at extended precision, from an estimate of each. Far beyond the
// parts the |e| of long double ties across wide intervals of values, so the
// ends are found where the ranking itself draws them, not estimated.
template <class Admits> long double LowestAdmitted(float desired, long double bound, Admits&& admits) {
  const long double d = desired;
  if (admits(0.0L)) return 0;
  const long double estimate = d * (1 - bound);
  // The estimate lies a few units of long double's last place (2^-63 of it)
  // from the end; 2^-56 allows a hundred or more, and ten halvings find it.
  const long double spread = (std::fabs(estimate) + d) * 0x1p-56L;
  long double out = std::max(0.0L, estimate - spread);
  long double in = std::min(d, estimate + spread);
  if (admits(out)) out = 0;
  if (!admits(in)) in = d;
  // Halving [0, d] to an end's last place takes the octaves between the two,
  // under 280 for values of singles, and 64 more; 400 bounds the loop
  // whatever admits answers.
  for (int step = 0; step < 400; ++step) {
    const long double middle = out + (in - out) / 2;
    if (middle <= out || middle >= in) break;
    (admits(middle) ? in : out) = middle;
  }
  return in;
}

template <class Admits> long double HighestAdmitted(float desired, long double bound, Admits&& admits) {
  const long double d = desired;
  const long double estimate = d * (1 + bound);
  const long double spread = (estimate + d) * 0x1p-56L;
  long double in = std::max(d, estimate - spread);
  long double out = estimate + spread;
  if (!admits(in)) in = d;
  while (admits(out)) out *= 2;
  for (int step = 0; step < 400; ++step) { // as in LowestAdmitted
    const long double middle = in + (out - in) / 2;
    if (middle <= in || middle >= out) break;
    (admits(middle) ? in : out) = middle;
  }
  return in;
}

// One search: the best networks so far and the window of values that can
// still compete with them.
class TSearchRun {
public:
  TSearchRun(TSmallNetworkWriter& writer, float desired, std::size_t count)
      : best_(desired, count), writer_(writer), desired_(desired), desiredSingle_(desired),
        capacity_(count) {}

  // A run that goes on from this one's networks and window, on another
  // thread, writing with `writer`; Join takes back what it found. A run
  // drops only networks that cannot enter its own best, which are none of
  // the best of both, so the two joined keep what one run would have kept.
  TSearchRun Fork(TSmallNetworkWriter& writer) const { return TSearchRun(*this, writer); }
  void Join(const TSearchRun& fork) {
    best_.Merge(fork.best_);
    work_.Steps += fork.work_.Steps;
    work_.Written += fork.work_.Written;
  }

  double Desired() const { return desired_; }
  std::size_t Capacity() const { return capacity_; }
  // True when every network found at a value in [lo, hi] in double has the
  // same |e|, and so competes by its part values and text alone.
  bool TiesAcross(double lo, double hi) const {
    const long double d = desiredSingle_;
    const long double low = static_cast<long double>(lo) * (1 - Slack);
    const long double high = static_cast<long double>(hi) * (1 + Slack);
    if (!(high < d || low > d)) return false;
    return RankError(low, desiredSingle_) == RankError(high, desiredSingle_);
  }
  unsigned Epoch() const { return best_.Epoch(); }

  // Tells the run that every network of one part value repeated has been
  // offered: from then on, while the kept network at the bound has one part
  // value, nothing that ties with it can enter, and the window shrinks to the
  // values that beat it. Far beyond the parts, where the |e| of long double
  // ties across every network, this is what ends the search.
  void AlikeOffered() {
    alikeOffered_ = true;
    valuesEpoch_ = std::numeric_limits<unsigned>::max();
  }

  // The values a network must lie in to have a chance.
  const TWindow& Values() {
    Derive();
    return values_;
  }

  // Offers the network that build() makes, found at value `approximate` in
  // double, with the number of part values that distinct() counts, when it
  // can compete.
  template <class Distinct, class Build>
  void Offer(double approximate, Distinct&& countDistinct, Build&& build) {
    Derive();
    if (!(approximate >= values_.Lo && approximate <= values_.Hi)) return; // most offers end here, in double
    const int distinct = countDistinct();
    if (!best_.MayEnter(LeastError(approximate), distinct)) return;
    const TSmallNetwork network = build();
    const auto written = writer_.Write(network);
    ++work_.Written;
    best_.Offer(written.Value, distinct, written.Text, network);
  }

  // Counts entries read by a walk.
  void Count(std::size_t steps) { work_.Steps += steps; }
  const TSearchWork& Work() const { return work_; }

  std::vector<TRankedNetwork> Result(const TPartsSet& parts) const { return best_.Result(parts); }

private:
  TSearchRun(const TSearchRun& from, TSmallNetworkWriter& writer)
      : best_(from.best_), writer_(writer), desired_(from.desired_),
        desiredSingle_(from.desiredSingle_), capacity_(from.capacity_), alikeOffered_(from.alikeOffered_),
        valuesEpoch_(from.valuesEpoch_), values_(from.values_) {}

  // The least |e| a network found at `approximate` can have.
  long double LeastError(double approximate) const {
    const long double a = approximate;
    const long double lo = a * (1 - Slack);
    const long double hi = a * (1 + Slack);
    const long double d = desiredSingle_;
    if (lo <= d && d <= hi) return 0;
    return RankError(hi < d ? hi : lo, desiredSingle_);
  }

  // What the kept networks' bound gives, derived again when it changes.
  void Derive() {
    if (valuesEpoch_ == best_.Epoch()) return;
    valuesEpoch_ = best_.Epoch();
    const long double bound = best_.Bound();
    if (std::isinf(bound)) {
      values_ = {0, Infinity};
      return;
    }
    const bool beatOnly = alikeOffered_ && best_.BoundDistinct() == 1 && bound > 0;
    const auto admits = [&](long double value) {
      const long double error = RankError(value, desiredSingle_);
      return beatOnly ? error < bound : error <= bound;
    };
    const long double lo = LowestAdmitted(desiredSingle_, bound, admits);
    const long double hi = HighestAdmitted(desiredSingle_, bound, admits);
    values_ = {static_cast<double>(lo * (1 - 2 * Slack)), static_cast<double>(std::min<long double>(hi * (1 + 2 * Slack), Infinity))};
  }

  TBestNetworks best_;
  TSmallNetworkWriter& writer_;
  double desired_;
  float desiredSingle_;
  std::size_t capacity_;
  bool alikeOffered_ = false;
  unsigned valuesEpoch_ = std::numeric_limits<unsigned>::max();
  TWindow values_{};
  TSearchWork work_;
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
