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

void TResultsList::Clear() {
  lines_.clear();
  sortedCount_ = 0;
  Redraw();
}

void TResultsList::Add(std::string line) {
  lines_.push_back(std::move(line));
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
  return lines_;
}

void TResultsList::SortIn() const {
  if (sortedCount_ == lines_.size()) return;
  const auto middle = lines_.begin() + static_cast<std::ptrdiff_t>(sortedCount_);
  std::stable_sort(middle, lines_.end(), Precedes);
  std::inplace_merge(lines_.begin(), middle, lines_.end(), Precedes);
  sortedCount_ = lines_.size();
}

void TResultsList::Redraw() {
  if (updateCount_ == 0 && onRedraw_) onRedraw_();
}

} // namespace kelmora
