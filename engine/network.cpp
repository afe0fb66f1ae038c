// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "engine/network.h"

namespace kelmora {
namespace {

void AddParts(const TNetwork& network, std::vector<float>& parts) {
  if (network.Kind == TNetworkKind::Part) {
    parts.push_back(network.Part);
    return;
  }
  for (const TNetwork& member : network.Members) AddParts(member, parts);
}

} // namespace

long double NetworkValue(const TNetwork& network) {
  return NetworkValueOf(network, [](float part) { return static_cast<long double>(part); });
}

int PartCount(const TNetwork& network) {
  if (network.Kind == TNetworkKind::Part) return 1;
  int count = 0;
  for (const TNetwork& member : network.Members) count += PartCount(member);
  return count;
}

std::vector<float> PartsOf(const TNetwork& network) {
  std::vector<float> parts;
  AddParts(network, parts);
  return parts;
}

int DistinctPartValues(const TNetwork& network) {
  const std::vector<float> parts = PartsOf(network);
  return DistinctCount(parts.data(), parts.size());
}

} // namespace kelmora
