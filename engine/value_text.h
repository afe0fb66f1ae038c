// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <string>
#include <string_view>

namespace kelmora {

// The letters FormatValue writes, one per power of 1000 from 10^-12 to 10^12:
// the letter at position g + 4 stands for 1000^g.
inline constexpr std::string_view MultiplierLetters = "pnumRkMGT";

// Reads resistor letter code. Digits and the letters p n u m . R k M G T (any
// case but m/M) mean something; every other byte is skipped. Every digit after
// the first letter is a fraction digit, and the last letter sets the factor.
//   ParseValue("4k7")   -> 4700
//   ParseValue("1k2k3") -> 1230
//   ParseValue("1,5k")  -> 15000   ("," is skipped)
//   ParseValue("abc")   -> 0
// More digits than a single holds raise "Floating point overflow".
float ParseValue(std::string_view text);

// Writes a value (0 or more) in letter code, four or five characters: digits,
// one letter of MultiplierLetters in the place of the decimal point, trailing
// zero digits blanked to spaces.
//   FormatValue(4700)  -> "4k7 "
//   FormatValue(99.96) -> "100R "
//   FormatValue(0)     -> "0R   "
// Beyond the letters, where the scaling by 1000 ends in a group below p or
// above T (from just under 1p down, from just over 999T up), the value is
// written as three significant digits in exponent form, eight characters,
// rounded from its exact value. ParseValue does not read "E", so these texts
// do not read back.
//   FormatValue(1e33)    -> "1.00E+33"
//   FormatValue(2.5e-13) -> "2.50E-13"
std::string FormatValue(float value);

} // namespace kelmora

namespace kelmora {

// FormatValue without its trailing blanks, as a network text or a decoded
// marking shows a value.  LetterCode(4700) -> "4k7";  LetterCode(1000) -> "1k"
std::string LetterCode(float value);

// True for the bytes that mean something to ParseValue: the digits and the
// seventeen letters.  HasLetterCodeMeaning('k') -> true;  HasLetterCodeMeaning('x') -> false
bool HasLetterCodeMeaning(char c);

} // namespace kelmora
