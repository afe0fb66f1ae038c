// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/results_list.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>

#include "calc/memory/line_blocks.h"
#include "calc/memory/line_keys.h"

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

// The bytes of a line that its key holds.
constexpr std::size_t kKeyBytes = 12;

// A line's parts as kept: the common ones (none, one part, a divider of two
// parts) as their values alone, a sixth of a TLineParts; any other in Others.
// The fine column's flag takes a byte the alignment leaves free.
struct TStoredParts {
  enum class TForm : std::uint8_t { None, Part, Divider, Other };
  TForm Form;
  bool FineError;
  union {
    float R1;            // the part, or the divider's R1
    std::uint32_t Other; // the index into Others
  };
  float R2;
  float Reference;
};

static_assert(sizeof(TStoredParts) == 4 * sizeof(float), "the flag takes no room");

// What stands before each line's text in the blocks.
struct TLineHeader {
  TStoredParts Parts;
  std::uint32_t Size;
};
static_assert(alignof(TLineHeader) <= TLineBlocks::Alignment);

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

struct TResultsList::TStorage {
  TLineBlocks Blocks; // each line's header, then its text
  TLineKeys Keys;     // one per line, in the list's order once sorted in
  std::deque<TLineParts> Others;

  std::uint32_t Write(std::string_view line, const TStoredParts& parts) {
    if (line.size() > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("result line too long");
    const std::uint32_t where = Blocks.Append(sizeof(TLineHeader) + line.size());
    const TLineHeader header{parts, static_cast<std::uint32_t>(line.size())};
    unsigned char* at = Blocks.At(where);
    std::memcpy(at, &header, sizeof header);
    std::memcpy(at + sizeof header, line.data(), line.size());
    return where;
  }
  TLineHeader HeaderAt(std::uint32_t where) const {
    TLineHeader header;
    std::memcpy(&header, Blocks.At(where), sizeof header);
    return header;
  }
  std::string_view TextAt(std::uint32_t where) const {
    const unsigned char* at = Blocks.At(where);
    std::uint32_t size;
    std::memcpy(&size, at + offsetof(TLineHeader, Size), sizeof size);
    return {reinterpret_cast<const char*>(at + sizeof(TLineHeader)), size};
  }
  TStoredParts Keep(const TLineParts& parts);
  TLineParts Restored(const TStoredParts& stored) const;
};

TResultsList::TResultsList() : storage_(std::make_unique<TStorage>()) {}

TResultsList::~TResultsList() = default;

TResultsList::TResultsList(TResultsList&& other)
    : storage_(std::exchange(other.storage_, std::make_unique<TStorage>())), lines_(std::move(other.lines_)),
      linesWritten_(std::exchange(other.linesWritten_, true)), sortedCount_(std::exchange(other.sortedCount_, 0)),
      order_(other.order_), updateCount_(std::exchange(other.updateCount_, 0)), onRedraw_(std::move(other.onRedraw_)) {
  other.lines_.clear();
}

std::size_t TResultsList::Count() const { return storage_->Keys.Count(); }

void TResultsList::Clear(TLineOrder order) {
  storage_->Blocks.Clear();
  storage_->Others.clear();
  storage_->Keys.Clear();
  order_ = order;
  lines_.clear();
  sortedCount_ = 0;
  Redraw();
}

void TResultsList::Add(std::string_view line, const TLineParts& parts) {
  TStorage& s = *storage_;
  // Room for the key is made first, so that a failed allocation leaves the
  // list as it was (at most some memory taken that no line shows).
  s.Keys.Reserve();
  const TLineKey key{FoldedBytes(line, 0, 8), static_cast<std::uint32_t>(FoldedBytes(line, 8, kKeyBytes - 8)),
                     s.Write(line, s.Keep(parts))};
  s.Keys.Push(key);
  linesWritten_ = false;
  if (updateCount_ == 0) {
    SortIn();
    Redraw();
  }
}

TStoredParts TResultsList::TStorage::Keep(const TLineParts& parts) {
  using TKind = TLineParts::TKind;
  using TForm = TStoredParts::TForm;
  static const TNetwork kUnused{};
  TStoredParts kept{};
  kept.Reference = parts.Reference;
  kept.FineError = parts.FineError;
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
  case TKind::Form: break;
  }
  if (Others.size() > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("too many result lines");
  Others.push_back(parts);
  kept.Form = TForm::Other;
  kept.Other = static_cast<std::uint32_t>(Others.size() - 1);
  return kept;
}

TLineParts TResultsList::TStorage::Restored(const TStoredParts& stored) const {
  using TForm = TStoredParts::TForm;
  TLineParts parts;
  switch (stored.Form) {
  case TForm::None: parts.Reference = stored.Reference; break;
  case TForm::Part: parts = TLineParts::OfNetwork(TNetwork::OfPart(stored.R1), stored.Reference); break;
  case TForm::Divider: parts = TLineParts::OfDivider(stored.R1, stored.R2, stored.Reference); break;
  case TForm::Other: return Others[stored.Other];
  }
  parts.FineError = stored.FineError;
  return parts;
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
    const TStorage& s = *storage_;
    lines_.clear();
    lines_.reserve(s.Keys.Count());
    for (std::size_t i = 0; i < s.Keys.Count(); ++i) lines_.emplace_back(s.TextAt(s.Keys[i].Where));
    linesWritten_ = true;
  }
  return lines_;
}

