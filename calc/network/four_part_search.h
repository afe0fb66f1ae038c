// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <optional>

#include "calc/network/key_sort.h"
#include "calc/network/pair_table.h"
#include "calc/network/parts_set.h"
#include "calc/network/search_parts.h"
#include "calc/network/search_run.h"
#include "calc/network/small_network.h"

namespace kelmora::network_search {

// What the four-part search keeps between searches, so that the next finds
// its memory already in place: working space, and the texts of the parts for
// the second thread.
class TFourPartSpace {
public:
  explicit TFourPartSpace(const TPartsSet& parts) : parts_(parts) {}

  TKeyedEntries Queries;
  TKeyedEntries Scratch;
  // Made when a second thread first needs it.
  TSmallNetworkWriter& SecondWriter() {
    if (!secondWriter_) secondWriter_.emplace(parts_);
    return *secondWriter_;
  }

private:
  const TPartsSet& parts_;
  std::optional<TSmallNetworkWriter> secondWriter_;
};

// The search for networks of four parts: the table of all two-part networks
// met with itself, X + Y and X | Y; and for each two parts c and d, the table
// entries X in (X + c) | d and (X | c) + d, those pairs sorted by the X they
// need so that one pass over the table serves them all. Where `twoThreads`
// allows, a large table is searched on two threads, with the same networks
// found.
void SearchFourParts(const TSearchParts& parts, const TPairTable& table, TFourPartSpace& space, bool twoThreads,
                     TSearchRun& run);

} // namespace kelmora::network_search
