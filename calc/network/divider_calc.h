// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <functional>

#include "calc/calc_context.h"
#include "calc/divider.h"
#include "calc/network/network_search.h"

namespace kelmora {

// The Divider page's parts unless told otherwise: the two-part walk.
inline constexpr int DefaultDividerParts = 2;

// The Divider page with up to maxParts parts (2 to 4). With 2 it is
// CalcDivider, every pair of the selection within the listing limit. With 3
// or 4 it lists, for each part count from 2 to maxParts, the five best
// distinct dividers of that many parts of the search's parts (BestDividers),
// by part count and then as they rank: the error column, R1's and R2's
// network texts and RO.
//   "0.3" / "1", "5k" … "2k", E24 from 1R to 10M, maxParts 3
//     -> five lines of two parts, "0.00-\t9k1\t3k9\t2k73", …, then five of three,
//        "0.00-\t10k\t10k|7k5\t3k  ", …
void CalcDividerNetworks(const TCalcContext& calc, const TDividerTexts& texts, TNetworkSearch& search, int maxParts);

// The same with the search made only when it is needed: the two-part walk
// needs none, and a search of the parts costs its tables. Both front ends
// call this, so that which part counts walk and which search is decided here.
using TSearchWhenNeeded = std::function<TNetworkSearch&()>;
void CalcDividerNetworks(const TCalcContext& calc, const TDividerTexts& texts, const TSearchWhenNeeded& search,
                         int maxParts);

} // namespace kelmora
