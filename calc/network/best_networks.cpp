// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/network/best_networks.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kelmora {

bool TBestNetworks::Offer(long double value, int distinct, std::string_view text, const TSmallNetwork& network) {
  const long double error = NetworkError(value, desired_);
  if (!MayEnter(error, distinct)) return false;

  // Before the first kept network it does not rank after; an equal text is
  // the same network, already kept.
  const auto place = std::find_if(entries_.begin(), entries_.end(), [&](const TRankedNetwork& kept) {
    if (RanksBefore(error, distinct, kept.Error, kept.Distinct)) return true;
    return !RanksBefore(kept.Error, kept.Distinct, error, distinct) && text <= kept.Text;
  });
  const bool full = entries_.size() >= capacity_;
  if (place == entries_.end() ? full : place->Error == error && place->Text == text) return false;

  networks_.insert(networks_.begin() + (place - entries_.begin()), network);
  entries_.insert(place, TRankedNetwork{value, error, distinct, std::string(text), {}});
  if (entries_.size() > capacity_) {
    entries_.pop_back();
    networks_.pop_back();
  }
  if (entries_.size() == capacity_) ++epoch_;
  return true;
}

void TBestNetworks::Merge(const TBestNetworks& other) {
  for (std::size_t i = 0; i < other.entries_.size(); ++i) {
    const TRankedNetwork& kept = other.entries_[i];
    Offer(kept.Value, kept.Distinct, kept.Text, other.networks_[i]);
  }
}

std::vector<TRankedNetwork> TBestNetworks::Result(const TPartsSet& parts) const {
  std::vector<TRankedNetwork> result = entries_;
  for (std::size_t i = 0; i < result.size(); ++i) result[i].Network = networks_[i].Network(parts);
  return result;
}

} // namespace kelmora
