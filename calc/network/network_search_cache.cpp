// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/network/network_search_cache.h"

#include <utility>

#include "calc/parts_set.h"

namespace kelmora {

TNetworkSearch& TNetworkSearchCache::For(const TPartsChoice& choice) {
  const bool selectionAlone = choice.Stock == nullptr && !choice.Range;
  if (selectionAlone && search_ && choice.Mask != 0 && choice.Mask == mask_) return *search_;
  TPartsSet parts = PartsSetOf(choice);
  mask_ = 0;
  if (!search_ || parts != search_->Parts()) {
    // The old tables go first: two sets of E192 tables at once would double the peak.
    search_.reset();
    search_ = std::make_unique<TNetworkSearch>(std::move(parts));
  }
  if (selectionAlone) mask_ = choice.Mask;
  return *search_;
}

} // namespace kelmora
