// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/series_table.h"

namespace kelmora {

// The numeric markings of chip resistors (IEC 60062):
//
// Three-digit code: two digits and the power of ten ("472" is 47 × 10^2,
// "100" is 10 Ω), or below 10 Ω two digits with R for the decimal point
// ("4R7", "R47", "R05"). Four-digit code: the same with three digits ("4701",
// "1000" is 100 Ω, "10R0", "R047"). EIA-96: the two-digit index 01..96 of a
// value of the E96 series and a letter for the power of ten ("01C" is 10k,
// "68X" is 49R9).

// The EIA-96 code table, index 01 to 96 in order: the three-digit value each
// index stands for, the values of E96.
inline constexpr std::span<const int, 96> Eia96Values{series_lists::kE96};

// The EIA-96 multiplier letters and their powers of ten. R, S and H are
// older aliases of Y, X and B: read, never written.
struct TEia96Letter {
  char Letter;
  int Exponent;
};
inline constexpr std::array<TEia96Letter, 12> Eia96Letters{{
    {'Z', -3}, {'Y', -2}, {'R', -2}, {'X', -1}, {'S', -1}, {'A', 0},
    {'B', 1}, {'H', 1}, {'C', 2}, {'D', 3}, {'E', 4}, {'F', 5},
}};

// The three-digit code of a value with at most two significant digits, from
// R01 (0.01 Ω) to 999 (99 GΩ); nothing where it cannot hold the value.
//   ThreeDigitCode(4700) -> "472";  ThreeDigitCode(4.7f) -> "4R7";  ThreeDigitCode(0.047f) -> nothing
std::optional<std::string> ThreeDigitCode(float value);

// The four-digit code of a value with at most three significant digits, from
// R001 (1 mΩ) to 9999 (999 GΩ); nothing where it cannot hold the value.
//   FourDigitCode(4700) -> "4701";  FourDigitCode(10) -> "10R0";  FourDigitCode(0.047f) -> "R047"
std::optional<std::string> FourDigitCode(float value);

// The SMD code as the value's marking series (TightestSeries) marks it: three
// digits by E3, E6, E12 or E24, four by E48, E96 or E192; in no selected series, three
// digits where two significant digits hold the value, four otherwise. Where
// three digits cannot hold the value (0R047), four.
//   SmdCode(4700, Series::E24) -> "472";  SmdCode(4700, Series::E96 | Series::E6) -> "4701"
std::optional<std::string> SmdCode(float value, SeriesMask mask);

// The EIA-96 code of a value of the E96 series marked by E48, E96 or E192, from
// 01Z (0.1 Ω) to 96F (97.6 MΩ); nothing otherwise.
//   Eia96Code(10000, Series::E96) -> "01C";  Eia96Code(49.9f, Series::E192) -> "68X"
//   Eia96Code(10000, Series::E6 | Series::E24) -> nothing (marked by E24)
std::optional<std::string> Eia96Code(float value, SeriesMask mask);

// Reads a three- or four-digit code or an EIA-96 code (letters in any case).
// Three characters ending in a letter are EIA-96 ("68R" is 499 × 10^-2);
// otherwise digits with at most one R, which is not the last character. "000"
// is the zero-ohm jumper. Nothing when the text is none of these.
//   ReadSmdCode("472") -> 4700;  ReadSmdCode("R47") -> 0.47f;  ReadSmdCode("01C") -> 10000
//   ReadSmdCode("97A") -> nothing (index beyond 96);  ReadSmdCode("01G") -> nothing
std::optional<float> ReadSmdCode(std::string_view code);

} // namespace kelmora
