// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <string_view>
#include <vector>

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

// Reads a stock list: one letter-code value per line, text after "#" and
// blank lines ignored, duplicates merged. A line that gives 0, holds no digit
// or lies beyond the letter code raises "NAME:LINE: not a resistor value:
// 'TEXT'"; one whose value its letter code does not show exactly (4k705,
// shown as 4k7) "NAME:LINE: more digits than a letter code shows: 'TEXT'";
// a list without values raises "NAME: no resistor values".
//   PartsFromStock("4k7\n1k # spare\n\n4k7\n", "parts.txt") -> {1000, 4700}
TPartsSet PartsFromStock(std::string_view contents, std::string_view name);

// The parts from min to max inclusive; none raises "No parts between MIN and MAX".
TPartsSet PartsWithin(const TPartsSet& parts, float min, float max);

} // namespace kelmora
