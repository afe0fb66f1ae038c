// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/network/fast/key_presence.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <utility>

#include "calc/network/fast/thread_shares.h"
#include "calc/network/fast/run_tasks.h"
#include "calc/network/sorted_walks.h"

namespace kelmora {
namespace {

// Bits to an entry of the table, evenly spread: some 32, so that a window of
// a few units in the last place finds none set nearly always; at most 2^26
// bits (8 MB, E192 from 1R to 10M), for 2,000 parts about a bit per entry.
constexpr unsigned kBitsPerEntryLog2 = 5;
constexpr unsigned kMostBitsLog2 = 26;
// Entries of the table to a stretch of firsts_, evenly spread: some 32, a
// few more steps of LowerBound, and firsts_ in 64 pages (E192), not 256.
constexpr unsigned kEntriesPerFirstLog2 = 5;

unsigned ShiftFor(std::uint32_t span, unsigned mostLog2) {
  const unsigned width = static_cast<unsigned>(std::bit_width(span));
  return width > mostLog2 ? width - mostLog2 : 0;
}

} // namespace

TKeyPresence::TKeyPresence(const TPairTable& table, TKeyedEntries storage, int threads)
    : table_(table), bits_(std::move(storage)) {
  const std::size_t size = table.Size();
  if (size == 0) {
    bits_.assign(1, 0); // nothing held, whatever is asked
    return;
  }
  first_ = table.Key(0);
  last_ = table.Key(size - 1);
  lowest_ = std::bit_cast<std::uint32_t>(table.Key(0));
  span_ = std::bit_cast<std::uint32_t>(table.Key(size - 1)) - lowest_;
  const auto sizeLog2 = static_cast<unsigned>(std::bit_width(size));
  bitShift_ = ShiftFor(span_, std::min(kMostBitsLog2, sizeLog2 + kBitsPerEntryLog2));
  firstShift_ = ShiftFor(span_, sizeLog2 > kEntriesPerFirstLog2 + 1 ? sizeLog2 - kEntriesPerFirstLog2 : 1);
  bits_.resize((std::size_t{span_ >> bitShift_} >> 6) + 1);
  firsts_.resize(std::size_t{span_ >> firstShift_} + 2);

  const auto offset = [this](std::size_t k) { return std::bit_cast<std::uint32_t>(table_.Key(k)) - lowest_; };
  const auto word = [&](std::size_t k) { return std::size_t{offset(k) >> bitShift_} >> 6; };
  // Stretches of the entries, each but the first from the first entry of a
  // word of bits; each clears and sets the words of its entries, and writes
  // the firsts of the stretches of firsts_ that start within it.
  const auto fill = [&](std::size_t from, std::size_t to) {
    const std::size_t wordEnd = to == size ? bits_.size() : word(to);
    std::fill(bits_.begin() + static_cast<std::ptrdiff_t>(from == 0 ? 0 : word(from)),
              bits_.begin() + static_cast<std::ptrdiff_t>(wordEnd), 0);
    std::size_t next = from == 0 ? 0 : std::size_t{offset(from - 1) >> firstShift_} + 1; // the next stretch to begin
    for (std::size_t k = from; k < to; ++k) {
      const std::uint32_t bit = offset(k) >> bitShift_;
      bits_[bit >> 6] |= std::uint64_t{1} << (bit & 63);
      for (const std::size_t stretch = offset(k) >> firstShift_; next <= stretch; ++next) firsts_[next] = static_cast<std::uint32_t>(k);
    }
    if (to == size) std::fill(firsts_.begin() + static_cast<std::ptrdiff_t>(next), firsts_.end(), static_cast<std::uint32_t>(size));
  };
  const std::size_t width = TableThreads(threads, size);
  const std::vector<std::size_t> starts = StretchStarts(size, width, [&](std::size_t k) { return word(k) == word(k - 1); });
  RunTasks(starts.size() - 1, static_cast<int>(width), [&](std::size_t s) { fill(starts[s], starts[s + 1]); });
}

std::size_t TKeyPresence::LowerBound(float key) const {
  const std::size_t size = table_.Size();
  if (size == 0 || !(key > table_.Key(0))) return 0;
  if (key > table_.Key(size - 1)) return size;
  const std::size_t stretch = (std::bit_cast<std::uint32_t>(key) - lowest_) >> firstShift_;
  const auto keyOf = [this](std::size_t k) { return table_.Key(k); };
  return network_search::Gallop(keyOf, firsts_[stretch], firsts_[stretch + 1], firsts_[stretch], key);
}

} // namespace kelmora
