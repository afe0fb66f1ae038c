// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <vector>

#include "calc/network/key_sort.h"
#include "calc/network/pair_table.h"
#include "calc/network/search_parts.h"
#include "calc/network/search_run.h"

namespace kelmora::network_search {

// The search for networks of four parts: the table of all two-part networks
// met with itself, X + Y and X | Y; and for each two parts c and d, the table
// entries X in (X + c) | d and (X | c) + d, those pairs sorted by the X they
// need so that one pass over the table serves them all. `queries` and
// `scratch` are working space, kept by the caller so that the next search
// finds its memory already in place.
void SearchFourParts(const TSearchParts& parts, const TPairTable& table, TKeyedEntries& queries,
                     TKeyedEntries& scratch, TSearchRun& run);

} // namespace kelmora::network_search
