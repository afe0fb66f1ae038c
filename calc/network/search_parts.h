// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "calc/parts_set.h"
#include "calc/network/small_network.h"
#include "engine/network.h"

namespace kelmora::network_search {

// The network of the one part of index `index`.
inline TSmallNetwork Part(std::size_t index) { return TSmallNetwork::Part(static_cast<std::uint32_t>(index)); }

// The parts as the searches walk them, at double precision, in both orders.
struct TSearchParts {
  explicit TSearchParts(const TPartsSet& parts) : Resistances(parts.begin(), parts.end()) {
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
      Conductances.push_back(1 / static_cast<double>(*part));
    }
  }

  // The index of a part whose conductance has index `conductanceIndex`.
  std::size_t PartIndex(std::size_t conductanceIndex) const { return Resistances.size() - 1 - conductanceIndex; }
  TSmallNetwork FromConductance(std::size_t conductanceIndex) const { return Part(PartIndex(conductanceIndex)); }

  std::vector<double> Resistances;  // the parts, ascending
  std::vector<double> Conductances; // 1 / part, ascending, so the parts descending
};

// The number of distinct part values among parts of these indices.
inline int DistinctOf(std::initializer_list<std::size_t> indices) { return DistinctCount(indices.begin(), indices.size()); }

} // namespace kelmora::network_search
