// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "engine/tightest_series.h"

#include <cmath>

#include "engine/find_preferred.h"

namespace kelmora {

SeriesMask SeriesHaving(float value) {
  if (!(value > 0) || !std::isfinite(value)) return 0;
  // A series value normalises to its own index: it lies within half a unit
  // of the last place of index × 10^m, far from the half-integers.
  const auto [index, exponent] = Normalise(value);
  if (SeriesValue(index, exponent) != value) return 0;
  return PrefEntry(index);
}

SeriesMask TightestSeries(float value, SeriesMask mask) {
  const TSeriesRow* tightest = FinestSeries(SeriesHaving(value) & mask);
  return tightest ? tightest->Bit : 0;
}

} // namespace kelmora
