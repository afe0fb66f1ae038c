// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace kelmora {

// A line's place in a results list's order: where its record lies, and the
// first twelve bytes of its text folded (0 past its end), the first the most
// significant, so that most comparisons of a sort read no text. Lines are
// written at ever later places, so Where also orders them as added.
struct TLineKey {
  std::uint64_t Head;
  std::uint32_t Tail;
  std::uint32_t Where;
};

// A results list's keys, one per line, with the room to sort them that
// allocates nothing (a destructor closing a batch sorts). They grow by
// realloc, which moves a large array by remapping its pages rather than
// copying them to fresh ones, and once they are many, in huge pages, where
// as many keys again follow them as the radix sort's scratch.
class TLineKeys {
public:
  // Room for one more key, so that the Push after it cannot fail. Raises
  // std::length_error("too many result lines") or std::bad_alloc, the keys
  // left as they were.
  void Reserve();
  void Push(const TLineKey& key) { keys_[count_++] = key; }
  void Clear() { count_ = 0; }

  std::size_t Count() const { return count_; }
  TLineKey* Begin() const { return keys_.get(); }
  const TLineKey& operator[](std::size_t index) const { return keys_[index]; }

  // True once the keys are many (in huge pages): then SortByHeads pays.
  bool Many() const { return keys_.get_deleter().HugePages; }
  // Sorts the keys from `from` on by Head and Tail, equal ones kept in their
  // order, without a comparison; only while Many().
  void SortByHeads(std::size_t from) const;

private:
  // The keys' memory: from malloc while it is small, else huge pages.
  struct TFree {
    bool HugePages; // false for realloc's memory, as in a new list
    void operator()(TLineKey* keys) const noexcept;
  };

  std::unique_ptr<TLineKey[], TFree> keys_;
  std::size_t count_ = 0;
  std::size_t capacity_ = 0;
};

} // namespace kelmora
