// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/leg_form.h"

#include <cmath>
#include <limits>

#include "calc/rounded_decimal.h"

namespace kelmora {

// Supplies the texts for a leg form: fixed names and headings chosen by kind, and the achieved
// value rounded to four significant digits.
std::string_view LegFormName(TLegFormKind kind) {
  switch (kind) {
  case TLegFormKind::Feedback: return "Feedback";
  case TLegFormKind::Gain: return "Gain";
  case TLegFormKind::Ratio: break;
  }
  return "Ratio";
}

std::string_view AchievedHeading(TLegFormKind kind) {
  switch (kind) {
  case TLegFormKind::Feedback: return "Vout";
  case TLegFormKind::Gain: return "Gain";
  case TLegFormKind::Ratio: break;
  }
  return "R1/R2";
}

std::string AchievedText(long double value, std::string_view decimalSeparator) {
  std::string text;
  // Zero has no leading digit to count four from, so its text is fixed.
  if (value == 0) return text.append("0").append(decimalSeparator).append("000");
  if (value < 0) text.push_back('-');
  // The lowest int puts no floor on the decimals, so 0.000012 still shows four digits,
  // "0.00001200".
  AppendRoundedDecimal(text, RoundedSignificant(std::fabs(value), 4, std::numeric_limits<int>::min()), decimalSeparator);
  return text;
}

} // namespace kelmora
