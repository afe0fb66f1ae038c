// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/error_column.h"

#include <algorithm>
#include <cmath>

#include "calc/rounded_decimal.h"
#include "engine/float_rules.h"
#include "engine/relative_error.h"

namespace kelmora {
namespace {

// |e| to three significant digits and at most two decimals, with two decimals,
// appended to text. Below 1000 that is FixedDecimals with fewer decimals,
// padded; from 1000 on the digits of the whole part are rounded at the fourth,
// which alone decides half away from zero (the fraction can only add to a
// remainder already at or above the half).
void AppendThreeSignificantDigits(std::string& text, float magnitude, std::string_view decimalSeparator) {
  if (magnitude < 1000) {
    const int decimals = magnitude < 10 ? 2 : magnitude < 100 ? 1 : 0;
    AppendFixedDecimals(text, magnitude, decimals, decimalSeparator);
    if (decimals == 0) text.append(decimalSeparator);
    text.append(static_cast<std::size_t>(2 - decimals), '0');
    return;
  }
  std::string whole = FixedDecimals(std::floor(magnitude), 0, ".");
  const bool up = whole[3] >= '5';
  std::fill(whole.begin() + 3, whole.end(), '0');
  for (std::size_t i = 3; up && i-- > 0;) {
    if (whole[i] != '9') {
      ++whole[i];
      break;
    }
    whole[i] = '0';
    if (i == 0) whole.insert(whole.begin(), '1');
  }
  text.append(whole).append(decimalSeparator).append("00");
}

} // namespace

float PercentError(long double result, float reference) { return Store(RelativeError(result, reference) * 100); }

std::string ErrorColumn(float e, std::string_view decimalSeparator) {
  std::string text = FixedDecimals(std::fabs(e), 2, decimalSeparator);
  text.push_back(e < 0 ? '-' : ' ');
  return text;
}

std::string DividerErrorColumn(float err, std::string_view decimalSeparator) {
  std::string text;
  AppendDividerErrorColumn(text, err, decimalSeparator);
  return text;
}

void AppendDividerErrorColumn(std::string& text, float err, std::string_view decimalSeparator) {
  AppendThreeSignificantDigits(text, std::fabs(err), decimalSeparator);
  text.push_back(err > 0 ? ' ' : '-');
}

std::string FineErrorColumn(long double percent, TZeroSign zero, std::string_view decimalSeparator) {
  std::string text;
  AppendFineErrorColumn(text, percent, zero, decimalSeparator);
  return text;
}

void AppendFineErrorColumn(std::string& text, long double percent, TZeroSign zero, std::string_view decimalSeparator) {
  const long double magnitude = std::fabs(percent);
  if (magnitude == 0) {
    text.append("0").append(decimalSeparator).append("00");
  } else if (magnitude >= 1) {
    AppendRoundedDecimal(text, RoundedDecimal(magnitude, -2), decimalSeparator);
  } else {
    // A carry to 1 ends at two decimals: "1.00".
    AppendRoundedDecimal(text, RoundedSignificant(magnitude, 3, -6), decimalSeparator);
  }
  const bool minus = zero == TZeroSign::Space ? percent < 0 : !(percent > 0);
  text.push_back(minus ? '-' : ' ');
}

} // namespace kelmora
