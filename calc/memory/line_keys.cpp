// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/memory/line_keys.h"

#include <array>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

#include "calc/memory/huge_page_allocator.h"

namespace kelmora {
namespace {

// The keys' memory up to which realloc gives it; more is in huge pages, where
// 64 KiB of small pages, 16 faults, cost about what one huge page does.
constexpr std::size_t kMostSmallKeyBytes = std::size_t{64} << 10;

// The bytes of a line that its key holds.
constexpr std::size_t kKeyBytes = sizeof(TLineKey::Head) + sizeof(TLineKey::Tail);

} // namespace

void TLineKeys::TFree::operator()(TLineKey* keys) const noexcept {
  HugePages ? FreeHugePages(keys) : std::free(keys);
}

void TLineKeys::Reserve() {
  if (count_ < capacity_) return;
  const std::size_t capacity = 2 * capacity_ + 16;
  if (capacity > std::numeric_limits<std::size_t>::max() / sizeof(TLineKey)) {
    throw std::length_error("too many result lines");
  }
  const std::size_t bytes = capacity * sizeof(TLineKey);
  if (bytes <= kMostSmallKeyBytes) {
    // The keys are plain bytes, so realloc may move them.
    void* grown = std::realloc(keys_.get(), bytes);
    if (grown == nullptr) throw std::bad_alloc();
    static_cast<void>(keys_.release());
    keys_.reset(static_cast<TLineKey*>(grown));
    capacity_ = capacity;
    return;
  }
  if (capacity > std::numeric_limits<std::size_t>::max() / (2 * sizeof(TLineKey))) {
    throw std::length_error("too many result lines");
  }
  // The keys, then as many for the sort's scratch.
  const std::size_t hugeBytes = WholeHugePages(2 * bytes);
  std::unique_ptr<TLineKey[], TFree> grown(static_cast<TLineKey*>(AllocateHugePages(hugeBytes)), {true});
  if (count_ > 0) std::memcpy(grown.get(), keys_.get(), count_ * sizeof(TLineKey));
  keys_ = std::move(grown);
  capacity_ = hugeBytes / (2 * sizeof(TLineKey));
}

// A least significant digit first radix sort by the twelve bytes of Head and
// Tail, which keeps equal keys in their order. Each pass moves the keys
// between the keys and the scratch after them; a byte that every key shares
// takes none.
void TLineKeys::SortByHeads(std::size_t from) const {
  TLineKey* const keys = keys_.get() + from;
  const std::size_t count = count_ - from;
  if (count < 2) return;
  constexpr std::size_t kTailBytes = sizeof(TLineKey::Tail);
  const auto digit = [](const TLineKey& key, std::size_t byte) {
    return static_cast<std::size_t>(byte < kTailBytes ? key.Tail >> (8 * byte) & 0xff
                                                      : key.Head >> (8 * (byte - kTailBytes)) & 0xff);
  };
  // Fewer than 2^32 keys: a list holds at most 2^18 blocks of 4,096 records.
  std::array<std::array<std::uint32_t, 256>, kKeyBytes> counts{};
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t byte = 0; byte < kKeyBytes; ++byte) ++counts[byte][digit(keys[i], byte)];
  }
  TLineKey* source = keys;
  TLineKey* target = keys_.get() + capacity_;
  for (std::size_t byte = 0; byte < kKeyBytes; ++byte) {
    std::array<std::uint32_t, 256>& places = counts[byte];
    if (places[digit(source[0], byte)] == count) continue;
    std::uint32_t place = 0;
    for (std::uint32_t& entry : places) place += std::exchange(entry, place);
    for (std::size_t i = 0; i < count; ++i) target[places[digit(source[i], byte)]++] = source[i];
    std::swap(source, target);
  }
  if (source != keys) std::memcpy(keys, source, count * sizeof(TLineKey));
}

} // namespace kelmora
