// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The plain definition that the divider search is checked against: every
// divider of a small parts set whose legs are networks of one or two parts,
// and the best of them by ranking all.

#include <cstddef>
#include <vector>

#include "calc/network/divider_search.h"
#include "tests/support/network_reference.h"

namespace kelmora::testing {

// The `count` best dividers of exactly `parts` parts (2 to 4) over the
// catalogue's networks of one and two parts, by ranking every one of them.
std::vector<TRankedDivider> ReferenceBestDividers(const TNetworkCatalogue& catalogue, const TDividerQuery& query,
                                                  int parts, std::size_t count);

// The same for a form: every pair of legs ranked by |e| of the form's
// quantity, its line written whole from its definition.
std::vector<TRankedDivider> ReferenceBestLegs(const TNetworkCatalogue& catalogue, const TLegFormQuery& query,
                                              int parts, std::size_t count);

// The same two, for sets too dense to rank every pair: for each R1 the R2
// are walked outward from its ideal partner, formed at extended precision,
// each way up to the first whose |e| exceeds the last of the best so far;
// |e| grows with the distance from the ideal on either side, so nothing
// beyond could enter. Plain where the search is fast: no windows, no keys,
// no threads, every value and bound at extended precision.
std::vector<TRankedDivider> NearIdealBestDividers(const TNetworkCatalogue& catalogue, const TDividerQuery& query,
                                                  int parts, std::size_t count);
std::vector<TRankedDivider> NearIdealBestLegs(const TNetworkCatalogue& catalogue, const TLegFormQuery& query,
                                              int parts, std::size_t count);

} // namespace kelmora::testing
