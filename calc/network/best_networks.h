// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

#include "calc/network/network_ranking.h"
#include "calc/parts_set.h"
#include "calc/network/small_network.h"

namespace kelmora {

// Keeps the `capacity` best distinct networks offered, best first, in the
// order of ranking.h.
class TBestNetworks {
public:
  TBestNetworks(float desired, std::size_t capacity) : desired_(desired), capacity_(capacity) {}

  // The largest |e| that can still enter (ties may): infinite until the list is full.
  long double Bound() const {
    if (!Full()) return std::numeric_limits<long double>::infinity();
    return entries_.back().Error;
  }
  // The distinct part values of the network at the bound; 0 until the list is full.
  int BoundDistinct() const { return Full() ? entries_.back().Distinct : 0; }
  // Counts the changes of Bound(), so that callers can cache what they derive from it.
  unsigned Epoch() const { return epoch_; }

  // False when a network whose |e| is at least `errorAtLeast` and which has
  // `distinct` part values cannot enter: a cheap test before it is written.
  bool MayEnter(long double errorAtLeast, int distinct) const {
    return !Full() || !RanksBefore(entries_.back().Error, entries_.back().Distinct, errorAtLeast, distinct);
  }

  // Offers a network by its canonical value, distinct part values and text;
  // false when it is no better than the ones kept or is one of them.
  bool Offer(long double value, int distinct, std::string_view text, const TSmallNetwork& network);
  // Offers every network `other` keeps: then this keeps the best of both.
  void Merge(const TBestNetworks& other);

  // The networks kept, best first, of the parts set their indices are into.
  std::vector<TRankedNetwork> Result(const TPartsSet& parts) const;

private:
  bool Full() const { return !entries_.empty() && entries_.size() >= capacity_; }

  float desired_;
  std::size_t capacity_;
  unsigned epoch_ = 0;
  std::vector<TRankedNetwork> entries_; // without their Network
  std::vector<TSmallNetwork> networks_; // of entries_[i]
};

} // namespace kelmora
