// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/network/network_search_cache.h"

#include <utility>

#include "calc/network/parts_set.h"

namespace kelmora {

TNetworkSearch& TNetworkSearchCache::For(SeriesMask mask) {
  if (search_ && mask == mask_) return *search_;
  TNetworkSearch& search = For(PartsFromSelection(mask, DefaultPartsMin, DefaultPartsMax));
  mask_ = mask;
  return search;
}

TNetworkSearch& TNetworkSearchCache::For(TPartsSet parts) {
  // Known by its parts alone from now on.
  mask_ = 0;
  if (!search_ || parts != search_->Parts()) {
    // The old tables go first: two sets of E192 tables at once would double the peak.
    search_.reset();
    search_ = std::make_unique<TNetworkSearch>(std::move(parts));
  }
  return *search_;
}

} // namespace kelmora
