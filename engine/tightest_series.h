// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include "engine/pref_table.h"

namespace kelmora {

// Whether `value` is one of the values of a series of `mask`: a value that
// FindPreferred gives for the selection, index × 10^m rounded once to single
// at any power of ten. Only the value itself counts, not one a unit of the
// last place from it. False for 0, negative and infinite values.
//   IsSeriesValue(4700, Series::E3) -> true;  IsSeriesValue(4701, Series::All) -> false
//   IsSeriesValue(1050, Series::E48) -> true;  IsSeriesValue(1020, Series::E48) -> false
bool IsSeriesValue(float value, SeriesMask mask);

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
