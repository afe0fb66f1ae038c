// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "calc/network/key_sort.h"
#include "calc/network/network_ranking.h"
#include "calc/network/parts_set.h"
#include "calc/network/small_network.h"
#include "engine/network.h"

namespace kelmora {

class TPairTable;

// The shapes of the networks of one to four parts (bridges need five), named
// after their text with x for a part: s joins in series, p in parallel, and
// an upper-case letter stands for an inner group (P for x|x, S for x+x).
enum class TShape : std::uint8_t {
  X,       // x
  XsX,     // x+x
  XpX,     // x|x
  XsXsX,   // x+x+x
  XpXpX,   // x|x|x
  PsX,     // (x|x)+x
  SpX,     // (x+x)|x
  XsXsXsX, // x+x+x+x
  XpXpXpX, // x|x|x|x
  PsXsX,   // (x|x)+x+x
  SpXpX,   // (x+x)|x|x
  PsP,     // (x|x)+(x|x)
  SpS,     // (x+x)|(x+x)
  PPsX,    // (x|x|x)+x
  SSpX,    // (x+x+x)|x
  PsXpX,   // ((x|x)+x)|x
  SpXsX,   // ((x+x)|x)+x
};
inline constexpr int ShapeCount = 17;

using TShapeSet = std::uint32_t;
constexpr TShapeSet ShapeBit(TShape shape) { return TShapeSet{1} << static_cast<unsigned>(shape); }
inline constexpr TShapeSet AllShapes = (TShapeSet{1} << ShapeCount) - 1;

// The text of a shape, x for a part: "(x|x)+x".
const char* ShapeText(TShape shape);
// The number of parts of a shape.
int ShapeParts(TShape shape);
// The shape of a network of one to four parts, whatever the order of its
// members; nothing for a larger network.
std::optional<TShape> ShapeOf(const TNetwork& network);

// The best networks of a parts set for desired values. Exact: it finds what
// a walk over every network would find (network_ranking.h has the order),
// but meets networks in the middle so that four parts of E192 take
// milliseconds. What depends on the parts alone is made once and kept: the
// parts' texts with the search, the table of all two-part networks on the
// first search for four parts.
class TNetworkSearch {
public:
  static constexpr int MaxPartCount = 4;
  // The largest parts sets searched for three and for four parts: beyond them
  // a search would take seconds, or its tables too much memory.
  static constexpr std::size_t MaxPartsForThree = 10000;
  static constexpr std::size_t MaxPartsForFour = 2000;

  explicit TNetworkSearch(TPartsSet parts);
  ~TNetworkSearch();
  TNetworkSearch(const TNetworkSearch&) = delete;
  TNetworkSearch& operator=(const TNetworkSearch&) = delete;

  const TPartsSet& Parts() const { return parts_; }

  // Raises "Too many parts for networks of N: COUNT (at most LIMIT)" when the
  // set is too large for networks of up to `maxPartCount` parts.
  void CheckSize(int maxPartCount) const;

  // The `count` best distinct networks of exactly `partCount` parts (1 to 4)
  // for the desired value (above 0), best first; only networks of `shapes`.
  //   E24 from 1R to 10M, 1k234, 2 parts -> 1k2+33R, 1k+240R (|e| 0.0081 %), …
  std::vector<TRankedNetwork> Best(float desired, int partCount, std::size_t count = 5, TShapeSet shapes = AllShapes);

private:
  const TPairTable& Pairs();

  TPartsSet parts_;
  TSmallNetworkWriter writer_; // the parts' texts, written once
  std::vector<double> resistances_;  // the parts, ascending
  std::vector<double> conductances_; // 1 / part, ascending, so the parts descending
  std::unique_ptr<TPairTable> pairs_;
  // Working space of the four-part search, kept so that the next search
  // finds its memory already in place.
  TKeyedEntries queries_;
  TKeyedEntries scratch_;
};

} // namespace kelmora
