// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "calc/parts_set.h"
#include "engine/network.h"

namespace kelmora {

// A network of up to four parts of a parts set, named by their indices: what
// the network search meets by the thousand. Groups of the same kind merge as
// they are joined, as in a canonical network.
class TSmallNetwork {
public:
  static constexpr std::size_t MaxNodes = 7; // four parts and three groups

  static TSmallNetwork Part(std::uint32_t index);
  static TSmallNetwork Group(TNetworkKind kind, std::initializer_list<TSmallNetwork> members);

  TNetwork Network(const TPartsSet& parts) const;

private:
  friend class TSmallNetworkWriter;
  struct TNode {
    TNetworkKind Kind;
    std::uint8_t Count;                 // members of a group
    std::array<std::uint8_t, 4> Member; // their nodes
    std::uint32_t Part;                 // index of a part
  };
  // Appends the nodes of `from` below node `at`'s position; gives the root's index.
  std::uint8_t Append(const TSmallNetwork& from, std::uint8_t node);

  std::array<TNode, MaxNodes> nodes_;
  std::uint8_t size_ = 0; // nodes_[size_ - 1] is the root
};

// A series or a parallel group of small networks, merged as Group merges:
//   GroupSeries({GroupSeries({a, b}), c}) -> a + b + c, one group of three
inline TSmallNetwork GroupSeries(std::initializer_list<TSmallNetwork> members) {
  return TSmallNetwork::Group(TNetworkKind::Series, members);
}
inline TSmallNetwork GroupParallel(std::initializer_list<TSmallNetwork> members) {
  return TSmallNetwork::Group(TNetworkKind::Parallel, members);
}

// Writes small networks as NetworkText writes them and values them as
// NetworkValue values the canonical network, without building one: the
// parts' texts are written once.
class TSmallNetworkWriter {
public:
  explicit TSmallNetworkWriter(const TPartsSet& parts);

  struct TWritten {
    long double Value;
    std::string_view Text; // valid until the next Write
  };
  TWritten Write(const TSmallNetwork& network);

private:
  struct TPiece;
  void WriteNode(const TSmallNetwork& network, std::uint8_t node, TPiece& piece) const;

  const TPartsSet& parts_;
  std::vector<std::string> partTexts_;
  std::string text_;
};

} // namespace kelmora
