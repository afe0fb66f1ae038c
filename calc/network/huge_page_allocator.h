// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kelmora {

// An allocator for the network search's tables of millions of entries: in
// 2 MiB pages where the system lends them. Each first touch of a 4 KiB page
// costs a page fault, and on virtual machines a fault costs some 15 µs, so
// that a table of 15 MB took 50 ms to fill before it held a value; in huge
// pages the same takes about 1 ms (bench/README.md).
template <class T> struct THugePageAllocator {
  using value_type = T;

  THugePageAllocator() = default;
  template <class U> THugePageAllocator(const THugePageAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    std::size_t bytes = count * sizeof(T);
    if (bytes < kHugePage) {
      return static_cast<T*>(::operator new(bytes));
    }
    bytes = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* memory = std::aligned_alloc(kHugePage, bytes);
    if (!memory) throw std::bad_alloc();
#if defined(__linux__)
    madvise(memory, bytes, MADV_HUGEPAGE); // a hint: without it the pages are small
#endif
    return static_cast<T*>(memory);
  }

  void deallocate(T* memory, std::size_t count) noexcept {
    if (count * sizeof(T) < (std::size_t{2} << 20)) {
      ::operator delete(memory);
    } else {
      std::free(memory);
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
