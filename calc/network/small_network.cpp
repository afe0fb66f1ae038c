// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/network/small_network.h"

#include <cstring>

#include "engine/network_text.h"
#include "engine/parallel.h"
#include "engine/value_text.h"

namespace kelmora {

TSmallNetwork TSmallNetwork::Part(std::uint32_t index) {
  TSmallNetwork network;
  network.nodes_[0] = {TNetworkKind::Part, 0, {}, index};
  network.size_ = 1;
  return network;
}

// Copies the subtree depth first, so a node's members are stored before the node itself and the
// last node appended is the root. The member indices are rewritten as they are copied, since
// positions in `from` mean nothing here.
std::uint8_t TSmallNetwork::Append(const TSmallNetwork& from, std::uint8_t node) {
  const TNode& source = from.nodes_[node];
  TNode copy = source;
  for (std::uint8_t m = 0; m < source.Count; ++m) copy.Member[m] = Append(from, source.Member[m]);
  nodes_[size_] = copy;
  return size_++;
}

// Lifting the members of a same-kind root one level is enough, because every network built here is
// already merged below its root. Joining a + b with c in series appends a, b and c at 0 to 2 and
// the new root at 3; the old root is dropped. The members must be non-empty and hold at most four
// parts together, as nothing here checks the fixed arrays.
TSmallNetwork TSmallNetwork::Group(TNetworkKind kind, std::initializer_list<TSmallNetwork> members) {
  TSmallNetwork network;
  TNode group{kind, 0, {}, 0};
  for (const TSmallNetwork& member : members) {
    const TNode& root = member.nodes_[member.size_ - 1];
    if (root.Kind == kind) {
      for (std::uint8_t m = 0; m < root.Count; ++m) group.Member[group.Count++] = network.Append(member, root.Member[m]);
    } else {
      group.Member[group.Count++] = network.Append(member, static_cast<std::uint8_t>(member.size_ - 1));
    }
  }
  network.nodes_[network.size_++] = group;
  return network;
}

// The part indices have meaning only for the set they were taken from, so `parts` must be that
// set.
TNetwork TSmallNetwork::Network(const TPartsSet& parts) const {
  const auto build = [&](const auto& self, std::uint8_t node) -> TNetwork {
    const TNode& n = nodes_[node];
    if (n.Kind == TNetworkKind::Part) return TNetwork::OfPart(parts[n.Part]);
    std::vector<TNetwork> members;
    for (std::uint8_t m = 0; m < n.Count; ++m) members.push_back(self(self, n.Member[m]));
    return TNetwork::Group(n.Kind, std::move(members));
  };
  return Canonical(build(build, static_cast<std::uint8_t>(size_ - 1)));
}

// A member as its group writes it: a group in parentheses.
struct TSmallNetworkWriter::TPiece {
  long double Value;
  std::uint8_t Length;
  char Text[48]; // four parts of at most five characters, three joins, two pairs of parentheses
  std::string_view View() const { return {Text, Length}; }
};

// Only a reference to the set is kept, so it must outlive the writer.
TSmallNetworkWriter::TSmallNetworkWriter(const TPartsSet& parts) : parts_(parts) {
  partTexts_.reserve(parts.size());
  for (const float part : parts) partTexts_.push_back(PartText(part));
}

void TSmallNetworkWriter::WriteNode(const TSmallNetwork& network, std::uint8_t node, TPiece& piece) const {
  const TSmallNetwork::TNode& n = network.nodes_[node];
  if (n.Kind == TNetworkKind::Part) {
    const std::string& text = partTexts_[n.Part];
    piece.Value = parts_[n.Part];
    piece.Length = static_cast<std::uint8_t>(text.size());
    std::memcpy(piece.Text, text.data(), text.size());
    return;
  }
  std::array<TPiece, 4> members;
  std::array<std::uint8_t, 4> order{};
  for (std::uint8_t m = 0; m < n.Count; ++m) {
    WriteNode(network, n.Member[m], members[m]);
    order[m] = m;
  }
  // The canonical order: by value to 12 digits, largest first, then by text;
  // an insertion sort, for at most four members.
  const auto before = [&](std::uint8_t a, std::uint8_t b) {
    const int byValue = CompareTo12Digits(members[a].Value, members[b].Value);
    return byValue != 0 ? byValue < 0 : members[a].View() < members[b].View();
  };
  // Sorts indices, so the pieces stay where they are. Values 10, 30, 20 give the order 1, 0, 2 and
  // then 1, 2, 0.
  for (std::uint8_t k = 1; k < n.Count; ++k) {
    const std::uint8_t moving = order[k];
    std::uint8_t at = k;
    for (; at > 0 && before(moving, order[at - 1]); --at) order[at] = order[at - 1];
    order[at] = moving;
  }
  const bool series = n.Kind == TNetworkKind::Series;
  // The members are added in canonical order, as rounding can make the value depend on the order.
  TGroupValue value(n.Kind);
  std::size_t length = 0;
  piece.Text[length++] = '(';
  for (std::uint8_t k = 0; k < n.Count; ++k) {
    const TPiece& member = members[order[k]];
    if (k > 0) piece.Text[length++] = series ? '+' : '|';
    std::memcpy(piece.Text + length, member.Text, member.Length);
    length += member.Length;
    value.Add(member.Value);
  }
  piece.Text[length++] = ')';
  piece.Length = static_cast<std::uint8_t>(length);
  piece.Value = value.Value();
}

// The text lives in the writer's own buffer, so threads that write at the same time need a writer
// each.
TSmallNetworkWriter::TWritten TSmallNetworkWriter::Write(const TSmallNetwork& network) {
  TPiece piece;
  WriteNode(network, static_cast<std::uint8_t>(network.size_ - 1), piece);
  // Drops the outermost parentheses, which WriteNode gives every group: (1+2) has length 5, so 3
  // characters are taken from offset 1. A lone part is kept whole.
  const bool group = piece.Text[0] == '(';
  text_.assign(piece.Text + group, piece.Length - 2 * group);
  return {piece.Value, text_};
}

} // namespace kelmora
