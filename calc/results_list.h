// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "calc/huge_page_allocator.h"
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

  TResultsList() = default;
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

  int UpdateCount() const { return updateCount_; }
  TLineOrder Order() const { return order_; }
  std::size_t Count() const { return keyCount_; }
  const std::vector<std::string>& Lines() const;
  std::string_view Line(std::size_t index) const;
  // The parts of the line at `index` of Lines().
  TLineParts Parts(std::size_t index) const;

  // The list's order: a byte-wise comparison with ASCII letters folded to lower case.
  static bool Precedes(std::string_view a, std::string_view b);

private:
  // A line's parts as kept: the common ones (none, one part, a divider of two
  // parts) as their values alone, a sixth of a TLineParts; any other in others_.
  struct TStoredParts {
    enum class TForm : std::uint8_t { None, Part, Divider, Other };
    TForm Form;
    union {
      float R1;            // the part, or the divider's R1
      std::uint32_t Other; // the index into others_
    };
    float R2;
    float Reference;
  };
  // What stands before each line's text in the blocks.
  struct TLineHeader {
    TStoredParts Parts;
    std::uint32_t Size;
  };
  // Memory that holds the lines one after another, each its header and then
  // its text. A block is never moved, so a line stays where it was written
  // until Clear, and a long listing takes as many pages as its lines' bytes.
  struct TBlock {
    unsigned char* Bytes;
    std::size_t Size;
    std::size_t Capacity;
  };
  // A line's place in the order: where it is in the blocks, and the first
  // twelve bytes of its text folded (0 past its end), the first the most
  // significant, so that most comparisons of the sort read no text. Lines
  // are written at ever later places, so Where also orders them as added.
  struct TSortKey {
    std::uint64_t Head;
    std::uint32_t Tail;
    std::uint32_t Where;
  };
  // The keys' memory: from malloc while it is small, else huge pages.
  struct TFreeKeys {
    bool HugePages; // false for realloc's memory, as in a new list
    void operator()(TSortKey* keys) const noexcept { HugePages ? FreeHugePages(keys) : std::free(keys); }
  };

  void SortIn() const;
  static void SortByHeads(TSortKey* keys, std::size_t count, TSortKey* scratch);
  void Redraw();
  std::uint32_t Write(std::string_view line, const TStoredParts& parts);
  unsigned char* NewBlock(std::size_t capacity);
  TLineHeader HeaderAt(std::uint32_t where) const;
  std::string_view TextAt(std::uint32_t where) const;
  TStoredParts Keep(const TLineParts& parts);
  TLineParts Restored(const TStoredParts& stored) const;
  void ReserveKey();

  std::vector<TBlock> blocks_;
  // The blocks' memory. The first few, up to 32 KiB, and any line longer than
  // the largest block have their own; past them a list is long, and its
  // largest blocks are cut from huge pages, the last of which has
  // hugePagesLeft_ bytes not cut yet: a page fault for each 2 MiB instead of
  // one for each 4 KiB.
  std::vector<std::unique_ptr<unsigned char[]>> ownBlocks_;
  std::vector<THugePages> hugePages_;
  std::size_t hugePagesLeft_ = 0;
  std::deque<TLineParts> others_;
  // One key per line in the list's order, made by its Add, so that sorting (a
  // destructor closing a batch sorts) allocates nothing. The keys grow by
  // realloc, which moves a large array by remapping its pages rather than
  // copying them to fresh ones, and once they are many, in huge pages, where
  // as many keys again follow them as the radix sort's scratch.
  mutable std::unique_ptr<TSortKey[], TFreeKeys> keys_;
  std::size_t keyCount_ = 0;
  std::size_t keyCapacity_ = 0;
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
