// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include "calc/network/search_parts.h"
#include "calc/network/search_run.h"

namespace kelmora {
class TPairTable;
}

namespace kelmora::network_search {

class TFourPartSpace; // fast/four_part_space.h

// The search for networks of four parts: the table of all two-part networks
// met with itself, X + Y and X | Y; and for each two parts c and d, the table
// entries X in (X + c) | d and (X | c) + d, looked for only where the table
// holds an entry next to the X that meets the desired value exactly. A large
// table's pairs of parts are shared among up to `threads` threads, with the
// same networks found.
void SearchFourParts(const TSearchParts& parts, const TPairTable& table, TFourPartSpace& space, int threads,
                     TSearchRun& run);

} // namespace kelmora::network_search
