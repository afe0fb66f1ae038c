// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The pages over a stock list the plain way: every part written out in one
// sorted list, the triple of a value found by searching that list, and each
// walk going from one entry of it to the next. The tests compare the real
// pages, which step through the series with FindPreferred and through the
// stock list by its own search, with this.

#include <optional>
#include <string>
#include <vector>

#include "calc/divider.h"
#include "calc/part_values.h"
#include "engine/pref_table.h"

namespace kelmora::checks {

// Every value of the selected series, index × 10^m rounded once to single at
// every power of ten where that is a positive finite single, and every value of
// the stock list; those within the range when one is given. Sorted, each once.
std::vector<float> AllParts(SeriesMask mask, const std::vector<float>& stock, const std::optional<TPartsRange>& range);

// The triple by its definition: Lower the largest part below the value, Upper
// the smallest above, Nearest the value when it is a part, else the nearer of
// the two (equal distances: Lower), else the one there is.
TPartTriple ReferenceAround(const std::vector<float>& parts, float value);

// The lines of each page, sorted as strings, for the listing limit `limit`.
std::vector<std::string> ReferenceNearest(const std::vector<float>& parts, float d);
std::vector<std::string> ReferenceSeries(const std::vector<float>& parts, float d, float limit);
std::vector<std::string> ReferenceParallel(const std::vector<float>& parts, float d, float limit);
std::vector<std::string> ReferenceDivider(const std::vector<float>& parts, const TDividerTexts& texts, float limit);

} // namespace kelmora::checks
