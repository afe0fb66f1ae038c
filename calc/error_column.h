// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <string>
#include <string_view>

namespace kelmora {

// ((result − reference) / reference) × 100 at extended precision, rounded once
// to single. The sign, the limit test and the text all use this single.
float PercentError(long double result, float reference);

// The error column: |e| with two decimals, then "-" when e < 0 and a space
// otherwise (also for 0).
//   ErrorColumn(-2.439f, ".") -> "2.44-";  ErrorColumn(0, ",") -> "0,00 "
std::string ErrorColumn(float e, std::string_view decimalSeparator);

// The divider's error column: |err| kept to three significant digits and at
// most two decimals, half away from zero on the exact value, written with two
// decimals; then a space only when err > 0, so 0 shows "-". The page lists
// errors below 10 only, where this is two decimals; its worst case reaches
// further.
//   DividerErrorColumn(0, ".") -> "0.00-";  DividerErrorColumn(-16.6667f, ".") -> "16.70-"
//   DividerErrorColumn(123.456f, ".") -> "123.00 ";  DividerErrorColumn(12345, ".") -> "12300.00 "
std::string DividerErrorColumn(float err, std::string_view decimalSeparator);

// DividerErrorColumn appended to text, for a line written piece by piece.
void AppendDividerErrorColumn(std::string& text, float err, std::string_view decimalSeparator);

} // namespace kelmora
