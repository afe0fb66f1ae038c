// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "engine/network.h"

namespace kelmora {
namespace {

// Evaluates a network from its stored part values and lists those parts by a depth-first walk that
// appends to one shared vector, keeping duplicates.
void AddParts(const TNetwork& network, std::vector<float>& parts) {
  if (network.Kind == TNetworkKind::Part) {
    parts.push_back(network.Part);
    return;
  }
  for (const TNetwork& member : network.Members) AddParts(member, parts);
}

} // namespace

long double NetworkValue(const TNetwork& network) {
  // Widening a single is exact, so any rounding comes from the group arithmetic alone.
  return NetworkValueOf(network, [](float part) { return static_cast<long double>(part); });
}

std::vector<float> PartsOf(const TNetwork& network) {
  std::vector<float> parts;
  AddParts(network, parts);
  return parts;
}

} // namespace kelmora
