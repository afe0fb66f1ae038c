// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "engine/tightest_series.h"

#include <cmath>
#include <limits>

#include "engine/find_preferred.h"

namespace kelmora {

bool IsSeriesValue(float value, SeriesMask mask) {
  if (!(value > 0) || !std::isfinite(value) || (mask & Series::All) == 0) return false;
  // Below the normal range several indices round to one single: the value is
  // a series value when the search's nearest member is the value itself.
  if (value < std::numeric_limits<float>::min()) return FindPreferred(value, mask).Nearest == value;
  // A normal series value normalises to its own index: it lies within half a
  // unit of the last place of index × 10^m, far from the half-integers.
  const auto [index, exponent] = Normalise(value);
  return SeriesValue(index, exponent) == value && (PrefEntry(index) & mask) != 0;
}

SeriesMask TightestSeries(float value, SeriesMask mask) {
  for (auto series = SeriesTable.rbegin(); series != SeriesTable.rend(); ++series) {
    if ((series->Bit & mask) && IsSeriesValue(value, series->Bit)) return series->Bit;
  }
  return 0;
}

} // namespace kelmora
