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
// need so that one pass over the table serves them all.
class TFourPartSearch {
public:
  TFourPartSearch(const TSearchParts& parts, TSearchRun& run);

  // `queries` and `scratch` are working space, kept by the caller so that
  // the next search finds its memory already in place.
  void Search(const TPairTable& t, TKeyedEntries& queries, TKeyedEntries& scratch);

private:
  void PairsInSeries(const TPairTable& t);
  void PairsInParallel(const TPairTable& t);
  void PairWithTwoParts(const TPairTable& t, TKeyedEntries& queries, TKeyedEntries& scratch);

  const TSearchParts& parts_;
  const std::vector<double>& resistances_;
  const std::vector<double>& conductances_;
  TSearchRun& run_;
  double desired_;
};

} // namespace kelmora::network_search
