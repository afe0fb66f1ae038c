// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <cstddef>

namespace kelmora {

// A network search takes networks of 1 to MaxNetworkParts parts; a page
// without its own choice lists them up to DefaultMaxParts.
inline constexpr int MaxNetworkParts = 4;
inline constexpr int DefaultMaxParts = 3;

// The largest parts sets searched for three and for four parts: beyond them
// a search would take seconds, or its tables too much memory (2,000 parts make
// a table of 4 M two-part networks).
inline constexpr std::size_t MaxPartsForThree = 10000;
inline constexpr std::size_t MaxPartsForFour = 2000;

} // namespace kelmora
