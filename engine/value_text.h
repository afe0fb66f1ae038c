// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// How ParseValue reads a text, with what it went past, so that a front end
// can tell where the letter code reads a text otherwise than it may mean.
struct TValueReading {
  // What ParseValue gives.
  float Value = 0;
  // Each character that has no meaning and is skipped, once, in the order of
  // first appearance: a well-formed UTF-8 character whole, any other byte
  // alone. Spaces and tabs around the text are none of them.
  std::vector<std::string> Skipped;
  // The last letter, where a letter before it had its factor replaced by it;
  // 0 where none had. A point followed by a letter ("4.7k") is the point and
  // the factor, and no letter is replaced.
  char OverrulingLetter = 0;
  // Nothing skipped and no letter replaced: the text reads as it shows.
  bool Plain() const { return Skipped.empty() && OverrulingLetter == 0; }
};

// ParseValue's reading of the text, its value (and its overflow error) the same.
//   ReadValueText("1,5k") -> 15000, skipped {","};  ("5e-1") -> 51, {"e", "-"}
//   ReadValueText("4k7R") -> 4.7, overruling 'R';  ("1k2k3") -> 1230, 'k'
//   ReadValueText(" 4k7 "), ("4.7k"), ("abc" skips "a", "b", "c")
TValueReading ReadValueText(std::string_view text);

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

// FormatValue appended to text, for a line written piece by piece into one
// string rather than joined from temporaries.
void AppendFormattedValue(std::string& text, float value);

// FormatValue without its trailing blanks, as a network text or a decoded
// marking shows a value.  LetterCode(4700) -> "4k7";  LetterCode(1000) -> "1k"
std::string LetterCode(float value);

// True when FormatValue writes the value with a letter: from 0.999p up to
// 999T, where the text is no exponent form.
bool HasLetterCode(float value);

// True for the values a part of a network text can have: from 1p up to 999T.
// Below 1p the texts (0p999) read back as values beyond the letters.
bool IsPartValue(float value);

// The single nearest to the decimal that the value's letter code shows;
// nothing beyond the letters, or where that single lies beyond them.
// ParseValue rounds at every fraction digit, so what it reads can lie a unit
// or two of the last place from this.
//   ShownValue(4705) -> 4700 ("4k7")
//   ShownValue(ParseValue("0.12")) -> 0.12f, the nearest single
std::optional<float> ShownValue(float value);

// True when the value is its ShownValue, so that no other value has its
// text: true for every preferred value and for 4700, false for 4705.
bool LetterCodeIsExact(float value);

// The value that ParseValue read, as the decimal of its text stands for it:
// its ShownValue where only ParseValue's own rounding (a few units of the last
// place) lies between them; nothing where the text had more digits than the
// letter code shows, or lies beyond the letters.
//   NearestShown(ParseValue("4R99")) -> 4.99f, the single nearest to 4.99;  NearestShown(4705) -> nothing
std::optional<float> NearestShown(float read);

// A typed value as the value its text shows: what ParseValue reads, taken
// to its NearestShown where only ParseValue's own rounding lies between them,
// so that "0R47", "R47", "4G7" and "1k06" are the singles nearest to 0.47,
// 4.7e9 and 1060, the series' own values. A text with more digits than its
// letter code shows keeps what ParseValue read.
//   ParseShownValue("0R47") -> 0.47f (ParseValue reads the single above it)
//   ParseShownValue("4k705") -> 4705;  ParseShownValue("abc") -> 0
float ParseShownValue(std::string_view text);

// A value as data holds it, a stock list's line or an option's value: one
// letter-code value and nothing else, spaces and tabs around it aside. That is
// digits with at most one letter of MultiplierLetters (either case but m and
// M, as ParseValue reads them) or one point among, before or after them.
// Gives what ParseValue reads; nothing for any other text, and for one with
// more digits than a single holds.
//   ReadLetterCodeValue(" 4k7 ") -> 4700;  ReadLetterCodeValue("R47") -> ParseValue("R47");  ("4.7") -> 4.7f
//   ReadLetterCodeValue("1,5k"), ("1e3"), ("1k 2k"), ("-1k"), ("4.7k"), ("4k7€"), ("k") -> nothing
std::optional<float> ReadLetterCodeValue(std::string_view text);

// A value as data holds it, in the form ReadLetterCodeValue takes, read as
// the decimal its text spells: the single nearest to that decimal. Stock
// lines and range bounds are read so, and the same text is then the same
// value in both, where ParseValue's rounding at every digit can lie a unit or
// two of the last place from it ("1R67"), and farther with many digits.
// Nothing for any other text, and for a decimal beyond a single's range.
//   ReadSpelledValue("1R67") -> 1.67f, the single nearest to 1.67;  ("0.000000000001") -> 1e-12f, 1p
//   ReadSpelledValue(" 4k705 ") -> 4705;  ("1,5k"), ("1" + 45 zeros) -> nothing
std::optional<float> ReadSpelledValue(std::string_view text);

// True for the bytes that mean something to ParseValue: the digits and the
// seventeen letters.  HasLetterCodeMeaning('k') -> true;  HasLetterCodeMeaning('x') -> false
bool HasLetterCodeMeaning(char c);

} // namespace kelmora
