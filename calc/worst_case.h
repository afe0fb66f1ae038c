// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "calc/line_parts.h"
#include "calc/tolerance.h"
#include "engine/pref_table.h"

namespace kelmora {

// Where each part's tolerance comes from: one tolerance for every part, or
// else the tightest selected series that contains the part (TightestSeries);
// a part in none of them (a stock part) takes 1 %.
struct TTolerances {
  SeriesMask Mask = 0;
  std::optional<TTolerance> Uniform;
};

// The tolerance of one part.
//   PartTolerance(1000, {Series::E6 | Series::E96}) -> 1 %;  PartTolerance(1100, {Series::E6}) -> 1 %
//   PartTolerance(1500, {Series::E24 | Series::E96}) -> 1 %
const TTolerance& PartTolerance(float part, const TTolerances& tolerances);

// A line with every part at an end of its tolerance. A network is lowest with
// every part low and highest with every part high; a divider's ratio
// R2 / (R1 + R2) is lowest with R1 high and R2 low, and highest the other way.
// A form's quantity is lowest with VREF low, R2 high and R1 at whichever end
// lowers it (low, unless a negative pin current turns its direction), and
// highest the other way. The errors are against the line's reference, formed
// as the line's own error column forms them (a divider's through its stored
// ratio, a form's at extended precision).
struct TWorstCase {
  long double Low;   // the network's value, the divider's ratio, or the form's quantity
  long double High;
  long double LowError; // percent
  long double HighError;
  TTolerance LeastTolerance; // over the line's parts
  TTolerance MostTolerance;
};

// A network's value with every part at its low and at its high end.
//   1k+1k at 5 % -> {1900, 2100}
std::pair<long double, long double> NetworkEnds(const TNetwork& network, const TTolerances& tolerances);

// Nothing for a line without parts.
//   1k+1k at 5 %   -> 1900 … 2100
//   10k / 10k at 1 % against 0.5 -> 0.495 … 0.505, -1 % … 1 %
std::optional<TWorstCase> WorstCase(const TLineParts& parts, const TTolerances& tolerances);

// The two error columns, low then high, each written like the line's own.
//   "5.00-\t5.00 "
std::string WorstCaseColumns(const TLineParts& parts, const TWorstCase& worst, std::string_view decimalSeparator);

// The worst case as one sentence for the window's tooltip, "" for a line without parts.
//   "With 5 % parts: 1k17 … 1k29 (4.77- … 5.26)"
//   "With 1 % parts: ratio 0.495 … 0.505 (1.00- … 1.00)"
//   "With 1 % parts and a 1 % reference: Vout 3.218 … 3.384 (2.49- … 2.55)"  (100k over 22k+10k, 0.8 V to 3.3 V)
std::string WorstCaseText(const TLineParts& parts, const TTolerances& tolerances, std::string_view decimalSeparator);

} // namespace kelmora
