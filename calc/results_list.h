// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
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

  // Called whenever the list should be redrawn: after a change made outside a
  // batch, and once when the outermost batch closes.
  void SetOnRedraw(RedrawHandler handler) { onRedraw_ = std::move(handler); }

  // Empties the list; the lines added from now on stand in `order`.
  void Clear(TLineOrder order = TLineOrder::ByText);
  void Add(std::string_view line, const TLineParts& parts = {});
  void BeginUpdate();
  void EndUpdate();

  int UpdateCount() const { return updateCount_; }
  TLineOrder Order() const { return order_; }
  std::size_t Count() const { return keys_.size(); }
  const std::vector<std::string>& Lines() const;
  std::string_view Line(std::size_t index) const;
  // The parts of the line at `index` of Lines().
  TLineParts Parts(std::size_t index) const;

  // The list's order: a byte-wise comparison with ASCII letters folded to lower case.
  static bool Precedes(std::string_view a, std::string_view b);

private:
  void SortIn() const;
  void Redraw();
  std::string_view StoreText(std::string_view line);

  // A line's parts as kept: the common ones (none, one part, a divider of two
  // parts) as their values alone, a tenth of a TLineParts; any other in others_.
  struct TStoredParts {
    enum class TForm : std::uint8_t { None, Part, Divider, Other };
    TForm Form;
    std::uint32_t Other; // the index into others_
    float R1;            // the part, or the divider's R1
    float R2;
    float Reference;
  };
  TStoredParts Keep(const TLineParts& parts);
  TLineParts Restored(const TStoredParts& stored) const;

  struct TEntry {
    std::string_view Text; // in textBlocks_
    TStoredParts Parts;
  };
  // Bytes that hold the lines' texts one after another; a block is never
  // moved, so the texts' views stay valid until Clear.
  struct TTextBlock {
    std::unique_ptr<char[]> Bytes;
    std::size_t Size;
    std::size_t Capacity;
  };
  // A line's place in the order: its index into entries_, and the first twelve
  // bytes of its text folded (0 past its end), the first the most significant,
  // so that most comparisons of the sort read no text.
  struct TSortKey {
    std::uint64_t Head;
    std::uint32_t Tail;
    std::uint32_t Index;
  };

  // The lines in the order added, where they stay: the sort moves their keys
  // only, and the lines grow in blocks rather than being moved to ever larger
  // memory, each fresh page of which costs a fault.
  std::deque<TEntry> entries_;
  std::vector<TTextBlock> textBlocks_;
  std::deque<TLineParts> others_;
  // One key per line in the list's order, made by its Add, so that sorting (a
  // destructor closing a batch sorts) allocates nothing: its algorithms fall
  // back to working in place when memory is short.
  mutable std::vector<TSortKey> keys_;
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
