// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "calc/line_parts.h"

namespace kelmora {

// How the list orders its lines, chosen when it is cleared.
enum class TLineOrder : std::uint8_t {
  ByText,  // ascending case-insensitive order of the whole line (Precedes)
  AsAdded, // the order of the Add calls, for a calculation that ranks its own lines
};

// The one output of every calculation: result lines, duplicates kept, each
// with the parts it shows, in the order the last Clear chose (by text unless
// told otherwise). Lines added inside an update batch are sorted in when they
// are read or the batch closes, so a batch of n lines costs n log n, not n².
//   Clear();                    Add("2.44"); Add("10.86") -> "10.86", "2.44"
//   Clear(TLineOrder::AsAdded); Add("2.44"); Add("10.86") -> "2.44", "10.86"
class TResultsList {
public:
  using RedrawHandler = std::function<void()>;

  TResultsList();
  ~TResultsList();
  // The lines move with the list, its blocks staying where they are; the list
  // moved from is left empty.
  TResultsList(TResultsList&& other);
  TResultsList(const TResultsList&) = delete;
  TResultsList& operator=(const TResultsList&) = delete;

  // Called whenever the list should be redrawn: after a change made outside a
  // batch, and once when the outermost batch closes.
  void SetOnRedraw(RedrawHandler handler) { onRedraw_ = std::move(handler); }

  // Empties the list; the lines added from now on stand in `order`.
  void Clear(TLineOrder order = TLineOrder::ByText);
  void Add(std::string_view line, const TLineParts& parts = {});
  void BeginUpdate();
  void EndUpdate();

  std::size_t Count() const;
  const std::vector<std::string>& Lines() const;
  std::string_view Line(std::size_t index) const;
  // The parts of the line at `index` of Lines().
  TLineParts Parts(std::size_t index) const;

  // The list's order: a byte-wise comparison with ASCII letters folded to lower case.
  static bool Precedes(std::string_view a, std::string_view b);

private:
  // The lines' memory, their parts and their keys (results_list.cpp).
  struct TStorage;

  void SortIn() const;
  void Redraw();

  // Sorting in, which reading does, changes the keys' order: the storage is
  // the list's, not part of its constness.
  std::unique_ptr<TStorage> storage_;
  mutable std::vector<std::string> lines_; // the texts in order, written when read
  mutable bool linesWritten_ = true;
  mutable std::size_t sortedCount_ = 0;
  TLineOrder order_ = TLineOrder::ByText;
  int updateCount_ = 0;
  RedrawHandler onRedraw_;
};

// Keeps an update batch open for a scope, so that every way out closes it.
class TUpdateBatch {
public:
  explicit TUpdateBatch(TResultsList& list) : list_(list) { list_.BeginUpdate(); }
  ~TUpdateBatch() { list_.EndUpdate(); }
  TUpdateBatch(const TUpdateBatch&) = delete;
  TUpdateBatch& operator=(const TUpdateBatch&) = delete;

private:
  TResultsList& list_;
};

} // namespace kelmora
