// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/memory/huge_page_allocator.h"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kelmora {

// Takes whole huge pages from the C heap, so std::free can release them.
void* AllocateHugePages(std::size_t bytes) {
  // Rounded first, since aligned_alloc wants a size that is a multiple of the alignment.
  bytes = WholeHugePages(bytes);
  void* memory = std::aligned_alloc(kHugePage, bytes);
  if (!memory) throw std::bad_alloc();
#if defined(__linux__)
  madvise(memory, bytes, MADV_HUGEPAGE);
#endif
  return memory;
}

} // namespace kelmora
