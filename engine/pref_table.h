// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <array>
#include <cstdint>

namespace kelmora {

// A set of preferred-number series, one bit each; 0 is the empty selection.
using SeriesMask = std::uint8_t;

namespace Series {
inline constexpr SeriesMask E6 = 1;
inline constexpr SeriesMask E12 = 2;
inline constexpr SeriesMask E24 = 4;
inline constexpr SeriesMask E96 = 8;
inline constexpr SeriesMask E192 = 16;
inline constexpr SeriesMask All = 31;
} // namespace Series

// Membership of the three-digit mantissas 100..1000: entry i holds the series
// that have i × 10^m among their values. Built from the published IEC 60063
// lists, which differ from the rounded geometric formula in E24 (270 … 470 and
// 820) and in E192 (920). Index 1000 is the next decade's 100, so the first and
// last entries carry every series and every search stops inside the table.
inline constexpr int PrefTableFirst = 100;
inline constexpr int PrefTableLast = 1000;

namespace pref_lists {
// E6 and E12 are every fourth and every second value of E24.
inline constexpr int kE24[] = {100, 110, 120, 130, 150, 160, 180, 200, 220, 240, 270, 300,
                        330, 360, 390, 430, 470, 510, 560, 620, 680, 750, 820, 910};

inline constexpr int kE96[] = {100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
                        147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
                        215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
                        316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
                        464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
                        681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};

inline constexpr int kE192[] = {
    100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120, 121, 123, 124, 126,
    127, 129, 130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 149, 150, 152, 154, 156, 158, 160,
    162, 164, 165, 167, 169, 172, 174, 176, 178, 180, 182, 184, 187, 189, 191, 193, 196, 198, 200, 203,
    205, 208, 210, 213, 215, 218, 221, 223, 226, 229, 232, 234, 237, 240, 243, 246, 249, 252, 255, 258,
    261, 264, 267, 271, 274, 277, 280, 284, 287, 291, 294, 298, 301, 305, 309, 312, 316, 320, 324, 328,
    332, 336, 340, 344, 348, 352, 357, 361, 365, 370, 374, 379, 383, 388, 392, 397, 402, 407, 412, 417,
    422, 427, 432, 437, 442, 448, 453, 459, 464, 470, 475, 481, 487, 493, 499, 505, 511, 517, 523, 530,
    536, 542, 549, 556, 562, 569, 576, 583, 590, 597, 604, 612, 619, 626, 634, 642, 649, 657, 665, 673,
    681, 690, 698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816, 825, 835, 845, 856,
    866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988};

constexpr auto BuildPrefTable() {
  std::array<SeriesMask, PrefTableLast - PrefTableFirst + 1> table{};
  auto mark = [&table](int index, SeriesMask series) {
    table[static_cast<std::size_t>(index - PrefTableFirst)] |= series;
  };
  for (std::size_t i = 0; i < std::size(kE24); ++i) {
    if (i % 4 == 0) mark(kE24[i], Series::E6);
    if (i % 2 == 0) mark(kE24[i], Series::E12);
    mark(kE24[i], Series::E24);
  }
  for (int value : kE96) mark(value, Series::E96);
  for (int value : kE192) mark(value, Series::E192);
  mark(PrefTableLast, Series::All);
  return table;
}

} // namespace pref_lists

// A constant expression, so that tables derived from it are built by the compiler.
inline constexpr std::array<SeriesMask, PrefTableLast - PrefTableFirst + 1> PrefTable = pref_lists::BuildPrefTable();

// The entry for a mantissa index; an index outside 100..1000 raises
// "Range check error".
SeriesMask PrefEntry(int index);

// The listing limit in percent of a selection: that of its finest series
// (E6, E12 9.99; E24 8.0; E96, E192 2.0). The empty selection keeps `previous`.
//   ListingLimit(Series::E6 | Series::E24, 9.99f) -> 8.0f;  ListingLimit(0, 2.0f) -> 2.0f
float ListingLimit(SeriesMask mask, float previous);

// The listing limit before any selection change: that of E6, the start selection.
inline constexpr float StartErrLimit = 9.99f;

} // namespace kelmora
