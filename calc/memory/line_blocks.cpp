// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/memory/line_blocks.h"

#include <algorithm>
#include <stdexcept>

namespace kelmora {

std::uint32_t TLineBlocks::Append(std::size_t size) {
  const std::size_t bytes = (size + Alignment - 1) / Alignment * Alignment;
  if (blocks_.empty() || blocks_.back().Capacity - blocks_.back().Size < bytes) {
    if (blocks_.size() == kMostBlocks) throw std::length_error("too many result lines");
    // Each block twice the last up to the largest, so that a short list takes little.
    const std::size_t next = blocks_.empty() ? kFirstBlock : std::min(2 * blocks_.back().Capacity, kLargestBlock);
    const std::size_t capacity = std::max(next, bytes);
    blocks_.reserve(blocks_.size() + 1);
    blocks_.push_back({NewBlock(capacity), 0, capacity});
  }
  TBlock& block = blocks_.back();
  const auto where = static_cast<std::uint32_t>((blocks_.size() - 1) << kOffsetBits | block.Size / Alignment);
  block.Size += bytes;
  return where;
}

// Made before the block is listed, so that a failed allocation lists nothing
// (at most some memory taken that no record shows).
unsigned char* TLineBlocks::NewBlock(std::size_t capacity) {
  if (capacity != kLargestBlock) {
    ownBlocks_.reserve(ownBlocks_.size() + 1);
    ownBlocks_.push_back(std::make_unique_for_overwrite<unsigned char[]>(capacity));
    return ownBlocks_.back().get();
  }
  if (hugePagesLeft_ == 0) {
    hugePages_.reserve(hugePages_.size() + 1);
    hugePages_.emplace_back(static_cast<unsigned char*>(AllocateHugePages(kHugePage)));
    hugePagesLeft_ = kHugePage;
  }
  unsigned char* const block = hugePages_.back().get() + (kHugePage - hugePagesLeft_);
  hugePagesLeft_ -= kLargestBlock;
  return block;
}

void TLineBlocks::Clear() {
  blocks_.clear();
  ownBlocks_.clear();
  hugePages_.clear();
  hugePagesLeft_ = 0;
}

} // namespace kelmora
