// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/band_colour.h"
#include "engine/series_table.h"

namespace kelmora {

// The names BandText writes, in the order of TBandColour. Reading takes any
// case, and "gray" for grey.
inline constexpr std::array<std::string_view, BandColourCount> BandColourNames{
    "black", "brown", "red", "orange", "yellow", "green", "blue", "violet", "grey", "white", "gold", "silver", "pink"};

// How each colour looks on a part's body, for drawing bands: dark enough
// against the beige body and distinct from each other (gold and silver as the
// metallic paints look in print).
struct TRgb {
  std::uint8_t Red;
  std::uint8_t Green;
  std::uint8_t Blue;
};
inline constexpr std::array<TRgb, BandColourCount> BandColourRgb{{
    {0, 0, 0},       // black
    {139, 69, 19},   // brown
    {220, 20, 20},   // red
    {255, 140, 0},   // orange
    {255, 215, 0},   // yellow
    {0, 150, 60},    // green
    {0, 80, 200},    // blue
    {140, 40, 190},  // violet
    {128, 128, 128}, // grey
    {255, 255, 255}, // white
    {207, 175, 55},  // gold
    {192, 192, 192}, // silver
    {255, 150, 180}, // pink
}};

// The bands of a part from left to right: three, four or five as BandColours
// writes them, up to six as ReadBands reads them.
struct TBandList {
  std::array<TBandColour, 6> Colours{};
  std::size_t Count = 0;
  std::span<const TBandColour> Bands() const { return {Colours.data(), Count}; }
};

// The bands of a value as its marking series (TightestSeries) marks it, by
// its row of SeriesTable:
//   E3, E6  two digits, multiplier (no tolerance band: ±20 %)
//   E12     two digits, multiplier, silver (±10 %)
//   E24     two digits, multiplier, gold (±5 %)
//   E48     three digits, multiplier, red (±2 %)
//   E96     three digits, multiplier, brown (±1 %)
//   E192    three digits, multiplier, green (±0.5 %)
//   none  two digits and multiplier when two significant digits hold the value
// Nothing when the value needs more than three digits, a multiplier outside
// pink … white, or three digits but is in no selected series: three digits and
// a multiplier without a tolerance band would read back as two digits, a
// multiplier and a tolerance.
//   BandColours(4700, Series::E24)  -> yellow violet red gold
//   BandColours(49.9f, Series::E96) -> yellow white white gold brown
//   BandColours(1020, Series::E6)   -> nothing
std::optional<TBandList> BandColours(float value, SeriesMask mask);

// The bands' names, lower case, separated by single spaces.
//   "yellow violet red gold"
std::string BandText(const TBandList& bands);

// Reads a list of three to six band names (any case) separated by spaces,
// commas or hyphens, left to right:
//   3  two digits, multiplier (±20 %, no tolerance band)
//   4  two digits, multiplier, tolerance
//   5  three digits, multiplier, tolerance
//   6  three digits, multiplier, tolerance, temperature coefficient
// A digit band is black … white, a tolerance band any colour but black, white
// and pink, a temperature-coefficient band black … grey; neither changes the
// value. Nothing when the text is no such list.
//   ReadBands("yellow violet red gold") -> 4700;  ReadBands("Brown-Black-Black") -> 10
std::optional<float> ReadBands(std::string_view text);

} // namespace kelmora
