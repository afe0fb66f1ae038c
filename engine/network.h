// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <cstdint>
#include <vector>

namespace kelmora {

enum class TNetworkKind : std::uint8_t { Part, Series, Parallel };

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
  long double sum = 0;
  for (const TNetwork& member : network.Members) {
    const long double value = NetworkValueOf(member, partValue);
    sum += network.Kind == TNetworkKind::Series ? value : 1 / value;
  }
  return network.Kind == TNetworkKind::Series ? sum : 1 / sum;
}

// The parts' values in the order of the members, as the network's text
// writes them when it is canonical.  PartsOf((1k|2k)+33R) -> {1000, 2000, 33}
std::vector<float> PartsOf(const TNetwork& network);

// The parts counted with repetition, and the distinct part values.
//   PartCount(1k|1k|1k) -> 3;  DistinctPartValues(1k|1k|1k) -> 1
int PartCount(const TNetwork& network);
int DistinctPartValues(const TNetwork& network);

} // namespace kelmora
