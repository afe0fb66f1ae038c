// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The plain definition that the network search is checked against: every
// distinct network of a small parts set, and the best of them by sorting all.

#include <cstddef>
#include <optional>
#include <vector>

#include "calc/network/network_ranking.h"
#include "calc/network/network_search.h"
#include "calc/network/network_shapes.h"
#include "calc/parts_set.h"
#include "engine/network.h"

namespace kelmora::testing {

// Every distinct network of one to four parts: every series and every
// parallel combination of two smaller networks, written canonically and kept
// once per text. Ranked.Error is left 0.
class TNetworkCatalogue {
public:
  TNetworkCatalogue(const TPartsSet& parts, int maxParts);
  struct TEntry {
    TNetwork Network; // canonical
    TRankedNetwork Ranked;
    TShape Shape;
  };
  const std::vector<TEntry>& OfParts(int parts) const { return networks_[static_cast<std::size_t>(parts)]; }

private:
  std::vector<std::vector<TEntry>> networks_;
};

// The `count` best networks of the catalogue of exactly `parts` parts, of
// `shape` alone when one is given, for `desired`, by sorting them all:
// smallest |e|, then fewer distinct part values, then the text.
std::vector<TRankedNetwork> ReferenceBest(const TNetworkCatalogue& catalogue, float desired, int parts,
                                          std::size_t count, std::optional<TShape> shape = std::nullopt);

} // namespace kelmora::testing
