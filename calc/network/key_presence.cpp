// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/network/key_presence.h"

#include <algorithm>
#include <bit>

#include "calc/network/sorted_walks.h"

namespace kelmora {
namespace {

// Builds two lookup aids over a pair table whose keys ascend. Both index a key by the offset of
// its bit pattern from the lowest key's: bits_ marks the ranges of patterns that hold a key, and
// firsts_ narrows LowerBound to one short stretch of the table. The constructor fills both in a
// single walk.
constexpr unsigned kMostBitsLog2 = 26; // 2^26 bits, 8 MB
// Entries of the table to a stretch of firsts_, evenly spread: some 32, a
// few more steps of LowerBound, and firsts_ in 64 pages (E192), not 256.
constexpr unsigned kEntriesPerFirstLog2 = 5;

// The least shift that leaves at most mostLog2 bits of an offset: a span 28 bits wide with 26
// allowed gives 2.
unsigned ShiftFor(std::uint32_t span, unsigned mostLog2) {
  const unsigned width = static_cast<unsigned>(std::bit_width(span));
  return width > mostLog2 ? width - mostLog2 : 0;
}

} // namespace

TKeyPresence::TKeyPresence(const TPairTable& table) : table_(table) {
  const std::size_t size = table.Size();
  if (size == 0) return;
  first_ = table.Key(0);
  last_ = table.Key(size - 1);
  lowest_ = std::bit_cast<std::uint32_t>(table.Key(0));
  span_ = std::bit_cast<std::uint32_t>(table.Key(size - 1)) - lowest_;
  bitShift_ = ShiftFor(span_, kMostBitsLog2);
  const auto sizeLog2 = static_cast<unsigned>(std::bit_width(size));
  const unsigned firstsLog2 = sizeLog2 > kEntriesPerFirstLog2 + 1 ? sizeLog2 - kEntriesPerFirstLog2 : 1;
  firstShift_ = ShiftFor(span_, firstsLog2);
  bits_.assign((std::size_t{span_ >> bitShift_} >> 6) + 1, 0);
  firsts_.resize(std::size_t{span_ >> firstShift_} + 2);
  std::size_t next = 0; // the next stretch of firsts_ to begin
  for (std::size_t k = 0; k < size; ++k) {
    const std::uint32_t offset = std::bit_cast<std::uint32_t>(table.Key(k)) - lowest_;
    const std::uint32_t bit = offset >> bitShift_;
    bits_[bit >> 6] |= std::uint64_t{1} << (bit & 63);
    // A stretch without entries gets the index of the next entry: if entries 0 and 1 fall in
    // stretches 0 and 3, firsts_ begins 0, 1, 1, 1.
    for (const std::size_t stretch = offset >> firstShift_; next <= stretch; ++next) firsts_[next] = static_cast<std::uint32_t>(k);
  }
  for (; next < firsts_.size(); ++next) firsts_[next] = static_cast<std::uint32_t>(size);
}

std::size_t TKeyPresence::LowerBound(float key) const {
  const std::size_t size = table_.Size();
  if (size == 0 || !(key > table_.Key(0))) return 0;
  if (key > table_.Key(size - 1)) return size;
  // The returns above keep key within the table's range, so the subtraction cannot wrap and
  // stretch + 1 exists. Earlier stretches hold only smaller keys, later ones only larger.
  const std::size_t stretch = (std::bit_cast<std::uint32_t>(key) - lowest_) >> firstShift_;
  const auto keyOf = [this](std::size_t k) { return table_.Key(k); };
  return network_search::Gallop(keyOf, firsts_[stretch], firsts_[stretch + 1], firsts_[stretch], key);
}

} // namespace kelmora
