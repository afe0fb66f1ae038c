// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// A plan's candidates: for one need of a plan file, every line of its page
// (Network for a value, Divider, Feedback, Gain, Ratio) that meets it within
// its limit, from that page's own search, with what the plan weighs of it.
//
//   TPlanNeed (plan_file.h) --LinesWithin--> the search of its page, asked for
//       more lines until one lies beyond the limit --> TNeedLines

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "calc/line_parts.h"
#include "calc/network/network_search.h"
#include "calc/plan/plan_file.h"
#include "calc/worst_case.h"

namespace kelmora {

// One line that meets a need.
struct TNeedLine {
  long double Error;     // |e| of its quantity, relative, as its page ranks it
  long double Percent;   // e in percent, signed, at extended precision
  int Parts;             // resistors in the line
  std::vector<float> Values; // its distinct part values, ascending
  std::string Columns;   // the line as its page writes it after the error column
  TLineParts LineParts;  // for the worst case and the bands
};

// The lines of one need, best first as its page ranks them, part count by
// part count (the fewest first). `Cut`: a part count had more lines within
// the limit than the most taken, and only its best are here. `BestPercent`:
// |e| in percent of the best line of any count, within the limit or not
// (none: no line at all).
struct TNeedLines {
  std::vector<TNeedLine> Lines;
  bool Cut = false;
  std::optional<long double> BestPercent;
};

// The most lines taken of one part count of one need.
inline constexpr std::size_t MostNeedLines = 1024;

// Every line of the need's page with |e| ≤ Within (percent, at extended
// precision), of 1 (a value) or 2 (the other kinds) to need.Parts parts,
// RO within need.Ro (none: any), and, with need.Worst, both ends of its worst
// case (`tolerances`) within Worst. The search's parts are the plan's.
//   R3 value 1000 20%, E12 -> "1k" (0 %), "820R" (18 %), "1k2" (20 %, the limit itself)
TNeedLines LinesWithin(const TPlanNeed& need, TNetworkSearch& search, const TTolerances& tolerances,
                       std::size_t mostLines = MostNeedLines);

} // namespace kelmora
