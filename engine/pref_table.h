// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <array>
#include <cstdint>

namespace kelmora {

// A set of preferred-number series, one bit each; 0 is the empty selection.
using SeriesMask = std::uint8_t;

namespace Series {
inline constexpr SeriesMask E6 = 1;
inline constexpr SeriesMask E12 = 2;
inline constexpr SeriesMask E24 = 4;
inline constexpr SeriesMask E96 = 8;
inline constexpr SeriesMask E192 = 16;
inline constexpr SeriesMask All = 31;
} // namespace Series

// Membership of the three-digit mantissas 100..1000: entry i holds the series
// that have i × 10^m among their values. Built from the published IEC 60063
// lists, which differ from the rounded geometric formula in E24 (270 … 470 and
// 820) and in E192 (920). Index 1000 is the next decade's 100, so the first and
// last entries carry every series and every search stops inside the table.
inline constexpr int PrefTableFirst = 100;
inline constexpr int PrefTableLast = 1000;
extern const std::array<SeriesMask, PrefTableLast - PrefTableFirst + 1> PrefTable;

// The entry for a mantissa index; an index outside 100..1000 raises
// "Range check error".
SeriesMask PrefEntry(int index);

// The listing limit in percent of a selection: that of its finest series
// (E6, E12 9.99; E24 8.0; E96, E192 2.0). The empty selection keeps `previous`.
//   ListingLimit(Series::E6 | Series::E24, 9.99f) -> 8.0f;  ListingLimit(0, 2.0f) -> 2.0f
float ListingLimit(SeriesMask mask, float previous);

} // namespace kelmora
