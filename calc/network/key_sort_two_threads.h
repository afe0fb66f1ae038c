// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "calc/network/key_sort.h"
#include "calc/network/task_pairs.h"

namespace kelmora {

// Below this many entries a second thread costs more than it saves.
inline constexpr std::size_t TwoThreadSortFrom = std::size_t{1} << 17;

// Makes entries in two shares and sorts them by key, as two tasks that
// RunTaskPairs shares between two threads: each makes one share, and moves
// half of the entries in every pass of the radix sort.
// make(share, sink) calls sink(entry) for each of the sizes[share] entries of
// share 0 or 1, every key within [lowest, highest]; the two shares may be made
// at once, on two threads, unless `oneThread`. The result is that of
// making share 0, then share 1, and sorting them with TKeySorter: equal keys
// keep the order of their making, whatever the threads' timing. Fewer than
// TwoThreadSortFrom entries are made and sorted on the calling thread.
//   sizes {2, 1}, share 0 makes 5, 3 and share 1 makes 3' -> 3, 3', 5
template <class Make>
void MakeSortedOnTwoThreads(TKeyedEntries& entries, TKeyedEntries& scratch, std::array<std::size_t, 2> sizes,
                            std::uint32_t lowest, std::uint32_t highest, Make&& make, bool oneThread = false) {
  const std::size_t total = sizes[0] + sizes[1];
  entries.resize(total);
  scratch.resize(total);
  if (oneThread || total < TwoThreadSortFrom) {
    TKeySorter sorter(lowest, highest);
    std::uint64_t* into = entries.data();
    for (const int share : {0, 1}) {
      make(share, [&](std::uint64_t entry) {
        *into++ = entry;
        sorter.Count(entry);
      });
    }
    sorter.Sort(entries, scratch);
    return;
  }

  const TKeyDigits digits(lowest, highest);
  const std::size_t buckets = digits.Buckets;
  // counts[task][half]: the entries a task moved into that half of the
  // target, by their digit of the next pass; the task of the same number
  // moves that half on in it.
  std::array<std::array<std::vector<std::uint32_t>, 2>, 2> counts;
  std::array<std::vector<std::uint32_t>, 2> next; // per task, where each bucket's next entry goes
  for (auto& ofTask : counts) {
    for (auto& half : ofTask) half.assign(buckets, 0);
  }
  for (auto& places : next) places.resize(buckets);
  // In the first pass each task moves its own share, later the halves.
  const std::size_t half = total / 2;
  std::array<std::size_t, 2> from = {0, sizes[0]};
  std::array<std::size_t, 2> to = {sizes[0], total};
  TKeyedEntries* source = &entries;
  TKeyedEntries* target = &scratch;

  // Step 0 makes the shares, step 1 + p is pass p.
  const auto task = [&](std::size_t step, std::size_t at) {
    if (step == 0) {
      std::uint64_t* into = entries.data() + from[at];
      std::uint32_t* const counted = counts[at][at].data();
      make(static_cast<int>(at), [&](std::uint64_t entry) {
        *into++ = entry;
        ++counted[digits.Digit(entry, 0)];
      });
      return;
    }
    const std::uint64_t pass = step - 1;
    const std::uint64_t* const in = source->data();
    std::uint64_t* const out = target->data();
    std::uint32_t* const places = next[at].data();
    const bool last = pass + 1 == digits.Passes;
    std::uint32_t* const low = counts[at][0].data();
    std::uint32_t* const high = counts[at][1].data();
    for (std::size_t k = from[at]; k < to[at]; ++k) {
      const std::uint64_t entry = in[k];
      const std::uint32_t place = places[digits.Digit(entry, pass)]++;
      out[place] = entry;
      if (!last) ++(place < half ? low : high)[digits.Digit(entry, pass + 1)];
    }
  };
  // After each step: the target becomes the source, and the counts say where
  // each task's entries go next.
  const auto between = [&](std::size_t step) {
    if (step > 0) {
      std::swap(source, target);
      from = {0, half};
      to = {half, total};
    }
    std::uint32_t start = 0;
    for (std::size_t b = 0; b < buckets; ++b) {
      for (std::size_t h = 0; h < 2; ++h) {
        next[h][b] = start;
        start += counts[0][h][b] + counts[1][h][b];
        counts[0][h][b] = counts[1][h][b] = 0;
      }
    }
  };
  RunTaskPairs(1 + digits.Passes, task, between);
  if (source != &entries) entries.swap(scratch);
}

} // namespace kelmora
