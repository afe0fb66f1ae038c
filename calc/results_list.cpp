// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/results_list.h"

#include <algorithm>

namespace kelmora {
namespace {

unsigned char Folded(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

} // namespace

bool TResultsList::Precedes(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Folded(x) < Folded(y); });
}

void TResultsList::Clear(TLineOrder order) {
  entries_.clear();
  order_ = order;
  lines_.clear();
  sortedCount_ = 0;
  Redraw();
}

void TResultsList::Add(std::string line, TLineParts parts) {
  entries_.push_back({std::move(line), std::move(parts)});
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
    lines_.reserve(entries_.size());
    for (const TEntry& entry : entries_) lines_.push_back(entry.Text);
    linesWritten_ = true;
  }
  return lines_;
}

const std::string& TResultsList::Line(std::size_t index) const {
  SortIn();
  return entries_[index].Text;
}

const TLineParts& TResultsList::Parts(std::size_t index) const {
  SortIn();
  return entries_[index].Parts;
}

void TResultsList::SortIn() const {
  if (sortedCount_ == entries_.size()) return;
  if (order_ == TLineOrder::AsAdded) {
    sortedCount_ = entries_.size();
    return;
  }
  const auto byText = [](const TEntry& a, const TEntry& b) { return Precedes(a.Text, b.Text); };
  const auto middle = entries_.begin() + static_cast<std::ptrdiff_t>(sortedCount_);
  std::stable_sort(middle, entries_.end(), byText);
  std::inplace_merge(entries_.begin(), middle, entries_.end(), byText);
  sortedCount_ = entries_.size();
}

void TResultsList::Redraw() {
  if (updateCount_ == 0 && onRedraw_) onRedraw_();
}

} // namespace kelmora
