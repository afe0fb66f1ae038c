// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include "calc/network/search_parts.h"
#include "calc/network/search_run.h"

namespace kelmora::network_search {

// Offers every network of `partCount` parts that repeats one part value, of
// every shape the run wants, and tells the run so (TSearchRun::AlikeOffered):
// such a network ranks before every other of equal |e|, so once they are
// all offered a tie at the bound can no longer enter.
//   parts {1k, 2k}, 2 parts -> 1k+1k, 1k|1k, 2k+2k, 2k|2k
void OfferAlikeNetworks(const TSearchParts& parts, int partCount, TSearchRun& run);

} // namespace kelmora::network_search
