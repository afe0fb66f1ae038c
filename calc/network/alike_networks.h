// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "calc/network/network_shapes.h"
#include "calc/network/search_parts.h"
#include "calc/network/search_run.h"

namespace kelmora::network_search {

// For each shape, the parts in the byte order of the texts of their networks
// of that part alone; made on the first search that needs it and kept with
// the parts.
struct TAlikeTextOrder {
  std::array<std::vector<std::uint32_t>, ShapeCount> Parts;
};

// Offers every network of `partCount` parts that repeats one part value, of
// every shape the run wants, and tells the run so (TSearchRun::AlikeOffered):
// such a network ranks before every other of equal |e|, so once they are
// all offered a tie at the bound can no longer enter. Where every network of
// a shape has the same |e| (far beyond the parts), only the first of them by
// text are offered, from `order`, which `writer` fills when it is empty.
//   parts {1k, 2k}, 2 parts -> 1k+1k, 1k|1k, 2k+2k, 2k|2k
void OfferAlikeNetworks(const TSearchParts& parts, int partCount, TSearchRun& run, TAlikeTextOrder& order,
                        TSmallNetworkWriter& writer);

} // namespace kelmora::network_search
