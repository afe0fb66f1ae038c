// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/network/best_networks.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace kelmora {

bool TBestNetworks::Offer(long double value, int distinct, std::string_view text, const TSmallNetwork& network) {
  const long double error = RankError(value, desired_);
  if (!MayEnter(error, distinct)) return false;

  // Before the first kept network it does not rank after; an equal text is
  // the same network, already kept.
  const auto place = std::find_if(entries_.begin(), entries_.end(), [&](const TRankedNetwork& kept) {
    return !RanksBefore(kept.Error, kept.Distinct, kept.Text, error, distinct, text);
  });
  const bool full = entries_.size() >= capacity_;
  if (place == entries_.end() ? full : place->Error == error && place->Text == text) return false;

  // What can run out of memory comes first, so that a failed offer changes
  // nothing: a run that failed for lack of memory may be run again.
  TRankedNetwork entry{value, error, distinct, std::string(text), {}};
  const std::size_t index = static_cast<std::size_t>(place - entries_.begin());
  if (entries_.size() == entries_.capacity()) entries_.reserve(std::max<std::size_t>(8, 2 * entries_.size()));
  if (networks_.size() == networks_.capacity()) networks_.reserve(std::max<std::size_t>(8, 2 * networks_.size()));
  networks_.insert(networks_.begin() + static_cast<std::ptrdiff_t>(index), network);
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(index), std::move(entry));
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
