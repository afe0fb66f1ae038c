// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/results_list.h"

#include <algorithm>
#include <numeric>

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
  parts_.clear();
  sortedCount_ = 0;
  Redraw();
}

void TResultsList::Add(std::string line, TLineParts parts) {
  lines_.push_back(std::move(line));
  parts_.push_back(std::move(parts));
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

const TLineParts& TResultsList::Parts(std::size_t index) const {
  SortIn();
  return parts_[index];
}

// The new lines are sorted by an order of their indices, then merged with the
// sorted ones, the lines and their parts moving together; the sorted ones
// stand before equal new ones.
void TResultsList::SortIn() const {
  const std::size_t count = lines_.size();
  if (sortedCount_ == count) return;
  std::vector<std::size_t> added(count - sortedCount_);
  std::iota(added.begin(), added.end(), sortedCount_);
  std::stable_sort(added.begin(), added.end(),
                   [this](std::size_t a, std::size_t b) { return Precedes(lines_[a], lines_[b]); });
  std::vector<std::string> lines;
  std::vector<TLineParts> parts;
  lines.reserve(count);
  parts.reserve(count);
  const auto take = [&](std::size_t i) {
    lines.push_back(std::move(lines_[i]));
    parts.push_back(std::move(parts_[i]));
  };
  std::size_t kept = 0;
  for (const std::size_t next : added) {
    while (kept < sortedCount_ && !Precedes(lines_[next], lines_[kept])) take(kept++);
    take(next);
  }
  while (kept < sortedCount_) take(kept++);
  lines_.swap(lines);
  parts_.swap(parts);
  sortedCount_ = count;
}

void TResultsList::Redraw() {
  if (updateCount_ == 0 && onRedraw_) onRedraw_();
}

} // namespace kelmora
