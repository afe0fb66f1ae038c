// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include "calc/network/search_parts.h"
#include "calc/network/search_run.h"

namespace kelmora::network_search {

// The searches for networks of one, two and three parts, each offering to
// the run what lies in its window:
//   1 part   the parts in the window around the desired value d
//   2 parts  a + b, a | b: one walk over the pairs, two indices moving apart
//   3 parts  for each part c, the pairs that complete it: a+b+c, a|b|c,
//            (a|b)+c, (a+b)|c
void SearchOnePart(const TSearchParts& parts, TSearchRun& run);
void SearchTwoParts(const TSearchParts& parts, TSearchRun& run);
void SearchThreeParts(const TSearchParts& parts, TSearchRun& run);

} // namespace kelmora::network_search
