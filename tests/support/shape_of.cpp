// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "tests/support/shape_of.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/network_text.h"

namespace kelmora {
namespace {

// The structure of a network whatever its members' order: groups as their
// kind and the sorted signatures of their members.
std::string Signature(const TNetwork& network) {
  if (network.Kind == TNetworkKind::Part) return "x";
  std::vector<std::string> members;
  for (const TNetwork& member : network.Members) members.push_back(Signature(member));
  std::sort(members.begin(), members.end());
  std::string signature = network.Kind == TNetworkKind::Series ? "s(" : "p(";
  for (const std::string& member : members) signature.append(member).push_back(',');
  signature.push_back(')');
  return signature;
}

} // namespace

std::optional<TShape> ShapeOf(const TNetwork& network) {
  static const std::map<std::string, TShape> kSignatures = [] {
    std::map<std::string, TShape> signatures;
    for (int s = 0; s < ShapeCount; ++s) {
      const auto shape = static_cast<TShape>(s);
      std::string text = ShapeText(shape);
      std::replace(text.begin(), text.end(), 'x', '1');
      signatures.emplace(Signature(ReadNetwork(text)), shape);
    }
    return signatures;
  }();
  const auto found = kSignatures.find(Signature(Canonical(network)));
  if (found == kSignatures.end()) return std::nullopt;
  return found->second;
}

} // namespace kelmora
