// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/network/network_ranking.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelmora {
namespace {

// The ranking without the text, which decides only among equals.
bool RanksBefore(long double errorA, int distinctA, long double errorB, int distinctB) {
  return errorA != errorB ? errorA < errorB : distinctA < distinctB;
}

} // namespace

bool TBestNetworks::Offer(long double value, int distinct, std::string_view text, const TSmallNetwork& network) {
  const long double error = std::fabs((value - desired_) / desired_);
  const bool full = entries_.size() == capacity_;
  // The test is strict, so an offer that ties with the last kept entry goes on to the text
  // comparison.
  if (full && RanksBefore(entries_.back().Error, entries_.back().Distinct, error, distinct)) return false;

  // Finds the first kept entry that the offer precedes or equals. With errors 0.01 and 0.02 kept,
  // an offer of 0.015 stops at index 1.
  const auto place = std::find_if(entries_.begin(), entries_.end(), [&](const TRankedNetwork& kept) {
    if (kept.Error != error || kept.Distinct != distinct) return RanksBefore(error, distinct, kept.Error, kept.Distinct);
    // Stopping at an equal text too lets the check below see a duplicate.
    return text <= kept.Text;
  });
  if (place == entries_.end() ? full : place->Error == error && place->Text == text) return false;

  // This insert comes first because inserting into entries_ invalidates place; the two vectors
  // stay parallel by index.
  networks_.insert(networks_.begin() + (place - entries_.begin()), network);
  entries_.insert(place, TRankedNetwork{value, error, distinct, std::string(text), {}});
  if (entries_.size() > capacity_) {
    entries_.pop_back();
    networks_.pop_back();
  }
  // Until the list is full, no offer is refused for its rank, so there is no bound to move.
  if (entries_.size() == capacity_) ++epoch_;
  return true;
}

std::vector<TRankedNetwork> TBestNetworks::Result(const TPartsSet& parts) const {
  std::vector<TRankedNetwork> result = entries_;
  // Offer leaves Network empty; it is built here only for the entries that stayed.
  for (std::size_t i = 0; i < result.size(); ++i) result[i].Network = networks_[i].Network(parts);
  return result;
}

} // namespace kelmora
