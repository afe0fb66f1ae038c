// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <cstddef>
#include <string_view>

#include "calc/calc_context.h"
#include "calc/network/network_search.h"

namespace kelmora {

inline constexpr std::size_t NetworksPerPartCount = 5;

// Lists, for each part count from 1 to maxParts, the five best distinct
// networks of exactly that many parts of the search's parts set: the error
// column, a tab and the network text. The lines stand by part count, fewest
// first, then best first as the search ranks them, not in the text order of
// the other pages. The desired-value text is read and shared as on the
// Nearest, Series and Parallel pages ("Dummy" for 0).
//   "1k234", E24 from 1R to 10M, maxParts 1 -> "2.76-\t1k2", "5.35 \t1k3", "10.86-\t1k1",
//                                              "18.96-\t1k", "21.56 \t1k5"
void CalcNetwork(const TCalcContext& calc, std::string_view text, TNetworkSearch& search, int maxParts);

} // namespace kelmora
