// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <string_view>
#include <vector>

#include "engine/errors.h"
#include "engine/pref_table.h"

namespace kelmora {

// The resistors a network may be built from: distinct positive singles in
// ascending order. A network may use each of them any number of times.
using TPartsSet = std::vector<float>;

inline constexpr float DefaultPartsMin = 1.0f;
inline constexpr float DefaultPartsMax = 1e7f;

// Every value of the selection from min to max inclusive, each exactly the
// value FindPreferred gives. An empty result raises "No parts between MIN and MAX".
//   PartsFromSelection(Series::E6, 1, 1e7)   -> 43 parts, 1R … 10M
//   PartsFromSelection(Series::E192, 1, 1e7) -> 1,345 parts
TPartsSet PartsFromSelection(SeriesMask mask, float min, float max);

// The same parts, none where the selection has no value from min to max.
TPartsSet SelectionWithin(SeriesMask mask, float min, float max);

// The error of a range without parts: "No parts between 1k1 and 1k4".
TKelmoraError NoPartsBetween(float min, float max);

// The parts from min to max inclusive; none raises "No parts between MIN and MAX".
TPartsSet PartsWithin(const TPartsSet& parts, float min, float max);

} // namespace kelmora
