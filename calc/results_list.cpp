// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/results_list.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace kelmora {
namespace {

unsigned char Folded(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

// The folded bytes [from, from + count) of text as one number, the first the
// most significant; 0 for each byte past the end.
std::uint64_t FoldedBytes(const std::string& text, std::size_t from, std::size_t count) {
  std::uint64_t bytes = 0;
  for (std::size_t i = from; i < from + count; ++i) bytes = bytes << 8 | (i < text.size() ? Folded(text[i]) : 0u);
  return bytes;
}

} // namespace

bool TResultsList::Precedes(const std::string& a, const std::string& b) {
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
  keys_.clear();
  order_ = order;
  lines_.clear();
  sortedCount_ = 0;
  Redraw();
}

void TResultsList::Add(std::string line, TLineParts parts) {
  const std::size_t count = keys_.size();
  if (count > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("too many result lines");
  // Room for the key is made first, so that a failed allocation leaves the list as it was.
  if (count == keys_.capacity()) keys_.reserve(2 * count + 1);
  const TSortKey key{FoldedBytes(line, 0, 8), static_cast<std::uint32_t>(FoldedBytes(line, 8, 4)),
                     static_cast<std::uint32_t>(count)};
  entries_.push_back({std::move(line), std::move(parts)});
  keys_.push_back(key);
  linesWritten_ = false;
  if (updateCount_ == 0) {
    SortIn();
    Redraw();
  }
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
    for (const TSortKey& key : keys_) lines_.push_back(entries_[key.Index].Text);
    linesWritten_ = true;
  }
  return lines_;
}

const std::string& TResultsList::Line(std::size_t index) const {
  SortIn();
  return entries_[keys_[index].Index].Text;
}

const TLineParts& TResultsList::Parts(std::size_t index) const {
  SortIn();
  return entries_[keys_[index].Index].Parts;
}

void TResultsList::SortIn() const {
  if (sortedCount_ == keys_.size()) return;
  if (order_ == TLineOrder::AsAdded) {
    sortedCount_ = keys_.size();
    return;
  }
  // The keys order as Precedes does wherever they differ.
  const auto byText = [this](const TSortKey& a, const TSortKey& b) {
    if (a.Head != b.Head) return a.Head < b.Head;
    if (a.Tail != b.Tail) return a.Tail < b.Tail;
    return Precedes(entries_[a.Index].Text, entries_[b.Index].Text);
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
