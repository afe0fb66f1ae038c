// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "calc/network/fast/key_sort.h"
#include "calc/network/fast/pair_table.h"

namespace kelmora {

// Where the keys of a pair table lie, read without the table: a bit for each
// stretch of a few units in the last place of the keys that holds one (some
// 32 bits an entry, 8 MB at most), and the first entry of each stretch of
// some 32 entries. The four-part search asks, for a million pairs of parts
// per search, whether the table holds an entry next to the one value that
// would meet the desired value; nearly always it does not, and this answers
// that from the bits, where a look in the table itself would be a cache
// miss, or would need the pairs sorted to be met with the table in one pass.
//   parts 1, 2, 4 (keys 0.5, 0.67, 0.8, 1, 1.33, 2, 2, 3, 4, 5, 6, 8):
//   MayHoldWithin(2.1, 2.6) -> false; MayHoldWithin(2.1, 3) -> true;
//   LowerBound(3) -> 7
class TKeyPresence {
public:
  // The bits go into `storage`, whatever it held. A large table's are made
  // on up to `threads` threads, the same.
  TKeyPresence(const TPairTable& table, TKeyedEntries storage, int threads);

  // False when no key of the table lies in [lo, hi]; true when one may.
  // Asked a million times a search, so inline: a few integer steps and, for
  // a narrow [lo, hi], one word of bits_.
  bool MayHoldWithin(double lo, double hi) const {
    if (!(lo <= hi)) return !(lo > hi); // an end not a number: it may
    if (!(hi >= first_) || !(lo <= last_)) return false;
    // Rounding keeps the order, so a key in [lo, hi] lies between lo and hi
    // rounded to single; and the bits of positive singles ascend as they do.
    const std::uint32_t low = lo > first_ ? std::bit_cast<std::uint32_t>(static_cast<float>(lo)) - lowest_ : 0;
    const std::uint32_t high = hi < last_ ? std::bit_cast<std::uint32_t>(static_cast<float>(hi)) - lowest_ : span_;
    const std::uint32_t firstBit = low >> bitShift_;
    const std::uint32_t lastBit = high >> bitShift_;
    const std::uint32_t firstWord = firstBit >> 6;
    const std::uint32_t lastWord = lastBit >> 6;
    if (lastWord - firstWord >= kMostWords) return true;
    for (std::uint32_t word = firstWord; word <= lastWord; ++word) {
      std::uint64_t held = bits_[word];
      if (word == firstWord) held &= ~std::uint64_t{0} << (firstBit & 63);
      if (word == lastWord) held &= ~std::uint64_t{0} >> (63 - (lastBit & 63));
      if (held != 0) return true;
    }
    return false;
  }
  // Asks the memory for the bits next to `value` ahead of MayHoldWithin:
  // lookups that each wait for their word one after the other would take
  // several times as long.
  void Prefetch(double value) const {
    if (value > first_ && value < last_) {
      const std::uint32_t offset = std::bit_cast<std::uint32_t>(static_cast<float>(value)) - lowest_;
      __builtin_prefetch(&bits_[(offset >> bitShift_) >> 6]);
    }
  }
  // The index of the first entry whose key is not below `key`, as
  // TPairTable::LowerBound gives it.
  std::size_t LowerBound(float key) const;

private:
  // Words of bits_ read before a query is let through unasked.
  static constexpr std::uint32_t kMostWords = 4;

  const TPairTable& table_;
  double first_ = 0;         // the table's first key
  double last_ = -1;         // and its last
  std::uint32_t lowest_ = 0; // the bits of the first key
  std::uint32_t span_ = 0;   // the last key's bits over them
  unsigned bitShift_ = 0;    // an offset's stretch in bits_
  unsigned firstShift_ = 0;  // and in firsts_
  TKeyedEntries bits_; // in few pages, each cleared once
  // firsts_[s]: the first entry whose offset >> firstShift_ is s or more.
  std::vector<std::uint32_t> firsts_;
};

// Into `kept`, in ascending order, the c of [first, end) for which the
// presence may hold a key within margin(c, key(c)) of key(c) (any, where the
// margin is not finite). Each key's word of bits is asked of the memory 16
// c ahead of its reading: lookups that each wait for their word one after
// the other would take several times as long.
template <class Key, class Margin>
void SiftByPresence(const TKeyPresence& presence, std::size_t first, std::size_t end, Key&& key, Margin&& margin,
                    std::vector<std::uint32_t>& kept) {
  constexpr std::size_t kAhead = 16;
  std::array<float, kAhead> keys;
  kept.clear();
  for (std::size_t c = first; c < end && c < first + kAhead; ++c) {
    keys[c % kAhead] = key(c);
    presence.Prefetch(keys[c % kAhead]);
  }
  for (std::size_t c = first; c < end; ++c) {
    const float at = keys[c % kAhead];
    if (c + kAhead < end) {
      keys[c % kAhead] = key(c + kAhead);
      presence.Prefetch(keys[c % kAhead]);
    }
    const double m = margin(c, at);
    if (!(m < std::numeric_limits<double>::infinity()) || presence.MayHoldWithin(at - m, at + m)) {
      kept.push_back(static_cast<std::uint32_t>(c));
    }
  }
}

} // namespace kelmora
