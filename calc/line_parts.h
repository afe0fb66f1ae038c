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
    Divider, // R1 and R2; RO is no part
  };
  TKind Kind = TKind::None;
  TNetwork Network;
  float R1 = 0;
  float R2 = 0;
  float Reference = 0; // what the error column is against: the desired value, or the wanted ratio

  static TLineParts OfNetwork(TNetwork network, float desired) {
    return {TKind::Network, std::move(network), 0, 0, desired};
  }
  static TLineParts OfDivider(float r1, float r2, float ratio) { return {TKind::Divider, {}, r1, r2, ratio}; }
};

// The resistors of a line in the order its text writes them: a network's
// parts, a divider's R1 and R2; none for a line without parts.
inline std::vector<float> Resistors(const TLineParts& parts) {
  switch (parts.Kind) {
  case TLineParts::TKind::Network: return PartsOf(parts.Network);
  case TLineParts::TKind::Divider: return {parts.R1, parts.R2};
  case TLineParts::TKind::None: break;
  }
  return {};
}

} // namespace kelmora
