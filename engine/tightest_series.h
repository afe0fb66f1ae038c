// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include "engine/pref_table.h"

namespace kelmora {

// The series that have `value` among their values, each value the exact
// index × 10^m rounded once to single at any power of ten, as FindPreferred
// gives it: only the value itself counts, not one a unit of the last place
// from it. 0 for none, and for 0, negative and infinite values.
//   SeriesHaving(4700) -> E3 | E6 | E12 | E24 | E192;  SeriesHaving(4701) -> 0
SeriesMask SeriesHaving(float value);

// The series that sets a part's marking and its tolerance, as real parts are
// made: of the selected series that have the value among their values, the
// tightest (the finest, SeriesTable's last). A typed text is first read as
// the value it shows (ParseShownValue). 0 when no selected series has the value,
// as for a stock part of its own (which then takes 1 % and the marking of
// values in no series).
//   TightestSeries(1000, Series::E6 | Series::E96) -> Series::E96
//   TightestSeries(1500, Series::E24 | Series::E96) -> Series::E96
//   TightestSeries(1100, Series::E6) -> 0;  TightestSeries(1e12f, Series::E6) -> Series::E6
SeriesMask TightestSeries(float value, SeriesMask mask);

} // namespace kelmora
