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

// What the fine column's sign mark is for an error of 0: a space, as on the
// Network page ("-" only below 0), or "-", as on divider-like lines (a space
// only above 0).
enum class TZeroSign : char { Space = ' ', Minus = '-' };

// The fine error column, for lines whose errors are mostly far below 0.005 %:
// |e| in percent with two decimals from 1 up; below 1 with three significant
// digits but at most six decimals; an exact 0 as "0.00". Half away from zero
// on the exact value; then the sign mark.
//   FineErrorColumn(12.345L, Space, ".") -> "12.35 ";  FineErrorColumn(-0.0012345L, Space, ".") -> "0.00123-"
//   FineErrorColumn(0.00099951L, Minus, ".") -> "0.00100 ";  FineErrorColumn(0.0000004L, Minus, ",") -> "0,000000 "
//   FineErrorColumn(0, Space, ".") -> "0.00 ";  FineErrorColumn(0, Minus, ".") -> "0.00-"
std::string FineErrorColumn(long double percent, TZeroSign zero, std::string_view decimalSeparator);

// FineErrorColumn appended to text.
void AppendFineErrorColumn(std::string& text, long double percent, TZeroSign zero, std::string_view decimalSeparator);

} // namespace kelmora
