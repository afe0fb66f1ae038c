// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/error_column.h"

#include <cmath>

#include "engine/float_rules.h"

namespace kelmora {
namespace {

std::string WithSign(float e, std::string_view decimalSeparator, bool negative) {
  std::string text = FixedDecimals(std::fabs(e), 2, decimalSeparator);
  text.push_back(negative ? '-' : ' ');
  return text;
}

} // namespace

float PercentError(long double result, float reference) {
  return Store((result - reference) / reference * 100);
}

std::string ErrorColumn(float e, std::string_view decimalSeparator) {
  return WithSign(e, decimalSeparator, e < 0);
}

std::string DividerErrorColumn(float err, std::string_view decimalSeparator) {
  return WithSign(err, decimalSeparator, !(err > 0));
}

} // namespace kelmora
