// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <optional>
#include <string_view>

#include "calc/calc_context.h"
#include "calc/leg_form.h"
#include "calc/network/divider_calc.h"
#include "calc/tolerance.h"

namespace kelmora {

// The texts of a feedback, gain or ratio run. The numbers are read as the
// Divider page reads its ratio texts (the locale's separator), the RO bounds
// in letter code, the pin current as a number or in letter code ("50n",
// "-1u"); an empty pin current is 0.
struct TLegFormTexts {
  TLegFormKind Kind = TLegFormKind::Ratio;
  std::string_view Target;  // VOUT, G or K
  std::string_view RoMax;
  std::string_view RoMin;
  std::string_view Vref = {};       // feedback only
  std::string_view PinCurrent = {}; // feedback only
  // The reference's tolerance, for the lines' worst case; none is 0 %.
  std::optional<TTolerance> VrefTolerance = std::nullopt;
};

// The form the texts ask for. Raises a message that names the input for
// VOUT ≤ VREF, VREF ≤ 0, G ≤ 1, K ≤ 0, and the number error for a text that
// is no number.
//   Feedback "0.8", "3.3" -> {Feedback, 3.3, 0.8, 0};  Gain "1" -> "Gain must be above 1: '1'"
TLegForm ReadLegForm(const TLegFormTexts& texts, std::string_view decimalSeparator);

// For each part count from 2 to maxParts (2 to 4), the five best distinct
// pairs of legs of that many parts of the parts set, each leg one part or a
// series or parallel pair, whose RO = R1 ∥ R2 lies in [RoMin, RoMax], by |e|
// of the form's error, then fewer distinct values, then the text. A line is
// the fine error column, R1's and R2's network texts, RO in letter code and
// the achieved quantity with four significant digits.
//   Gain "11", RO "1M" … "0", E24 from 1R to 10M, 2 parts -> "0.00-\t1k\t100R\t90R9 \t11.00", …
void CalcLegForm(const TCalcContext& calc, const TLegFormTexts& texts, const TSearchWhenNeeded& search, int maxParts);

} // namespace kelmora
