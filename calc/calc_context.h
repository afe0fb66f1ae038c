// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <string>

#include "calc/results_list.h"
#include "engine/pref_table.h"

namespace kelmora {

// What every calculation reads besides its input texts, and where it writes.
struct TCalcContext {
  TResultsList& Results;
  SeriesMask Mask;        // at least one series
  float ErrLimit;         // percent, exclusive; ListingLimit of Mask
  std::string DecimalSeparator; // the locale's, for error columns and ratio texts
};

} // namespace kelmora
