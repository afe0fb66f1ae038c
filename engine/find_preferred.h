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

// Searches the selection `mask` around `value` (0 or more, finite).
//   FindPreferred(1230, Series::E12)  -> {1200, 1200, 1500}
//   FindPreferred(100, Series::E6)    -> {68, 100, 150}   (across the decade)
//   FindPreferred(125, Series::E6)    -> {100, 100, 150}  (equal distances: Lower)
//   FindPreferred(0, any)             -> {0, 0, 0}
// A negative value, or a neighbour beyond the single range, raises
// "Floating point overflow"; an empty selection raises "Range check error".
PrefTriple FindPreferred(float value, SeriesMask mask);

} // namespace kelmora
