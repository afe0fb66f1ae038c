// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/results_list.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>

namespace kelmora {
namespace {

unsigned char Folded(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

// The folded bytes [from, from + count) of text as one number, the first the
// most significant; 0 for each byte past the end.
std::uint64_t FoldedBytes(std::string_view text, std::size_t from, std::size_t count) {
  std::uint64_t bytes = 0;
  for (std::size_t i = from; i < from + count; ++i) bytes = bytes << 8 | (i < text.size() ? Folded(text[i]) : 0u);
  return bytes;
}

// The bytes of a line that its sort key holds.
constexpr std::size_t kKeyBytes = 12;

// The texts of some thousand typical lines a block: a long listing takes few
// allocations and no more pages than its bytes.
constexpr std::size_t kTextBlockSize = 64 * 1024;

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

void TResultsList::Clear(TLineOrder order) {
  entries_.clear();
  textBlocks_.clear();
  others_.clear();
  keys_.clear();
  order_ = order;
  lines_.clear();
  sortedCount_ = 0;
  Redraw();
}

void TResultsList::Add(std::string_view line, const TLineParts& parts) {
  const std::size_t count = keys_.size();
  if (count > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("too many result lines");
  // Room for the key is made first, so that a failed allocation leaves the
  // list as it was (at most a text or parts kept that no line shows).
  if (count == keys_.capacity()) keys_.reserve(2 * count + 1);
  const TSortKey key{FoldedBytes(line, 0, 8), static_cast<std::uint32_t>(FoldedBytes(line, 8, kKeyBytes - 8)),
                     static_cast<std::uint32_t>(count)};
  const TStoredParts kept = Keep(parts);
  entries_.push_back({StoreText(line), kept});
  keys_.push_back(key);
  linesWritten_ = false;
  if (updateCount_ == 0) {
    SortIn();
    Redraw();
  }
}

std::string_view TResultsList::StoreText(std::string_view line) {
  if (textBlocks_.empty() || textBlocks_.back().Capacity - textBlocks_.back().Size < line.size()) {
    const std::size_t capacity = std::max(kTextBlockSize, line.size());
    // Made before it is listed, so that a failed allocation lists nothing.
    auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
    textBlocks_.push_back({std::move(bytes), 0, capacity});
  }
  TTextBlock& block = textBlocks_.back();
  char* text = block.Bytes.get() + block.Size;
  std::copy(line.begin(), line.end(), text);
  block.Size += line.size();
  return {text, line.size()};
}

TResultsList::TStoredParts TResultsList::Keep(const TLineParts& parts) {
  using TKind = TLineParts::TKind;
  using TForm = TStoredParts::TForm;
  static const TNetwork kUnused{};
  switch (parts.Kind) {
  case TKind::None:
    if (parts.Network == kUnused && parts.R1 == kUnused && parts.R2 == kUnused) {
      return {TForm::None, 0, 0, 0, parts.Reference};
    }
    break;
  case TKind::Network:
    if (IsPlainPart(parts.Network) && parts.R1 == kUnused && parts.R2 == kUnused) {
      return {TForm::Part, 0, parts.Network.Part, 0, parts.Reference};
    }
    break;
  case TKind::Divider:
    if (parts.Network == kUnused && IsPlainPart(parts.R1) && IsPlainPart(parts.R2)) {
      return {TForm::Divider, 0, parts.R1.Part, parts.R2.Part, parts.Reference};
    }
    break;
  }
  if (others_.size() > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("too many result lines");
  others_.push_back(parts);
  return {TForm::Other, static_cast<std::uint32_t>(others_.size() - 1), 0, 0, 0};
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
    lines_.reserve(keys_.size());
    for (const TSortKey& key : keys_) lines_.emplace_back(entries_[key.Index].Text);
    linesWritten_ = true;
  }
  return lines_;
}

std::string_view TResultsList::Line(std::size_t index) const {
  SortIn();
  return entries_[keys_[index].Index].Text;
}

TLineParts TResultsList::Parts(std::size_t index) const {
  SortIn();
  return Restored(entries_[keys_[index].Index].Parts);
}

void TResultsList::SortIn() const {
  if (sortedCount_ == keys_.size()) return;
  if (order_ == TLineOrder::AsAdded) {
    sortedCount_ = keys_.size();
    return;
  }
  // The keys order as Precedes does wherever they differ. Where they are
  // equal so are the first bytes they hold, folded, and only the rest of the
  // texts is compared.
  const auto byText = [this](const TSortKey& a, const TSortKey& b) {
    if (a.Head != b.Head) return a.Head < b.Head;
    if (a.Tail != b.Tail) return a.Tail < b.Tail;
    const std::string_view x = entries_[a.Index].Text;
    const std::string_view y = entries_[b.Index].Text;
    const std::size_t same = std::min({x.size(), y.size(), kKeyBytes});
    return Precedes(x.substr(same), y.substr(same));
  };
  const auto middle = keys_.begin() + static_cast<std::ptrdiff_t>(sortedCount_);
  std::stable_sort(middle, keys_.end(), byText);
  std::inplace_merge(keys_.begin(), middle, keys_.end(), byText);
  sortedCount_ = keys_.size();
}

void TResultsList::Redraw() {
  if (updateCount_ == 0 && onRedraw_) onRedraw_();
}

} // namespace kelmora
