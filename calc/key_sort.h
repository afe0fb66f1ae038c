// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <cstdint>
#include <vector>

#include "calc/huge_page_allocator.h"

namespace kelmora {

// Entries of a single's bits above and 32 bits of payload below.
using TKeyedEntries = std::vector<std::uint64_t, THugePageAllocator<std::uint64_t>>;

// Sorts entries by their upper 32 bits, the bits of a positive single (which
// sort as the values do); the lower 32 bits ride along in no particular order.
// A radix sort: two or three passes over the entries, where a comparison
// sort of the millions of entries a network search meets would take several
// times as long.
// `scratch` is working space, kept by the caller for the next sort.
void SortByKey(TKeyedEntries& entries, TKeyedEntries& scratch);

} // namespace kelmora
