// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <string>
#include <string_view>

namespace kelmora {

// A magnitude rounded to a whole number of units 10^Position: Digits × 10^Position,
// Digits in decimal without leading zeros ("0" for nothing).
struct TRoundedDecimal {
  std::string Digits;
  int Position = 0;
};

// magnitude (0 or more, finite) to the nearest multiple of 10^position, an
// exact half going away from zero, judged on the exact value of the long double.
//   RoundedDecimal(1.125L, -2) -> {"113", -2};  RoundedDecimal(12345, 1) -> {"1235", 1}
//   RoundedDecimal(0.0000004L, -6) -> {"0", -6}
TRoundedDecimal RoundedDecimal(long double magnitude, int position);

// magnitude (more than 0) rounded to `digits` significant digits, or at 10^lowest
// where that is coarser; a carry into the next decade moves the position up.
//   RoundedSignificant(0.0012345L, 3, -6) -> {"123", -5};  RoundedSignificant(0.00099951L, 3, -6) -> {"100", -5}
//   RoundedSignificant(0.00000123L, 3, -6) -> {"1", -6};   RoundedSignificant(9.9996L, 4, -100) -> {"1000", -2}
TRoundedDecimal RoundedSignificant(long double magnitude, int digits, int lowest);

// The rounded magnitude in fixed notation with the decimal separator:
// -Position decimals, or Position zeros before where there is none.
//   {"123", -5} -> "0.00123";  {"1235", 1} -> "12350";  {"100", -2} with "," -> "1,00"
void AppendRoundedDecimal(std::string& text, const TRoundedDecimal& rounded, std::string_view decimalSeparator);

} // namespace kelmora