std::string_view TResultsList::Line(std::size_t index) const {
  SortIn();
  return storage_->TextAt(storage_->Keys[index].Where);
}

TLineParts TResultsList::Parts(std::size_t index) const {
  SortIn();
  const TStorage& s = *storage_;
  return s.Restored(s.HeaderAt(s.Keys[index].Where).Parts);
}

void TResultsList::SortIn() const {
  const TStorage& s = *storage_;
  const std::size_t count = s.Keys.Count();
  if (sortedCount_ == count) return;
  if (order_ == TLineOrder::AsAdded) {
    sortedCount_ = count;
    return;
  }
  // The keys order as Precedes does wherever they differ, equal lines in the
  // order added: a sort in place that takes no memory. Where the keys are
  // equal so are the first bytes they hold, folded, and only the rest of the
  // texts is compared.
  const auto byText = [&s](const TLineKey& a, const TLineKey& b) {
    if (a.Head != b.Head) return a.Head < b.Head;
    if (a.Tail != b.Tail) return a.Tail < b.Tail;
    const std::string_view x = s.TextAt(a.Where);
    const std::string_view y = s.TextAt(b.Where);
    const std::size_t same = std::min({x.size(), y.size(), kKeyBytes});
    const std::string_view restX = x.substr(same);
    const std::string_view restY = y.substr(same);
    if (Precedes(restX, restY)) return true;
    return !Precedes(restY, restX) && a.Where < b.Where;
  };
  TLineKey* const first = s.Keys.Begin();
  TLineKey* const middle = first + sortedCount_;
  TLineKey* const last = first + count;
  if (s.Keys.Many()) {
    // Many keys: by their heads without a comparison, which the branches of
    // a comparison sort cost several times over; then each run of equal
    // heads, now in the order added, by the rest of its texts.
    s.Keys.SortByHeads(sortedCount_);
    for (TLineKey* run = middle; run != last;) {
      TLineKey* end = run + 1;
      while (end != last && end->Head == run->Head && end->Tail == run->Tail) ++end;
      if (end - run > 1) std::sort(run, end, byText);
      run = end;
    }
  } else {
    std::sort(middle, last, byText);
  }
  std::inplace_merge(first, middle, last, byText);
  sortedCount_ = count;
}

void TResultsList::Redraw() {
  if (updateCount_ == 0 && onRedraw_) onRedraw_();
}

} // namespace kelmora
