// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "calc/network/key_sort.h"
#include "calc/network/parts_set.h"
#include "engine/network.h"

namespace kelmora {

// Every network of two parts of a parts set, a + b and a | b with a ≥ b, in
// ascending order of value: the table that four-part networks are met in the
// middle with. Each entry takes 8 bytes, so E192 from 1R to 10M (1,345 parts,
// 1.81 M entries) takes 14.5 MB.
class TPairTable {
public:
  // The most parts a table is built for: 2,000 parts make 4 M entries.
  static constexpr std::size_t MaxParts = 2000;

  // The parts (at most MaxParts of them) must outlive the table; `scratch` is
  // working space for the sort, which the caller may use again.
  TPairTable(const TPartsSet& parts, TKeyedEntries& scratch);

  std::size_t Size() const { return entries_.size(); }
  // The value at double precision: a + b, or a·b / (a + b). The table is in
  // ascending order of it.
  double Value(std::size_t k) const { return PairValue(parts_, Pair(k)); }
  // Value(k) rounded to single, ascending too; cheaper to read.
  float Key(std::size_t k) const { return std::bit_cast<float>(static_cast<std::uint32_t>(entries_[k] >> 32)); }
  // The index of the first entry whose key is not below `key`.
  std::size_t LowerBound(float key) const;

  TNetworkKind Kind(std::size_t k) const {
    return (Pair(k) & kParallelBit) ? TNetworkKind::Parallel : TNetworkKind::Series;
  }
  std::size_t Larger(std::size_t k) const { return (Pair(k) >> kIndexBits) & kIndexMask; } // index of a
  std::size_t Smaller(std::size_t k) const { return Pair(k) & kIndexMask; }                // index of b

private:
  static constexpr unsigned kIndexBits = 15;
  static constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
  static constexpr std::uint32_t kParallelBit = 1u << (2 * kIndexBits);
  static_assert(MaxParts <= kIndexMask + 1);

  static double PairValue(const TPartsSet& parts, std::uint32_t pair) {
    const double a = parts[(pair >> kIndexBits) & kIndexMask];
    const double b = parts[pair & kIndexMask];
    return (pair & kParallelBit) ? a * b / (a + b) : a + b;
  }
  std::uint32_t Pair(std::size_t k) const { return static_cast<std::uint32_t>(entries_[k]); }

  const TPartsSet& parts_;
  // The key's bits above, the pair below: a sort of the integers sorts the keys.
  TKeyedEntries entries_;
};

} // namespace kelmora
