// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <array>
#include <cstddef>

#include "engine/series_table.h"

namespace kelmora {

// Membership of the three-digit mantissas 100..1000: entry i holds the series
// that have i × 10^m among their values (SeriesTable's lists). Index 1000 is
// the next decade's 100, so the first and last entries carry every series and
// every search stops inside the table.
inline constexpr int PrefTableFirst = 100;
inline constexpr int PrefTableLast = 1000;

namespace pref_lists {

constexpr auto BuildPrefTable() {
  std::array<SeriesMask, PrefTableLast - PrefTableFirst + 1> table{};
  auto mark = [&table](int index, SeriesMask series) {
    table[static_cast<std::size_t>(index - PrefTableFirst)] |= series;
  };
  for (const TSeriesRow& series : SeriesTable) {
    for (const int value : series.Values) mark(value, series.Bit);
  }
  mark(PrefTableLast, Series::All);
  return table;
}

} // namespace pref_lists

// A constant expression, so that tables derived from it are built by the compiler.
inline constexpr std::array<SeriesMask, PrefTableLast - PrefTableFirst + 1> PrefTable = pref_lists::BuildPrefTable();

// The entry for a mantissa index; an index outside 100..1000 raises
// "Range check error".
SeriesMask PrefEntry(int index);

// The listing limit in percent of a selection: that of its finest series
// (E3, E6, E12 9.99; E24 8.0; E48 4.0; E96, E192 2.0). The empty selection
// keeps `previous`.
//   ListingLimit(Series::E6 | Series::E24, 9.99f) -> 8.0f;  ListingLimit(0, 2.0f) -> 2.0f
float ListingLimit(SeriesMask mask, float previous);

// The listing limit before any selection change: that of E6, the start selection.
inline constexpr float StartErrLimit = 9.99f;

} // namespace kelmora
