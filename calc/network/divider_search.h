// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "calc/leg_form.h"
#include "calc/network/divider_ranking.h"
#include "calc/network/network_search.h"
#include "calc/network/fast/run_tasks.h"

namespace kelmora {

// What a divider is sought for: the wanted ratio (above 0, below 1) and the
// range of its output resistance, both ends included.
struct TDividerQuery {
  float Ratio;
  float RoMin;
  float RoMax;
  std::string DecimalSeparator; // for the lines' error columns
};

// What a feedback, gain or ratio search is for: the form, and the range of
// RO, both ends included.
struct TLegFormQuery {
  TLegForm Form;
  float RoMin;
  float RoMax;
  std::string DecimalSeparator; // for the lines' error and achieved columns
};

// How a search over many R1 is shared out: windows of R1 of at least twice
// `R1PerTask` candidates are cut into up to `Threads` parts, each searched on
// its own thread and the bests merged. The dividers found are the same.
struct TDividerTasks {
  std::size_t R1PerTask = std::size_t{1} << 18;
  int Threads = AvailableThreads();
};

// The `count` best distinct dividers of exactly `partCount` parts (2 to 4) of
// the search's parts, best first (ranking.h): R1 and R2 each one part
// or a series or parallel pair, so 2 parts are 1 + 1, 3 parts 1 + 2 and
// 2 + 1, 4 parts 2 + 2, and R1 ∥ R2 within [RoMin, RoMax]. Exact: the lines a
// walk over every such divider ranks first. Three and four parts share the
// search's table of two-part networks, so sets beyond MaxPartsForFour raise
// "Too many parts for dividers of N: COUNT (at most LIMIT)".
//   E24 from 1R to 10M, 0.3, RO 2k … 5k, 3 parts -> "0.00-\t10k\t10k|7k5\t3k  ", "0.00-\t16k\t16k|12k\t4k8 ", …
//   {1k}, 0.5, RO 250R … 1k, 4 parts             -> "0.00-\t1k+1k\t1k+1k\t1k  ", "0.00-\t1k|1k\t1k|1k\t250R", …
// Raises "Too many parts for dividers of N: COUNT (at most LIMIT)" where
// dividers of `partCount` parts cannot be searched among `parts`.
void CheckDividerParts(const TPartsSet& parts, int partCount);

// `within`: only dividers whose |e| (relative) is at most it, so that a
// search for every divider within a limit prunes at the limit from the start.
std::vector<TRankedDivider> BestDividers(TNetworkSearch& search, const TDividerQuery& query, int partCount,
                                         std::size_t count = 5, const TDividerTasks& tasks = {},
                                         long double within = std::numeric_limits<long double>::infinity());

// The same search for a form: the `count` best distinct pairs of legs of
// exactly `partCount` parts by |e| of the form's quantity (TLegForm::Error),
// then fewer distinct values, then the line. A line is the fine error
// column, R1's and R2's texts, RO in letter code and the quantity achieved
// with four significant digits. The form is taken as it is (ReadLegForm
// checks what a page may ask).
//   Gain 11, {1k, 10k, 100k}, RO 0 … 1M, 2 parts -> "0.00-\t100k\t10k\t9k09\t11.00", "0.00-\t10k\t1k\t909R\t11.00", …
std::vector<TRankedDivider> BestLegs(TNetworkSearch& search, const TLegFormQuery& query, int partCount,
                                     std::size_t count = 5, const TDividerTasks& tasks = {},
                                     long double within = std::numeric_limits<long double>::infinity());

} // namespace kelmora
