// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "engine/colour_bands.h"

namespace kelmora {
namespace {

using namespace Series;

// The colour code as IEC 60062 prints it: the colours in the order of their
// digits, then the multiplier-only colours, each with its power of ten and
// what "brown black" and it stand for.
struct TCodeRow { const char* name; int exponent; float tenTimes; };
// Row order is part of the check: the row index is compared with BandColourNames and cast to
// TBandColour. In the ten rows from black to white the exponent is also the colour's digit. The
// last column is 10 × 10^exponent, so red gives 10 × 10^2 = 1000 and silver 10 × 10^-2 = 0.1.
constexpr TCodeRow kIecTable[] = {
    {"black", 0, 10},    {"brown", 1, 100},    {"red", 2, 1e3f},     {"orange", 3, 1e4f}, {"yellow", 4, 1e5f},
    {"green", 5, 1e6f},  {"blue", 6, 1e7f},    {"violet", 7, 1e8f},  {"grey", 8, 1e9f},   {"white", 9, 1e10f},
    {"gold", -1, 1},     {"silver", -2, 0.1f}, {"pink", -3, 0.01f},
};

TEST(ColourBands, NamesDigitsAndMultipliersFollowTheColourCode) {
  // Fatal on a mismatch, because the loop indexes kIecTable up to BandColourCount and would run
  // past a shorter table.
  ASSERT_EQ(std::size(kIecTable), BandColourCount);
  for (std::size_t i = 0; i < BandColourCount; ++i) {
    const std::string name = kIecTable[i].name;
    EXPECT_EQ(BandColourNames[i], name);
    const int exponent = kIecTable[i].exponent;
    EXPECT_EQ(ReadBands("brown black " + name), kIecTable[i].tenTimes) << name;
    // Gold, silver and pink have negative exponents and stand for no digit, so they cannot lead a
    // list. For the others a doubled digit d reads as 10d + d = 11d: "red red black" is 22 × 10^0
    // = 22.
    if (exponent >= 0) {
      // X X black: the digit twice
      EXPECT_EQ(ReadBands(name + " " + name + " black"), 11.0f * static_cast<float>(exponent)) << name;
      // A single band is no resistor code, but it lets BandText show one name at a time and ties
      // the enumerator's number to the table row.
      TBandList bands;
      bands.Colours[0] = static_cast<TBandColour>(i);
      bands.Count = 1;
      EXPECT_EQ(BandText(bands), name);
    }
  }
}

TEST(ColourBands, EveryColourLooksDifferent) {
  // The set drops repeated triples, so two colours sharing one RGB value leave it smaller than
  // BandColourCount.
  std::set<std::tuple<int, int, int>> seen;
  for (const auto& rgb : BandColourRgb) seen.insert({rgb.Red, rgb.Green, rgb.Blue});
  EXPECT_EQ(seen.size(), BandColourCount);
  const auto& black = BandColourRgb[static_cast<std::size_t>(TBandColour::Black)];
  const auto& white = BandColourRgb[static_cast<std::size_t>(TBandColour::White)];
  EXPECT_EQ(black.Red + black.Green + black.Blue, 0);
  // With channels of 0 to 255, the sum reaches 765 only when all three are full.
  EXPECT_EQ(white.Red + white.Green + white.Blue, 3 * 255);
}

TEST(ColourBands, OfAValueAsItsSeriesMarksIt) {
  // A null bands means that no code exists. The mask picks the digit count as well as the
  // tolerance: 1 in E6 is 10 × 10^-1, with gold as multiplier, while in E96 it is 100 × 10^-2,
  // with silver. Where several selected series hold the value, the tightest one marks it: gold for
  // E6 | E24.
  struct Case { float value; SeriesMask mask; const char* bands; };
  const Case kCases[] = {
      {4700, E6, "yellow violet red"},
      {4700, E12, "yellow violet red silver"},
      {4700, E24, "yellow violet red gold"},
      {4700, E6 | E24, "yellow violet red gold"},
      {4700, E96, "yellow violet red"},             // 470 is no E96 value: two digits, no tolerance
      {4710, All, nullptr},                         // in no series: three digits, no tolerance
      {4750, E96, "yellow violet green brown brown"},
      {4750, E192, "yellow violet green brown green"},
      {49.9f, E96, "yellow white white gold brown"},
      {1000, E6 | E96, "brown black black brown brown"},
      {1000, E192, "brown black black brown green"},
      {1, E6, "brown black gold"},
      {1, E96, "brown black black silver brown"},
      {0.1f, E12, "brown black silver silver"},
      {0.1f, E96, "brown black black pink brown"},
      {0.01f, E24, "brown black pink gold"},
      {0.047f, E6, "yellow violet pink"},
      {0.0047f, E6, nullptr},                       // 47 × 10^-4: below pink
      {0.001f, E96, nullptr},
      {1e9f, E24, "brown black grey gold"},
      {82e9f, E12, "grey red white silver"},
      {100e9f, E6, nullptr},                        // 10 × 10^10: beyond white
      {100e9f, E96, "brown black black white brown"},
      {976e9f, E96, "white violet blue white brown"},
      // in no selected series: two digits without tolerance, three digits no code
      {1100, E6, "brown brown red"},
      {1400, E6, "brown yellow red"},
      {1020, E6, nullptr},
      {4705, All, nullptr},
      {0, All, nullptr},
  };
  for (const auto& c : kCases) {
    const auto bands = BandColours(c.value, c.mask);
    if (!c.bands) {
      EXPECT_FALSE(bands) << c.value << " " << int(c.mask) << ": " << BandText(bands.value_or(TBandList{}));
      // Leaves before the checks below, which dereference the result.
      continue;
    }
    ASSERT_TRUE(bands) << c.value << " " << int(c.mask);
    EXPECT_EQ(BandText(*bands), c.bands) << c.value << " " << int(c.mask);
    // The way back must give the identical float, with no tolerance for rounding: 49.9f has to
    // come out of 499 and a gold multiplier.
    EXPECT_EQ(ReadBands(BandText(*bands)), c.value) << c.bands;
  }
  // Compares the enumerators themselves, in order, without going through BandText and its names.
  const auto bands = BandColours(4700, E24);
  ASSERT_TRUE(bands);
  const TBandColour kExpected[] = {TBandColour::Yellow, TBandColour::Violet, TBandColour::Red, TBandColour::Gold};
  // Bands() must span just the four bands in use; the size is settled first because the loop
  // indexes by kExpected.
  ASSERT_EQ(bands->Bands().size(), std::size(kExpected));
  for (std::size_t i = 0; i < std::size(kExpected); ++i) EXPECT_EQ(bands->Bands()[i], kExpected[i]) << i;
}

TEST(ColourBands, ReadsBandLists) {
  // The number of bands decides how they are read: three or four hold two digits and a multiplier,
  // five or six hold three digits and a multiplier. So "brown green black silver brown" is 150 ×
  // 10^-2 = 1.5. Tolerance and temperature bands are checked but leave the value alone.
  struct Case { const char* text; float value; };
  const Case kCases[] = {
      {"yellow violet red gold", 4700},
      {"Yellow Violet Red Gold", 4700},
      {"YELLOW,VIOLET,RED", 4700},
      {"yellow-violet-red-silver", 4700},
      {"yellow, violet,  red , gold", 4700},
      {"brown black black brown brown", 1000},
      {"brown black black brown brown red", 1000},        // 50 ppm/K
      {"orange orange black brown brown black", 3300},    // 250 ppm/K
      {"gray red red", 8200},
      {"red red orange gold", 22000},
      {"brown black pink", 0.01f},
      {"white white white white violet", 999e9f},
      {"black black black", 0},
      {"green blue black gold", 56},
      {"brown green black silver brown", 1.5f},
      {"red violet black silver brown", 2.7f},
  };
  for (const auto& c : kCases) EXPECT_EQ(ReadBands(c.text), c.value) << c.text;

  // Position matters as much as spelling: pink is accepted as a multiplier but refused as a
  // tolerance, and gold is a tolerance but no temperature coefficient. Names must match as whole
  // words, so "yellowish" does not pass for yellow.
  const char* const kRefused[] = {
      "",                                                  // no bands
      "red red",                                           // two
      "red red red red red red red",                       // seven
      "yellow purple red",                                 // not a colour
      "yellowish violet red",
      "gold red violet yellow",                            // read from the wrong end: gold is no digit
      "yellow violet red black",                           // black is no tolerance
      "yellow violet red white",
      "yellow violet red pink",
      "brown black black brown brown white",               // white is no temperature coefficient
      "brown black black brown brown gold",
      "yellow violet red gold 4",
      "r e d",
  };
  for (const char* text : kRefused) EXPECT_FALSE(ReadBands(text)) << text;
}

TEST(ColourBands, AHugeListIsRefusedWithoutReadingItAll) {
  std::string many;
  for (int i = 0; i < 200000; ++i) many += "red ";
  // Each word is a valid colour, so only the number of bands can refuse this list.
  EXPECT_FALSE(ReadBands(many));
  // Here the count of three is acceptable, and the refusal has to come from the first word,
  // 1,048,576 letters long.
  EXPECT_FALSE(ReadBands(std::string(1 << 20, 'r') + " red red"));
}

} // namespace
} // namespace kelmora
