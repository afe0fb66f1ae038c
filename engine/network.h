// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <cstddef>
#include <vector>

#include "engine/network_kind.h"
#include "engine/parallel.h"

namespace kelmora {

// A series-parallel network: one part, or a series or parallel group of two or
// more member networks. Canonical (network_text.h) flattens and orders it; the
// functions here take it as it stands.
struct TNetwork {
  TNetworkKind Kind = TNetworkKind::Part;
  float Part = 0;                // the resistance of a part, in ohms
  std::vector<TNetwork> Members; // of a group

  static TNetwork OfPart(float value) { return {TNetworkKind::Part, value, {}}; }
  static TNetwork Group(TNetworkKind kind, std::vector<TNetwork> members) { return {kind, 0, std::move(members)}; }

  bool operator==(const TNetwork&) const = default;
};

// The value at extended precision, the members taken in their order: a series
// group is their sum, a parallel group 1 / Σ(1 / member).
//   NetworkValue(1k + 220R) -> 1220;  NetworkValue(1k | 1k) -> 500
long double NetworkValue(const TNetwork& network);

// The same with each part's value given by partValue(part), as for parts at
// the ends of their tolerance.
template <class PartValue> long double NetworkValueOf(const TNetwork& network, PartValue&& partValue) {
  if (network.Kind == TNetworkKind::Part) return partValue(network.Part);
  TGroupValue value(network.Kind);
  for (const TNetwork& member : network.Members) value.Add(NetworkValueOf(member, partValue));
  return value.Value();
}

// The parts' values in the order of the members, as the network's text
// writes them when it is canonical.  PartsOf((1k|2k)+33R) -> {1000, 2000, 33}
std::vector<float> PartsOf(const TNetwork& network);

// The number of distinct values among values[0, count), as the ranking's tie
// rule counts a network's or a divider's parts (by value or by index): each
// counts where no value before it is equal. Without branches, for the few
// parts of the searches' hot loops.
//   DistinctCount of {3, 1, 3, 3} -> 2
template <class T> constexpr int DistinctCount(const T* values, std::size_t count) {
  int distinct = 0;
  for (std::size_t a = 0; a < count; ++a) {
    bool fresh = true;
    for (std::size_t b = 0; b < a; ++b) fresh &= values[b] != values[a];
    distinct += fresh;
  }
  return distinct;
}

} // namespace kelmora
