// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "calc/network/fast/index_pair.h"
#include "calc/network/fast/key_sort.h"
#include "calc/network/network_limits.h"
#include "calc/parts_set.h"
#include "engine/parallel.h"
#include "engine/network.h"

namespace kelmora {

// Every network of two parts of a parts set, a + b and a | b with a ≥ b, in
// ascending order of value: the table that four-part networks are met in the
// middle with. Each entry takes 8 bytes, so E192 from 1R to 10M (1,345 parts,
// 1.81 M entries) takes 14.5 MB, and 2,000 parts (4 M entries) 32 MB.
class TPairTable {
public:
  // The parts (at most MaxPartsForFour of them) must outlive the table;
  // `scratch` is working space for the sort, which the caller may use again.
  // A large table is made on up to `threads` threads, the same table.
  TPairTable(const TPartsSet& parts, TKeyedEntries& scratch, int threads = 1);

  std::size_t Size() const { return entries_.size(); }
  // The value at double precision: a + b, or a·b / (a + b). The table is in
  // ascending order of it.
  double Value(std::size_t k) const { return PairValue(parts_, Pair(k)); }
  // Value(k) rounded to single, ascending too; cheaper to read.
  float Key(std::size_t k) const { return EntryKey(entries_[k]); }
  // The index of the first entry whose key is not below `key`.
  std::size_t LowerBound(float key) const;

  TNetworkKind Kind(std::size_t k) const {
    return TIndexPair::Flag(Pair(k)) ? TNetworkKind::Parallel : TNetworkKind::Series;
  }
  std::size_t Larger(std::size_t k) const { return TIndexPair::First(Pair(k)); } // index of a
  std::size_t Smaller(std::size_t k) const { return TIndexPair::Second(Pair(k)); } // index of b

private:
  static_assert(MaxPartsForFour <= TIndexPair::MaxParts);

  // a and b as TIndexPair's first and second, flagged when in parallel.
  static double PairValue(const TPartsSet& parts, std::uint32_t pair) {
    const double a = parts[TIndexPair::First(pair)];
    const double b = parts[TIndexPair::Second(pair)];
    return TIndexPair::Flag(pair) ? ParallelPair(a, b) : a + b;
  }
  std::uint32_t Pair(std::size_t k) const { return EntryPayload(entries_[k]); }
  // The entry of a and b (b ≤ a), in parallel or in series: its key and the pair.
  std::uint64_t EntryOf(std::size_t a, std::size_t b, bool parallel) const {
    const std::uint32_t pair = TIndexPair::Pack(a, b, parallel);
    return KeyedEntry(static_cast<float>(PairValue(parts_, pair)), pair);
  }
  // The bits of the keys where the table is cut into `slices` of about as
  // many entries, from 0, and 2^32 after the last.
  std::vector<std::uint64_t> SliceBounds(std::size_t slices) const;
  // Orders the runs of equal keys of sorted entries by value.
  void OrderRuns(std::span<std::uint64_t> entries) const;

  const TPartsSet& parts_;
  // Keyed by Value rounded to single, the pair as payload: a sort of the
  // integers sorts the keys.
  TKeyedEntries entries_;
};

} // namespace kelmora
