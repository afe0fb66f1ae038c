// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/results_list.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

namespace kelmora {
namespace {

unsigned char Folded(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

// The folded bytes [from, from + count) of text as one number, the first the
// most significant; 0 for each byte past the end.
std::uint64_t FoldedBytes(std::string_view text, std::size_t from, std::size_t count) {
  if (text.size() < from + count) {
    std::uint64_t bytes = 0;
    for (std::size_t i = from; i < from + count; ++i) bytes = bytes << 8 | (i < text.size() ? Folded(text[i]) : 0u);
    return bytes;
  }
  // All eight at once: each byte from 'A' to 'Z' (below 0x80, not below 'A',
  // not above 'Z'; the sums carry into no neighbour) gets 0x20 added.
  constexpr std::uint64_t kEach = 0x0101010101010101;
  std::uint64_t bytes = 0;
  for (std::size_t i = from; i < from + count; ++i) bytes = bytes << 8 | static_cast<unsigned char>(text[i]);
  const std::uint64_t low = bytes & (0x7f * kEach);
  const std::uint64_t notBelowA = low + (0x80 - 'A') * kEach;
  const std::uint64_t aboveZ = low + (0x80 - 'Z' - 1) * kEach;
  const std::uint64_t upper = notBelowA & ~aboveZ & ~bytes & (0x80 * kEach);
  return bytes | upper >> 2;
}

// The bytes of a line that its sort key holds.
constexpr std::size_t kKeyBytes = 12;

// A line's place: its block, and its offset there in units of 4 bytes, the
// alignment of the headers. Blocks hold up to 64 KiB; a longer line has one
// of its own, where it stands at offset 0.
constexpr unsigned kOffsetBits = 14;
constexpr std::size_t kAlignment = 4;
constexpr std::size_t kLargestBlock = kAlignment << kOffsetBits;
constexpr std::size_t kFirstBlock = 4096;
constexpr std::size_t kMostBlocks = std::size_t{1} << (32 - kOffsetBits);
static_assert(kHugePage % kLargestBlock == 0);

// The keys' memory up to which realloc gives it; more is in huge pages, where
// 64 KiB of small pages, 16 faults, cost about what one huge page does.
constexpr std::size_t kMostSmallKeyBytes = std::size_t{64} << 10;

bool IsPlainPart(const TNetwork& network) {
  return network.Kind == TNetworkKind::Part && network.Members.empty();
}

} // namespace

bool TResultsList::Precedes(std::string_view a, std::string_view b) {
  // Equal bytes fold equal, so only where the bytes differ is the fold looked at.
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (a[i] == b[i]) continue;
    const unsigned char x = Folded(a[i]);
    const unsigned char y = Folded(b[i]);
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

TResultsList::TResultsList(TResultsList&& other)
    : blocks_(std::move(other.blocks_)), ownBlocks_(std::move(other.ownBlocks_)),
      hugePages_(std::move(other.hugePages_)), hugePagesLeft_(std::exchange(other.hugePagesLeft_, 0)),
      others_(std::move(other.others_)), keys_(std::move(other.keys_)),
      keyCount_(std::exchange(other.keyCount_, 0)), keyCapacity_(std::exchange(other.keyCapacity_, 0)),
      lines_(std::move(other.lines_)), linesWritten_(std::exchange(other.linesWritten_, true)),
      sortedCount_(std::exchange(other.sortedCount_, 0)), order_(other.order_),
      updateCount_(std::exchange(other.updateCount_, 0)), onRedraw_(std::move(other.onRedraw_)) {
  other.blocks_.clear();
  other.ownBlocks_.clear();
  other.hugePages_.clear();
  other.others_.clear();
  other.lines_.clear();
}

void TResultsList::Clear(TLineOrder order) {
  blocks_.clear();
  ownBlocks_.clear();
  hugePages_.clear();
  hugePagesLeft_ = 0;
  others_.clear();
  keyCount_ = 0;
  order_ = order;
  lines_.clear();
  sortedCount_ = 0;
  Redraw();
}

void TResultsList::Add(std::string_view line, const TLineParts& parts) {
  // Room for the key is made first, so that a failed allocation leaves the
  // list as it was (at most some memory taken that no line shows).
  ReserveKey();
  const TSortKey key{FoldedBytes(line, 0, 8), static_cast<std::uint32_t>(FoldedBytes(line, 8, kKeyBytes - 8)),
                     Write(line, Keep(parts))};
  keys_[keyCount_++] = key;
  linesWritten_ = false;
  if (updateCount_ == 0) {
    SortIn();
    Redraw();
  }
}

void TResultsList::ReserveKey() {
  if (keyCount_ < keyCapacity_) return;
  const std::size_t capacity = 2 * keyCapacity_ + 16;
  if (capacity > std::numeric_limits<std::size_t>::max() / sizeof(TSortKey)) {
    throw std::length_error("too many result lines");
  }
  const std::size_t bytes = capacity * sizeof(TSortKey);
  if (bytes <= kMostSmallKeyBytes) {
    // The keys are plain bytes, so realloc may move them.
    void* grown = std::realloc(keys_.get(), bytes);
    if (grown == nullptr) throw std::bad_alloc();
    static_cast<void>(keys_.release());
    keys_.reset(static_cast<TSortKey*>(grown));
    keyCapacity_ = capacity;
    return;
  }
  if (capacity > std::numeric_limits<std::size_t>::max() / (2 * sizeof(TSortKey))) {
    throw std::length_error("too many result lines");
  }
  // The keys, then as many for the sort's scratch.
  const std::size_t hugeBytes = WholeHugePages(2 * bytes);
  std::unique_ptr<TSortKey[], TFreeKeys> grown(static_cast<TSortKey*>(AllocateHugePages(hugeBytes)), {true});
  if (keyCount_ > 0) std::memcpy(grown.get(), keys_.get(), keyCount_ * sizeof(TSortKey));
  keys_ = std::move(grown);
  keyCapacity_ = hugeBytes / (2 * sizeof(TSortKey));
}

std::uint32_t TResultsList::Write(std::string_view line, const TStoredParts& parts) {
  if (line.size() > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("result line too long");
  const std::size_t bytes = (sizeof(TLineHeader) + line.size() + kAlignment - 1) / kAlignment * kAlignment;
  if (blocks_.empty() || blocks_.back().Capacity - blocks_.back().Size < bytes) {
    if (blocks_.size() == kMostBlocks) throw std::length_error("too many result lines");
    // Each block twice the last up to the largest, so that a short list takes little.
    const std::size_t next = blocks_.empty() ? kFirstBlock : std::min(2 * blocks_.back().Capacity, kLargestBlock);
    const std::size_t capacity = std::max(next, bytes);
    blocks_.reserve(blocks_.size() + 1);
    blocks_.push_back({NewBlock(capacity), 0, capacity});
  }
  TBlock& block = blocks_.back();
  const TLineHeader header{parts, static_cast<std::uint32_t>(line.size())};
  unsigned char* at = block.Bytes + block.Size;
  std::memcpy(at, &header, sizeof header);
  std::memcpy(at + sizeof header, line.data(), line.size());
  const auto where = static_cast<std::uint32_t>((blocks_.size() - 1) << kOffsetBits | block.Size / kAlignment);
  block.Size += bytes;
  return where;
}

// Made before the block is listed, so that a failed allocation lists nothing
// (at most some memory taken that no line shows).
unsigned char* TResultsList::NewBlock(std::size_t capacity) {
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

TResultsList::TLineHeader TResultsList::HeaderAt(std::uint32_t where) const {
  TLineHeader header;
  const TBlock& block = blocks_[where >> kOffsetBits];
  std::memcpy(&header, block.Bytes + (where & ((1u << kOffsetBits) - 1)) * kAlignment, sizeof header);
  return header;
}

std::string_view TResultsList::TextAt(std::uint32_t where) const {
  const TBlock& block = blocks_[where >> kOffsetBits];
  const unsigned char* at = block.Bytes + (where & ((1u << kOffsetBits) - 1)) * kAlignment;
  std::uint32_t size;
  std::memcpy(&size, at + offsetof(TLineHeader, Size), sizeof size);
  return {reinterpret_cast<const char*>(at + sizeof(TLineHeader)), size};
}

TResultsList::TStoredParts TResultsList::Keep(const TLineParts& parts) {
  using TKind = TLineParts::TKind;
  using TForm = TStoredParts::TForm;
  static const TNetwork kUnused{};
  TStoredParts kept{};
  kept.Reference = parts.Reference;
  switch (parts.Kind) {
  case TKind::None:
    if (parts.Network == kUnused && parts.R1 == kUnused && parts.R2 == kUnused) {
      kept.Form = TForm::None;
      return kept;
    }
    break;
  case TKind::Network:
    if (IsPlainPart(parts.Network) && parts.R1 == kUnused && parts.R2 == kUnused) {
      kept.Form = TForm::Part;
      kept.R1 = parts.Network.Part;
      return kept;
    }
    break;
  case TKind::Divider:
    if (parts.Network == kUnused && IsPlainPart(parts.R1) && IsPlainPart(parts.R2)) {
      kept.Form = TForm::Divider;
      kept.R1 = parts.R1.Part;
      kept.R2 = parts.R2.Part;
      return kept;
    }
    break;
  }
  if (others_.size() > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("too many result lines");
  others_.push_back(parts);
  kept.Form = TForm::Other;
  kept.Other = static_cast<std::uint32_t>(others_.size() - 1);
  return kept;
}

TLineParts TResultsList::Restored(const TStoredParts& stored) const {
  using TForm = TStoredParts::TForm;
  switch (stored.Form) {
  case TForm::None: return {TLineParts::TKind::None, {}, {}, {}, stored.Reference};
  case TForm::Part: return TLineParts::OfNetwork(TNetwork::OfPart(stored.R1), stored.Reference);
  case TForm::Divider: return TLineParts::OfDivider(stored.R1, stored.R2, stored.Reference);
  case TForm::Other: break;
  }
  return others_[stored.Other];
}

void TResultsList::BeginUpdate() { ++updateCount_; }

void TResultsList::EndUpdate() {
  if (updateCount_ == 0) return;
  if (--updateCount_ == 0) {
    SortIn();
    Redraw();
  }
}

const std::vector<std::string>& TResultsList::Lines() const {
  SortIn();
  if (!linesWritten_) {
    lines_.clear();
    lines_.reserve(keyCount_);
    for (std::size_t i = 0; i < keyCount_; ++i) lines_.emplace_back(TextAt(keys_[i].Where));
    linesWritten_ = true;
  }
  return lines_;
}

std::string_view TResultsList::Line(std::size_t index) const {
  SortIn();
  return TextAt(keys_[index].Where);
}

TLineParts TResultsList::Parts(std::size_t index) const {
  SortIn();
  return Restored(HeaderAt(keys_[index].Where).Parts);
}

void TResultsList::SortIn() const {
  if (sortedCount_ == keyCount_) return;
  if (order_ == TLineOrder::AsAdded) {
    sortedCount_ = keyCount_;
    return;
  }
  // The keys order as Precedes does wherever they differ, equal lines in the
  // order added: a sort in place that takes no memory. Where the keys are
  // equal so are the first bytes they hold, folded, and only the rest of the
  // texts is compared.
  const auto byText = [this](const TSortKey& a, const TSortKey& b) {
    if (a.Head != b.Head) return a.Head < b.Head;
    if (a.Tail != b.Tail) return a.Tail < b.Tail;
    const std::string_view x = TextAt(a.Where);
    const std::string_view y = TextAt(b.Where);
    const std::size_t same = std::min({x.size(), y.size(), kKeyBytes});
    const std::string_view restX = x.substr(same);
    const std::string_view restY = y.substr(same);
    if (Precedes(restX, restY)) return true;
    return !Precedes(restY, restX) && a.Where < b.Where;
  };
  TSortKey* const first = keys_.get();
  TSortKey* const middle = first + sortedCount_;
  TSortKey* const last = first + keyCount_;
  if (keys_.get_deleter().HugePages) {
    // Many keys: by their heads without a comparison, which the branches of
    // a comparison sort cost several times over; then each run of equal
    // heads, now in the order added, by the rest of its texts.
    SortByHeads(middle, keyCount_ - sortedCount_, first + keyCapacity_);
    for (TSortKey* run = middle; run != last;) {
      TSortKey* end = run + 1;
      while (end != last && end->Head == run->Head && end->Tail == run->Tail) ++end;
      if (end - run > 1) std::sort(run, end, byText);
      run = end;
    }
  } else {
    std::sort(middle, last, byText);
  }
  std::inplace_merge(first, middle, last, byText);
  sortedCount_ = keyCount_;
}

// A least significant digit first radix sort by the twelve bytes of Head and
// Tail, which keeps equal keys in their order. Each pass moves the keys
// between `keys` and `scratch`; a byte that every key shares takes none.
void TResultsList::SortByHeads(TSortKey* keys, std::size_t count, TSortKey* scratch) {
  if (count < 2) return;
  constexpr std::size_t kTailBytes = sizeof(TSortKey::Tail);
  const auto digit = [](const TSortKey& key, std::size_t byte) {
    return static_cast<std::size_t>(byte < kTailBytes ? key.Tail >> (8 * byte) & 0xff
                                                      : key.Head >> (8 * (byte - kTailBytes)) & 0xff);
  };
  // Fewer than 2^32 keys: a list holds at most 2^18 blocks of 4,096 headers.
  std::array<std::array<std::uint32_t, 256>, kKeyBytes> counts{};
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t byte = 0; byte < kKeyBytes; ++byte) ++counts[byte][digit(keys[i], byte)];
  }
  TSortKey* from = keys;
  TSortKey* to = scratch;
  for (std::size_t byte = 0; byte < kKeyBytes; ++byte) {
    std::array<std::uint32_t, 256>& places = counts[byte];
    if (places[digit(from[0], byte)] == count) continue;
    std::uint32_t place = 0;
    for (std::uint32_t& entry : places) place += std::exchange(entry, place);
    for (std::size_t i = 0; i < count; ++i) to[places[digit(from[i], byte)]++] = from[i];
    std::swap(from, to);
  }
  if (from != keys) std::memcpy(keys, from, count * sizeof(TSortKey));
}

void TResultsList::Redraw() {
  if (updateCount_ == 0 && onRedraw_) onRedraw_();
}

} // namespace kelmora
