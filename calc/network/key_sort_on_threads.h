// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

#include "calc/huge_page_allocator.h"
#include "calc/network/key_sort.h"
#include "calc/network/task_steps.h"

namespace kelmora {

// Below this many entries a second thread costs more than it saves.
inline constexpr std::size_t ThreadedSortFrom = std::size_t{1} << 17;

// Beyond this many threads the radix passes gain nothing: they are bound by
// the memory they move, and each thread's counts for each other's segment
// (threads² × 2^14 of them) grow to be cleared and summed on one thread.
inline constexpr std::size_t MostSortThreads = 4;

// The threads worth sharing a sort and the work around it: `threads`, at most
// MostSortThreads, and one for fewer than ThreadedSortFrom entries.
inline std::size_t SortThreads(int threads, std::size_t entries) {
  if (entries < ThreadedSortFrom) return 1;
  return std::min(static_cast<std::size_t>(std::max(threads, 1)), MostSortThreads);
}

// Where `stretches` threads' stretches of entries [0, size) begin, about as
// many entries each, each moved on past the entries k where together(k)
// holds (k belongs with k − 1: one run, one word of bits), so that no two
// threads write the same place; empty stretches are left out. The last
// element is size.
//   StretchStarts(10, 2, k == 5) -> 0, 6, 10
template <class Together>
std::vector<std::size_t> StretchStarts(std::size_t size, std::size_t stretches, Together&& together) {
  std::vector<std::size_t> starts = {0};
  for (std::size_t s = 1; s < stretches; ++s) {
    std::size_t start = std::max(starts.back() + 1, s * size / stretches);
    while (start < size && together(start)) ++start;
    if (start < size) starts.push_back(start);
  }
  starts.push_back(size);
  return starts;
}

// Makes entries in shares and sorts them by key, as tasks that RunTaskSteps
// shares between as many threads as there are shares: each makes one share,
// and moves a segment of the entries in every pass of the radix sort.
// make(share, sink) calls sink(entry) for each of the sizes[share] entries of
// that share, every key within [lowest, highest]; the shares may be made at
// once, on several threads. The result is that of making the shares in turn
// and sorting them with TKeySorter: equal keys keep the order of their
// making, whatever the threads' timing. Fewer than ThreadedSortFrom entries,
// or a single share, are made and sorted on the calling thread.
//   sizes {2, 1}, share 0 makes 5, 3 and share 1 makes 3' -> 3, 3', 5
template <class Make>
void MakeSortedOnThreads(TKeyedEntries& entries, TKeyedEntries& scratch, const std::vector<std::size_t>& sizes,
                         std::uint32_t lowest, std::uint32_t highest, Make&& make) {
  const std::size_t total = std::accumulate(sizes.begin(), sizes.end(), std::size_t{0});
  const std::size_t width = sizes.size();
  entries.resize(total);
  scratch.resize(total);
  if (width < 2 || total < ThreadedSortFrom) {
    TKeySorter sorter(lowest, highest);
    std::uint64_t* into = entries.data();
    for (std::size_t share = 0; share < width; ++share) {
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
  // After the first pass task t moves the segment t of the entries: the
  // places p with segmentOf(p) = t, about total / width of them, the segment
  // found by a product in place of a division.
  const std::uint64_t scale = (std::uint64_t{1} << 32) * width / total;
  const auto segmentOf = [scale](std::uint64_t place) { return static_cast<std::size_t>((place * scale) >> 32); };
  // Segment s starts at the least place p with p * scale >= s * 2^32.
  std::vector<std::size_t> segmentStarts(width + 1, total);
  for (std::size_t s = 0; s < width; ++s) {
    const std::uint64_t least = ((std::uint64_t{s} << 32) + scale - 1) / scale;
    segmentStarts[s] = static_cast<std::size_t>(std::min<std::uint64_t>(least, total));
  }
  // counts(task, segment): the entries a task moved into that segment of the
  // target, by their digit of the next pass; the task of the segment's number
  // moves it on. next(task): where each bucket's next entry goes. All in one
  // huge page or two: four threads' counts are a megabyte, which in small
  // pages took some 300 page faults on the calling thread. Each array is a
  // cache line longer than its buckets: arrays a power of two apart share
  // the cache's sets, and the sums after each step read them side by side.
  const std::size_t stride = buckets + 16;
  const std::size_t countsSize = width * width * stride;
  const THugePages counters(static_cast<unsigned char*>(AllocateHugePages((countsSize + width * stride) * sizeof(std::uint32_t))));
  std::uint32_t* const counted = reinterpret_cast<std::uint32_t*>(counters.get());
  std::fill(counted, counted + countsSize, 0);
  const auto counts = [&](std::size_t task, std::size_t segment) { return counted + (task * width + segment) * stride; };
  const auto next = [&](std::size_t task) { return counted + countsSize + task * stride; };
  // In the first pass each task moves its own share, later the segments.
  std::vector<std::size_t> from(width);
  std::vector<std::size_t> to(width);
  for (std::size_t t = 0, start = 0; t < width; start += sizes[t++]) {
    from[t] = start;
    to[t] = start + sizes[t];
  }
  TKeyedEntries* source = &entries;
  TKeyedEntries* target = &scratch;

  // Step 0 makes the shares, step 1 + p is pass p.
  const auto task = [&](std::size_t step, std::size_t at) {
    if (step == 0) {
      std::uint64_t* into = entries.data() + from[at];
      std::uint32_t* const ofShare = counts(at, at);
      make(at, [&](std::uint64_t entry) {
        *into++ = entry;
        ++ofShare[digits.Digit(entry, 0)];
      });
      return;
    }
    const std::uint64_t pass = step - 1;
    const std::uint64_t* const in = source->data();
    std::uint64_t* const out = target->data();
    std::uint32_t* const places = next(at);
    const bool last = pass + 1 == digits.Passes;
    std::uint32_t* const ofTask = counts(at, 0);
    for (std::size_t k = from[at]; k < to[at]; ++k) {
      const std::uint64_t entry = in[k];
      const std::uint32_t place = places[digits.Digit(entry, pass)]++;
      out[place] = entry;
      if (!last) ++ofTask[segmentOf(place) * stride + digits.Digit(entry, pass + 1)];
    }
  };
  // After each step: the target becomes the source, and the counts say where
  // each task's entries go next: a bucket's entries in the order of the
  // segments they come from.
  const auto between = [&](std::size_t step) {
    if (step > 0) {
      std::swap(source, target);
      for (std::size_t t = 0; t < width; ++t) {
        from[t] = segmentStarts[t];
        to[t] = segmentStarts[t + 1];
      }
    }
    std::uint32_t start = 0;
    for (std::size_t b = 0; b < buckets; ++b) {
      for (std::size_t s = 0; s < width; ++s) {
        next(s)[b] = start;
        for (std::size_t t = 0; t < width; ++t) start += std::exchange(counts(t, s)[b], 0);
      }
    }
  };
  RunTaskSteps(1 + digits.Passes, width, task, between);
  if (source != &entries) entries.swap(scratch);
}

} // namespace kelmora
