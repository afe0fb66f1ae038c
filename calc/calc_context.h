// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <optional>
#include <string>

#include "calc/part_values.h"
#include "calc/results_list.h"
#include "engine/pref_table.h"

namespace kelmora {

// What every calculation reads besides its input texts, and where it writes.
struct TCalcContext {
  TResultsList& Results;
  SeriesMask Mask;        // the selected series: at least one, or none beside a stock list
  float ErrLimit;         // percent, exclusive; PartsListingLimit of the parts
  std::string DecimalSeparator; // the locale's, for error columns and ratio texts
  // Beside the series: a stock list's values, sorted and distinct (none when
  // no stock list is in use), and a range that narrows both (none: all).
  const TPartsSet* Stock = nullptr;
  std::optional<TPartsRange> Range = std::nullopt;
  // Where the Nearest, Series, Parallel and Network runs keep the desired-value
  // text they read, exactly as typed: the window's, which its pages share.
  // None: not kept (the command line).
  std::string* LastValueText = nullptr;
};

// The parts that the calculation draws from.
inline TPartsChoice PartsChoiceOf(const TCalcContext& calc) { return {calc.Mask, calc.Stock, calc.Range}; }

} // namespace kelmora
