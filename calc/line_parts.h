// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <cstdint>
#include <vector>

#include "engine/network.h"

namespace kelmora {

// What a result line is made of, for what is shown beside it: the worst case
// with real parts and the colour bands of its resistors. The values are the
// ones the calculation used, not the line's rounded texts read back.
struct TLineParts {
  enum class TKind : std::uint8_t {
    None,    // "Dummy", "Ratio must be < 1": no resistors
    Network, // Nearest (one part), Series, Parallel, Network: Network holds the resistors as joined
    Divider, // R1 and R2, each one part or a network; RO is no part
  };
  TKind Kind = TKind::None;
  TNetwork Network; // a network's
  TNetwork R1;      // a divider's legs
  TNetwork R2;
  float Reference = 0; // what the error column is against: the desired value, or the wanted ratio
  // A Parallel line's pair R1 | R2 is combined as that page combines it,
  // A · B / (A + B), not as a network (engine/parallel.h), in its worst case too.
  bool PairByProduct = false;

  static TLineParts OfNetwork(TNetwork network, float desired) {
    return {TKind::Network, std::move(network), {}, {}, desired};
  }
  static TLineParts OfParallelPair(float r1, float r2, float desired) {
    TLineParts parts = OfNetwork(TNetwork::Group(TNetworkKind::Parallel, {TNetwork::OfPart(r1), TNetwork::OfPart(r2)}), desired);
    parts.PairByProduct = true;
    return parts;
  }
  static TLineParts OfDivider(TNetwork r1, TNetwork r2, float ratio) {
    return {TKind::Divider, {}, std::move(r1), std::move(r2), ratio};
  }
  static TLineParts OfDivider(float r1, float r2, float ratio) {
    return OfDivider(TNetwork::OfPart(r1), TNetwork::OfPart(r2), ratio);
  }
};

// The resistors of a line in the order its text writes them: a network's
// parts, a divider's R1 then R2 (each a network's parts); none for a line without parts.
inline std::vector<float> Resistors(const TLineParts& parts) {
  switch (parts.Kind) {
  case TLineParts::TKind::Network: return PartsOf(parts.Network);
  case TLineParts::TKind::Divider: {
    std::vector<float> resistors = PartsOf(parts.R1);
    const std::vector<float> lower = PartsOf(parts.R2);
    resistors.insert(resistors.end(), lower.begin(), lower.end());
    return resistors;
  }
  case TLineParts::TKind::None: break;
  }
  return {};
}

} // namespace kelmora
