// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include "engine/pref_table.h"

namespace kelmora {

// The preferred values around a value: the one next below, the nearest one,
// and the one next above, each the exact index × 10^m rounded once to single.
struct PrefTriple {
  float Lower;
  float Nearest;
  float Upper;
};

// value ≈ Index × 10^Exponent with Index in 100..1000, as the search's own
// definition gives it: t := value, divided by 10 while above 1000, then
// multiplied by 10 while below 100, rounded to single at every step, and Index
// the nearest integer to t, halves to even.
//   Normalise(1230)  -> {123, 1}
//   Normalise(99.95) -> {1000, -1}   (t = 999.5 after one step, rounded up)
struct TMantissa {
  int Index;
  int Exponent;
};
TMantissa Normalise(float value); // value positive and finite
// The definition Normalise stands in for, one rounded step at a time.
TMantissa NormaliseStepwise(float value);

// The series value of a table index at a power of ten: index × 10^exponent,
// the exact product rounded once to single, for exponents -48 to 48.
//   SeriesValue(470, 1) -> 4700;  SeriesValue(470, -3) -> 0.47f, the single nearest to 0.47
float SeriesValue(int index, int exponent);

// Searches the selection `mask` around `value` (0 or more, finite).
//   FindPreferred(1230, Series::E12)  -> {1200, 1200, 1500}
//   FindPreferred(100, Series::E6)    -> {68, 100, 150}   (across the decade)
//   FindPreferred(125, Series::E6)    -> {100, 100, 150}  (equal distances: Lower)
//   FindPreferred(0, any)             -> {0, 0, 0}
// A negative value, or a neighbour beyond the single range, raises
// "Floating point overflow"; an empty selection raises "Range check error".
PrefTriple FindPreferred(float value, SeriesMask mask);

} // namespace kelmora
