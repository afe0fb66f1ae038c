// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The preferred-number series of IEC 60063 and what the system knows of each:
// its bit in a selection, its name, its values, its listing limit, the
// tolerance and marking of its parts, and its caption in the window. Adding
// a series is adding a row; nothing else names one.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/band_colour.h"

namespace kelmora {

// A set of series, one bit each; 0 is the empty selection.
using SeriesMask = std::uint8_t;

namespace Series {
inline constexpr SeriesMask E6 = 1;
inline constexpr SeriesMask E12 = 2;
inline constexpr SeriesMask E24 = 4;
inline constexpr SeriesMask E96 = 8;
inline constexpr SeriesMask E192 = 16;
inline constexpr SeriesMask E3 = 32;
inline constexpr SeriesMask E48 = 64;
// Every series; bit 7 names none.
inline constexpr SeriesMask All = 127;
} // namespace Series

namespace series_lists {
// The published lists as three-digit mantissas of one decade. E24 departs
// from the rounded geometric formula at 270 … 470 and 820, E192 at 920.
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

template <std::size_t Step, std::size_t N>
constexpr std::array<int, N / Step> EveryNth(const int (&list)[N]) {
  std::array<int, N / Step> values{};
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = list[i * Step];
  return values;
}

// The coarse series take every second, fourth and eighth value of E24, as
// IEC 60063 forms them, and E48 every second value of E96.
inline constexpr auto kE12 = EveryNth<2>(kE24);
inline constexpr auto kE6 = EveryNth<4>(kE24);
inline constexpr auto kE3 = EveryNth<8>(kE24);
inline constexpr auto kE48 = EveryNth<2>(kE96);
} // namespace series_lists

// How the parts of a series are marked (IEC 60062).
struct TSeriesMarking {
  int BandDigits;                           // digit bands: 2 or 3
  std::optional<TBandColour> ToleranceBand; // none: no tolerance band
  bool FourDigitSmd;                        // the four-digit SMD code, else the three-digit one
  bool Eia96;                               // a value of E96 has its EIA-96 code too
};

struct TSeriesRow {
  SeriesMask Bit;
  std::string_view Name;       // "E24", as the command line and the popup menu write it
  std::span<const int> Values; // three-digit mantissas of a decade, from 100
  float ListingLimit;          // percent
  std::string_view Tolerance;  // percent, as written
  TSeriesMarking Marking;
  std::string_view Caption; // in the window, with its access key ("E2&4": Alt+4 chooses it)
  bool Toggle;              // a toggle in the window's row; the others have their menu item alone
};

// From the coarsest to the finest series: the order of the window's toggles
// and menu items, and of the listing limits (the finest selected one's
// counts). Backwards it is the tightest-first order of tolerances and
// markings. E3 and E48 have no toggle: eight would not read in the row.
inline constexpr std::array<TSeriesRow, 7> SeriesTable{{
    {Series::E3, "E3", series_lists::kE3, 9.99f, "20", {2, std::nullopt, false, false}, "E&3", false},
    {Series::E6, "E6", series_lists::kE6, 9.99f, "20", {2, std::nullopt, false, false}, "E&6", true},
    {Series::E12, "E12", series_lists::kE12, 9.99f, "10", {2, TBandColour::Silver, false, false}, "E&12", true},
    {Series::E24, "E24", series_lists::kE24, 8.0f, "5", {2, TBandColour::Gold, false, false}, "E2&4", true},
    {Series::E48, "E48", series_lists::kE48, 4.0f, "2", {3, TBandColour::Red, true, true}, "E4&8", false},
    {Series::E96, "E96", series_lists::kE96, 2.0f, "1", {3, TBandColour::Brown, true, true}, "E&96", true},
    {Series::E192, "E192", series_lists::kE192, 2.0f, "0.5", {3, TBandColour::Green, true, true}, "E19&2", true},
}};

// The finest series of a set, the last of them in SeriesTable; none for 0.
//   FinestSeries(Series::E6 | Series::E24)->Name -> "E24";  FinestSeries(0) -> nullptr
const TSeriesRow* FinestSeries(SeriesMask mask);

// The series of a name in any case; nothing for any other text.
//   SeriesNamed("e48") -> Series::E48;  SeriesNamed("E5") -> nothing
std::optional<SeriesMask> SeriesNamed(std::string_view name);

// The access key of a caption, the character after its '&'.
//   AccessKey("E2&4") -> '4'
char AccessKey(std::string_view caption);

} // namespace kelmora
