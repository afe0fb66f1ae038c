// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <string>
#include <string_view>

#include "calc/error_column.h"
#include "calc/network/ranking.h"
#include "engine/float_rules.h"
#include "engine/network.h"
#include "engine/parallel.h"
#include "engine/value_text.h"

namespace kelmora {

// A divider's ratio R2 / (R1 + R2) and its output resistance R1 ∥ R2, at
// extended precision, from the legs' values.
//   DividerRatio(3k, 1k) -> 0.25;  DividerOutput(3k, 1k) -> 750
inline long double DividerRatio(long double r1, long double r2) { return r2 / (r1 + r2); }
inline long double DividerOutput(long double r1, long double r2) { return ParallelPair(r1, r2); }

// The divider's line: its fine error column (the ratio stored, as the
// two-part walk stores it), the two legs' texts and RO in letter code. It is
// written in two steps, so that a search can compare a line's start with
// another line before it writes the rest.
//   ratio 1000 / 3350 against 0.3, 4k7|4k7 over 1k, RO 701.49 -> "0.498-\t4k7|4k7\t1k\t701R"
inline std::string DividerLineStart(long double ratio, float wanted, std::string_view r1Text,
                                    std::string_view decimalSeparator) {
  std::string line = FineErrorColumn(PercentError(Store(ratio), wanted), TZeroSign::Minus, decimalSeparator);
  line.append("\t").append(r1Text).append("\t");
  return line;
}
inline void FinishDividerLine(std::string& start, std::string_view r2Text, long double output) {
  start.append(r2Text).append("\t").append(FormatValue(Store(output)));
}

// A divider of networks offered for a wanted ratio r, with what ranks it
// (ranking.h): |e| of its ratio, the distinct part values of both legs, its line.
struct TRankedDivider {
  long double Error;
  int Distinct;
  std::string Line;
  TNetwork R1; // canonical, of the parts' own values
  TNetwork R2;
};

//   {0.01, 2, "a"} before {0.01, 2, "b"} before {0.01, 3, "a"} before {0.02, 1, "a"}
inline bool DividerRanksBefore(const TRankedDivider& a, const TRankedDivider& b) {
  return RanksBefore(a.Error, a.Distinct, a.Line, b.Error, b.Distinct, b.Line);
}

} // namespace kelmora
