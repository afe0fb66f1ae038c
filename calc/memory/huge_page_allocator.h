// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <cstddef>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <utility>

namespace kelmora {

// Memory of megabytes in 2 MiB pages, where the system lends them. Each first
// touch of a 4 KiB page costs a page fault, and on virtual machines a fault
// costs 10 to 20 µs, so that a table of 15 MB took 50 ms to fill before it
// held a value; in huge pages the same takes about 1 ms, and a 2 MiB page
// about 0.25 ms, the cost of some twenty small ones (bench/HISTORY.md).
inline constexpr std::size_t kHugePage = std::size_t{2} << 20;

// `bytes` rounded up to whole huge pages.
//   WholeHugePages(1) -> 2 MiB; WholeHugePages(2 MiB + 1) -> 4 MiB
inline std::size_t WholeHugePages(std::size_t bytes) {
  if (bytes > std::numeric_limits<std::size_t>::max() - kHugePage) throw std::bad_alloc();
  return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

// WholeHugePages(bytes) of memory on huge page bounds, advised to be in huge
// pages (a hint: without it, or without the system's huge pages, the pages
// are small and each is taken at its first touch). Released by FreeHugePages.
void* AllocateHugePages(std::size_t bytes);

inline void FreeHugePages(void* memory) noexcept { std::free(memory); }

struct TFreeHugePages {
  void operator()(void* memory) const noexcept { FreeHugePages(memory); }
};
// Memory from AllocateHugePages, owned.
using THugePages = std::unique_ptr<unsigned char[], TFreeHugePages>;

// An allocator for the network search's tables of millions of entries: from
// one huge page on in huge pages, anything smaller as operator new gives it.
template <class T> struct THugePageAllocator {
  using value_type = T;

  THugePageAllocator() = default;
  template <class U> THugePageAllocator(const THugePageAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    const std::size_t bytes = count * sizeof(T);
    if (bytes < kHugePage) return static_cast<T*>(::operator new(bytes));
    return static_cast<T*>(AllocateHugePages(bytes));
  }

  void deallocate(T* memory, std::size_t count) noexcept {
    if (count * sizeof(T) < kHugePage) {
      ::operator delete(memory);
    } else {
      FreeHugePages(memory);
    }
  }

  // Left as they come: every user writes each entry before reading it, and
  // zeroing a fresh table first would write its megabytes twice, on one
  // thread, before the threads that fill it start.
  template <class U> void construct(U* place) noexcept { ::new (static_cast<void*>(place)) U; }
  template <class U, class... Args> void construct(U* place, Args&&... args) {
    ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
  }

  template <class U> bool operator==(const THugePageAllocator<U>&) const noexcept { return true; }
};

} // namespace kelmora
