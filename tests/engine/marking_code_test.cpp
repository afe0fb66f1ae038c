// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "engine/errors.h"
#include "engine/find_preferred.h"
#include "engine/marking_code.h"
#include "engine/value_text.h"
#include "tests/support/typed_forms.h"

namespace kelmora {
namespace {

using namespace Series;

TEST(DecodeMarking, ReadsEveryForm) {
  struct Case { const char* code; float value; };
  const Case kCases[] = {
      // three-digit, four-digit and EIA-96 codes, as the standards' examples write them
      {"472", 4700}, {"4R7", 4.7f}, {"R47", 0.47f}, {"100", 10}, {"220", 22}, {"103", 1e4f}, {"105", 1e6f},
      {"000", 0}, {"4701", 4700}, {"10R0", 10}, {"1000", 100}, {"1002", 1e4f}, {"4992", 49900}, {"R010", 0.01f},
      {"01C", 1e4f}, {"68X", 49.9f}, {"01A", 100}, {"01B", 1000}, {"85C", 75000}, {"15E", 1.4e6f},
      {"43S", 27.4f}, {"68R", 4.99f}, {"01H", 1000},
      // band lists
      {"yellow violet red gold", 4700}, {"brown black black brown brown", 1000}, {"Orange-Orange-Brown", 330},
      {"red, red, black, silver, brown", 2.2f}, {"brown black black brown brown red", 1000},
      // spaces around the code
      {" 472 ", 4700}, {"\t01C", 1e4f},
  };
  for (const auto& c : kCases) EXPECT_EQ(DecodeMarking(c.code), c.value) << c.code;
}

TEST(DecodeMarking, AnythingElseIsAnUnknownMarkingCode) {
  const std::string megabyte(1 << 20, '7');
  struct Case { std::string code; std::string message; };
  const Case kCases[] = {
      {"", "Unknown marking code: (empty)"},
      {"  \t", "Unknown marking code: (empty)"},
      {megabyte, "Unknown marking code: " + std::string(40, '7') + "\xe2\x80\xa6"},
      {"yellow purple red", "Unknown marking code: yellow purple red"},    // unknown colour
      {"red red", "Unknown marking code: red red"},                        // too few bands
      {"red red red red red red red", "Unknown marking code: red red red red red red red"},
      {"01G", "Unknown marking code: 01G"},                                // no such multiplier letter
      {"97A", "Unknown marking code: 97A"},                                // EIA-96 has 96 indices
      {"00A", "Unknown marking code: 00A"},
      {"4k7", "Unknown marking code: 4k7"},                                // letter code is no marking
      {"1k", "Unknown marking code: 1k"},
      {"47", "Unknown marking code: 47"},
      {"100R", "Unknown marking code: 100R"},
      {" 4 7 2", "Unknown marking code:  4 7 2"},
      // the text as typed, cut after 40 characters, never inside one
      {std::string(39, 'x') + "\xc3\xa9\xc3\xa9", "Unknown marking code: " + std::string(39, 'x') + "\xc3\xa9\xe2\x80\xa6"},
      {std::string(200, '\x80'), "Unknown marking code: " + [] {
         std::string escapes; // stray bytes, each one character, shown as escapes
         for (int i = 0; i < 40; ++i) escapes += "\\x80";
         return escapes;
       }() + "\xe2\x80\xa6"},
  };
  for (const auto& c : kCases) {
    try {
      DecodeMarking(c.code);
      ADD_FAILURE() << c.code.substr(0, 60);
    } catch (const TKelmoraError& error) {
      EXPECT_EQ(error.Kind(), TErrorKind::UnknownMarkingCode);
      EXPECT_EQ(error.what(), c.message) << c.code.substr(0, 60);
    }
  }
}

// The tightest series of the mask that has the value, from FindPreferred.
SeriesMask SeriesMarking(float value, SeriesMask mask) {
  for (const SeriesMask series : {E192, E96, E48, E24, E12, E6, E3}) {
    if ((mask & series) && FindPreferred(value, series).Nearest == value) return series;
  }
  return 0;
}

// Every value of every series from 1 Ω to 1 GΩ, with every selection: each
// code that applies is written and reads back as the value itself.
TEST(MarkingCodes, EverySeriesValueRoundTripsThroughEveryForm) {
  struct TMember { float value; int index; int exponent; };
  std::vector<TMember> members;
  for (int exponent = -2; exponent <= 7; ++exponent) {
    for (int index = 100; index <= 999; ++index) {
      if (!PrefEntry(index) || (exponent == 7 && index > 100)) continue;
      const float value = FindPreferred(static_cast<float>(index * std::pow(10.0, exponent)), All).Nearest;
      members.push_back({value, index, exponent});
    }
  }
  // 205 indices of a decade are in some series; 1 GΩ ends the range.
  ASSERT_EQ(members.size(), 9u * 205 + 1);
  ASSERT_EQ(members.front().value, 1.0f);
  ASSERT_EQ(members.back().value, 1e9f);

  for (const auto& member : members) {
    const float value = member.value;
    const bool twoDigits = member.index % 10 == 0;
    const bool inE96 = (PrefEntry(member.index) & E96) != 0;
    const std::string label = FormatValue(value);

    const auto three = ThreeDigitCode(value);
    const auto four = FourDigitCode(value);
    ASSERT_EQ(three.has_value(), twoDigits) << label;
    ASSERT_TRUE(four) << label;
    EXPECT_EQ(DecodeMarking(*four), value) << *four;
    if (three) {
      EXPECT_EQ(DecodeMarking(*three), value) << *three;
    }

    for (SeriesMask mask = 1; mask <= All; ++mask) {
      const SeriesMask series = SeriesMarking(value, mask);
      const bool precise = series == E48 || series == E96 || series == E192;
      const auto bands = BandColours(value, mask);
      if (series == 0 && !twoDigits) {
        EXPECT_FALSE(bands) << label << " mask " << int(mask);
      } else {
        ASSERT_TRUE(bands) << label << " mask " << int(mask);
        const std::size_t count = series == E3 || series == E6 || series == 0 ? 3 : series == E12 || series == E24 ? 4 : 5;
        EXPECT_EQ(bands->Count, count) << label << " mask " << int(mask);
        EXPECT_EQ(DecodeMarking(BandText(*bands)), value) << BandText(*bands);
      }

      const auto smd = SmdCode(value, mask);
      ASSERT_TRUE(smd) << label;
      EXPECT_EQ(smd->size(), precise || (series == 0 && !twoDigits) ? 4u : 3u) << *smd << " mask " << int(mask);
      EXPECT_EQ(DecodeMarking(*smd), value) << *smd;

      const auto eia96 = Eia96Code(value, mask);
      ASSERT_EQ(eia96.has_value(), precise && inE96 && member.exponent <= 5) << label << " mask " << int(mask);
      if (eia96) {
        EXPECT_EQ(DecodeMarking(*eia96), value) << *eia96;
      }
    }
  }
}

// The codes of a value as the code page prints them: bands, SMD, EIA-96.
using TCodes = std::array<std::optional<std::string>, 3>;
TCodes CodesOf(float value, SeriesMask mask) {
  const auto bands = BandColours(value, mask);
  return {bands ? std::optional(BandText(*bands)) : std::nullopt, SmdCode(value, mask), Eia96Code(value, mask)};
}

// Every value of every series from 10m to 1T, in every form a user types it
// and read as the code page reads it, with that series alone and with all
// seven: the code of the tightest series that has it, wherever the code holds
// the value (bands of two or three digits and a multiplier from pink to
// white, an SMD code up to 999G with at most three decimals, EIA-96 for E96
// values marked by E48, E96 or E192). Each code reads back as the value, and the
// letter code of what it reads gets the same codes again.
TEST(MarkingCodes, EverySeriesValueAsTypedGetsItsSeriesCode) {
  static const char* const kColours[] = {"black", "brown", "red", "orange", "yellow",
                                         "green", "blue", "violet", "grey", "white"};
  const auto tolerance = [](SeriesMask series) -> std::string {
    return series == E12    ? " silver"
           : series == E24  ? " gold"
           : series == E48  ? " red"
           : series == E96  ? " brown"
           : series == E192 ? " green"
                            : "";
  };
  for (const SeriesMask mask : {E3, E6, E12, E24, E48, E96, E192, All}) {
    for (int exponent = -4; exponent <= 10; ++exponent) {
      for (int index = 100; index <= (exponent == 10 ? 100 : 999); ++index) {
        const SeriesMask members = PrefEntry(index) & mask;
        if (!members) continue;
        const SeriesMask series = members & E192  ? E192
                                  : members & E96 ? E96
                                  : members & E48 ? E48
                                  : members & E24 ? E24
                                  : members & E12 ? E12
                                  : members & E6  ? E6
                                                  : E3;
        const float value = SeriesValue(index, exponent);
        const std::string label = std::to_string(index) + "e" + std::to_string(exponent) + " mask " + std::to_string(mask);
        const TCodes codes = CodesOf(value, mask);

        const int digits = series & (E48 | E96 | E192) ? 3 : 2;
        const int multiplier = exponent + 3 - digits;
        ASSERT_EQ(codes[0].has_value(), multiplier >= -3 && multiplier <= 9) << label;
        if (codes[0]) {
          std::string model = std::string(kColours[index / 100]) + " " + kColours[index / 10 % 10] + " ";
          if (digits == 3) model += std::string(kColours[index % 10]) + " ";
          model += multiplier >= 0 ? kColours[multiplier] : multiplier == -1 ? "gold" : multiplier == -2 ? "silver" : "pink";
          ASSERT_EQ(*codes[0], model + tolerance(series)) << label;
        }
        const int significant = index % 100 == 0 ? 1 : index % 10 == 0 ? 2 : 3;
        ASSERT_EQ(codes[1].has_value(), exponent <= 9 && -(exponent + 3 - significant) <= 3) << label;
        const bool eia96 = (series & (E48 | E96 | E192)) && (PrefEntry(index) & E96) && exponent >= -3 && exponent <= 5;
        ASSERT_EQ(codes[2].has_value(), eia96) << label;

        for (const std::string& typed : checks::TypedForms(index, exponent)) {
          ASSERT_EQ(CodesOf(ParseShownValue(typed), mask), codes) << typed << " mask " << int(mask);
        }
        for (const auto& code : codes) {
          if (!code) continue;
          const float decoded = DecodeMarking(*code);
          ASSERT_EQ(decoded, value) << *code;
          ASSERT_EQ(CodesOf(ParseShownValue(LetterCode(decoded)), mask), codes) << *code;
        }
      }
    }
  }
}

// Every value of at most three significant digits that a code can hold,
// whether in a series or not: what is written reads back as the value.
TEST(MarkingCodes, EveryThreeDigitValueRoundTrips) {
  for (int exponent = -5; exponent <= 9; ++exponent) {
    for (int mantissa = 100; mantissa <= 999; ++mantissa) {
      const float value = MarkedValue(mantissa, exponent);
      for (const SeriesMask mask : {SeriesMask{0}, E6, E96, All}) {
        if (const auto bands = BandColours(value, mask)) {
          EXPECT_EQ(DecodeMarking(BandText(*bands)), value);
        }
        if (const auto smd = SmdCode(value, mask)) {
          EXPECT_EQ(DecodeMarking(*smd), value) << *smd;
        }
        if (const auto eia96 = Eia96Code(value, mask)) {
          EXPECT_EQ(DecodeMarking(*eia96), value) << *eia96;
        }
      }
      // Four characters hold three digits and R001 is the smallest; three
      // characters hold two, from R01 to 999.
      const int fractionDigits = -exponent - (mantissa % 100 == 0 ? 2 : mantissa % 10 == 0 ? 1 : 0);
      EXPECT_EQ(FourDigitCode(value).has_value(), fractionDigits <= 3) << mantissa << "e" << exponent;
      const bool twoDigits = mantissa % 10 == 0;
      EXPECT_EQ(ThreeDigitCode(value).has_value(), twoDigits && fractionDigits <= 2 && exponent <= 8)
          << mantissa << "e" << exponent;
    }
  }
}

} // namespace
} // namespace kelmora
