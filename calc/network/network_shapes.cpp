// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/network/network_shapes.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/network_text.h"

namespace kelmora {
namespace {

struct TShapeEntry {
  TShape Shape;
  const char* Text;
};
constexpr std::array<TShapeEntry, ShapeCount> kShapes{{
    {TShape::X, "x"},
    {TShape::XsX, "x+x"},
    {TShape::XpX, "x|x"},
    {TShape::XsXsX, "x+x+x"},
    {TShape::XpXpX, "x|x|x"},
    {TShape::PsX, "(x|x)+x"},
    {TShape::SpX, "(x+x)|x"},
    {TShape::XsXsXsX, "x+x+x+x"},
    {TShape::XpXpXpX, "x|x|x|x"},
    {TShape::PsXsX, "(x|x)+x+x"},
    {TShape::SpXpX, "(x+x)|x|x"},
    {TShape::PsP, "(x|x)+(x|x)"},
    {TShape::SpS, "(x+x)|(x+x)"},
    {TShape::PPsX, "(x|x|x)+x"},
    {TShape::SSpX, "(x+x+x)|x"},
    {TShape::PsXpX, "((x|x)+x)|x"},
    {TShape::SpXsX, "((x+x)|x)+x"},
}};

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

const char* ShapeText(TShape shape) { return kShapes[static_cast<std::size_t>(shape)].Text; }

int ShapeParts(TShape shape) {
  const std::string_view text = ShapeText(shape);
  return static_cast<int>(std::count(text.begin(), text.end(), 'x'));
}

std::optional<TShape> ShapeOf(const TNetwork& network) {
  static const std::map<std::string, TShape> kSignatures = [] {
    std::map<std::string, TShape> signatures;
    for (const TShapeEntry& entry : kShapes) {
      std::string text = entry.Text;
      std::replace(text.begin(), text.end(), 'x', '1');
      signatures.emplace(Signature(ReadNetwork(text)), entry.Shape);
    }
    return signatures;
  }();
  const auto found = kSignatures.find(Signature(Canonical(network)));
  if (found == kSignatures.end()) return std::nullopt;
  return found->second;
}

} // namespace kelmora
