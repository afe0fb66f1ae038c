// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "calc/memory/huge_page_allocator.h"

namespace kelmora {

// Memory that holds a results list's lines one after another. A record is
// never moved, so it stays where it was written until Clear, and a long
// listing takes as many pages as its records' bytes. A record's place is 32
// bits: its block, and its offset there in units of Alignment bytes.
//   Append(10) -> 0, Append(3) -> 3 (12 bytes on), At(3) == At(0) + 12
class TLineBlocks {
public:
  static constexpr std::size_t Alignment = 4;

  // The place of `bytes` of fresh memory, rounded up to Alignment, written
  // through At. Raises std::length_error("too many result lines") past 2^18
  // blocks; a failed allocation leaves every earlier record as it was.
  std::uint32_t Append(std::size_t bytes);
  unsigned char* At(std::uint32_t where) {
    return blocks_[where >> kOffsetBits].Bytes + (where & kOffsetMask) * Alignment;
  }
  const unsigned char* At(std::uint32_t where) const {
    return blocks_[where >> kOffsetBits].Bytes + (where & kOffsetMask) * Alignment;
  }
  void Clear();

private:
  // Blocks hold up to 64 KiB; a longer record has one of its own, where it
  // stands at offset 0.
  static constexpr unsigned kOffsetBits = 14;
  static constexpr std::uint32_t kOffsetMask = (1u << kOffsetBits) - 1;
  static constexpr std::size_t kLargestBlock = Alignment << kOffsetBits;
  static constexpr std::size_t kFirstBlock = 4096;
  static constexpr std::size_t kMostBlocks = std::size_t{1} << (32 - kOffsetBits);
  static_assert(kHugePage % kLargestBlock == 0);

  struct TBlock {
    unsigned char* Bytes;
    std::size_t Size;
    std::size_t Capacity;
  };
  unsigned char* NewBlock(std::size_t capacity);

  std::vector<TBlock> blocks_;
  // The blocks' memory. The first few, up to 32 KiB, and any record longer
  // than the largest block have their own; past them a list is long, and its
  // largest blocks are cut from huge pages, the last of which has
  // hugePagesLeft_ bytes not cut yet: a page fault for each 2 MiB instead of
  // one for each 4 KiB.
  std::vector<std::unique_ptr<unsigned char[]>> ownBlocks_;
  std::vector<THugePages> hugePages_;
  std::size_t hugePagesLeft_ = 0;
};

} // namespace kelmora
