// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "engine/tightest_series.h"

#include <array>
#include <cmath>

#include "engine/find_preferred.h"

namespace kelmora {
namespace {

constexpr std::array<SeriesMask, 5> kTightestFirst{Series::E192, Series::E96, Series::E24, Series::E12, Series::E6};

} // namespace

SeriesMask TightestSeries(float value, SeriesMask mask) {
  if (!(value > 0) || !std::isfinite(value)) return 0;
  // A series value normalises to its own index: it lies within half a unit
  // of the last place of index × 10^m, far from the half-integers.
  const auto [index, exponent] = Normalise(value);
  if (SeriesValue(index, exponent) != value) return 0;
  const SeriesMask members = PrefEntry(index) & mask;
  for (const SeriesMask series : kTightestFirst) {
    if (members & series) return series;
  }
  return 0;
}

} // namespace kelmora
