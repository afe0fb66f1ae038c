// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <optional>
#include <string_view>

#include "calc/calc_context.h"

namespace kelmora {

// The texts of the Divider page: the ratio as numerator over denominator
// (locale decimal separator), and the output-resistance range in letter code.
struct TDividerTexts {
  std::string_view Ratio;
  std::string_view RatioDivisor;
  std::string_view RoMax;
  std::string_view RoMin;
};

// The ratio and the RO range read from the page's texts, as every divider
// run reads them: the ratio stored as a single, RoMax read before RoMin.
struct TDividerInput {
  float Ratio;
  float RoMax;
  float RoMin;
};

// Reads the texts; a ratio above 0.9999 adds the one line "Ratio must be < 1"
// and gives nothing. A ratio that is no number raises its conversion error,
// a divisor of 0 the division's.
//   "0.3" / "1", "5k", "2k" -> {0.3f, 5000, 2000}
std::optional<TDividerInput> ReadDividerInput(const TCalcContext& calc, const TDividerTexts& texts);

// Lists dividers R1 (upper) and R2 (lower) whose ratio R2 / (R1 + R2) meets
// ratio within ErrLimit and whose output resistance R1 ∥ R2 lies in
// [RoMin, RoMax]. A ratio above 0.9999 gives the one line "Ratio must be < 1".
//   "0.5" / "1", "10k" … "1k", E6 -> six lines "0.00-\t2k2 \t2k2 \t1k1 " … "0.00-\t15k \t15k \t7k5 "
void CalcDivider(const TCalcContext& calc, const TDividerTexts& texts);

} // namespace kelmora
