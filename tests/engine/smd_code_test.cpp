// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "engine/pref_table.h"
#include "engine/smd_code.h"

namespace kelmora {
namespace {

using namespace Series;

// Checks the codes printed on SMD resistors in both directions: writing a value as a three-digit,
// four-digit or EIA-96 code, and reading a code back. The EIA-96 values are first tied to the E96
// column of the preferred-value table, since the two must agree entry for entry. Later tests cover
// the multiplier letters, the numeric codes with their round trip, the choice of code by the
// selected series, and the texts that reading refuses.
TEST(Eia96, TheIndexTableIsTheE96ColumnOfThePreferredValueTable) {
  std::vector<int> e96;
  // The last index, 1000, is left out: it carries the E96 bit too and would become a 97th value.
  for (int index = PrefTableFirst; index < PrefTableLast; ++index) {
    if (PrefEntry(index) & E96) e96.push_back(index);
  }
  ASSERT_EQ(e96.size(), Eia96Values.size());
  // Codes count from 1, so position 0 is "01" and position 67, the value 499, is "68".
  for (std::size_t i = 0; i < e96.size(); ++i) EXPECT_EQ(Eia96Values[i], e96[i]) << "index " << i + 1;
}

TEST(Eia96, MultiplierLettersAndTheirAliases) {
  struct Case { char letter; float value; };  // the value of "01" and the letter
  constexpr Case kLetters[] = {
      {'Z', 0.1f}, {'Y', 1}, {'R', 1}, {'X', 10}, {'S', 10}, {'A', 100},
      {'B', 1000}, {'H', 1000}, {'C', 10000}, {'D', 1e5f}, {'E', 1e6f}, {'F', 1e7f},
  };
  // Ties the cases to the letter table, so a letter added there needs a case here.
  ASSERT_EQ(std::size(kLetters), Eia96Letters.size());
  for (const auto& c : kLetters) {
    EXPECT_EQ(ReadSmdCode(std::string("01") + c.letter), c.value) << c.letter;
    EXPECT_EQ(ReadSmdCode(std::string("01") + static_cast<char>(c.letter - 'A' + 'a')), c.value) << c.letter;
  }
  // Written: one letter per power of ten, never an alias.
  struct Written { float value; const char* code; };
  // "01" stands for 100, so 1000 needs a factor of ten and gives "01B"; "01H" reads as the same
  // value but is not written.
  constexpr Written kWritten[] = {{0.1f, "01Z"}, {1, "01Y"},     {10, "01X"},     {100, "01A"},  {1000, "01B"},
                                  {1e4f, "01C"}, {1e5f, "01D"}, {1e6f, "01E"}, {1e7f, "01F"}};
  for (const auto& w : kWritten) EXPECT_EQ(Eia96Code(w.value, E96), w.code) << w.value;
  for (const char* code : {"01G", "01I", "01W", "01Q", "01@"}) EXPECT_FALSE(ReadSmdCode(code)) << code;
}

TEST(SmdCode, ThreeAndFourDigitCodesOfValues) {
  struct Case { float value; const char* three; const char* four; };
  // The last digit is a power of ten: 4700 is 47 × 10^2, "472", or 470 × 10^1, "4701". Smaller
  // values use R as the decimal point, so 47 is "470" in three characters but "47R0" in four. A
  // null marks a value the form cannot hold exactly, such as 4705 with its four significant
  // digits, or 1e12, which would need a power of 10.
  const Case kCases[] = {
      {4700, "472", "4701"},     {10, "100", "10R0"},    {100, "101", "1000"},    {1000, "102", "1001"},
      {4.7f, "4R7", "4R70"},     {1, "1R0", "1R00"},     {0.47f, "R47", "R470"},  {0.05f, "R05", "R050"},
      {0.01f, "R01", "R010"},    {0.047f, nullptr, "R047"}, {0.001f, nullptr, "R001"}, {47, "470", "47R0"},
      {49.9f, nullptr, "49R9"},  {1.02f, nullptr, "1R02"}, {10.2f, nullptr, "10R2"}, {1020, nullptr, "1021"},
      {99e9f, "999", "9908"},    {100e9f, nullptr, "1009"}, {999e9f, nullptr, "9999"}, {1e12f, nullptr, nullptr},
      {4705, nullptr, nullptr},  {0, nullptr, nullptr},   {0.0005f, nullptr, nullptr},
  };
  for (const auto& c : kCases) {
    const auto three = ThreeDigitCode(c.value);
    const auto four = FourDigitCode(c.value);
    EXPECT_EQ(three, c.three ? std::optional<std::string>(c.three) : std::nullopt) << c.value;
    EXPECT_EQ(four, c.four ? std::optional<std::string>(c.four) : std::nullopt) << c.value;
    // A code that was written must read back to exactly the same single, not merely a close one.
    if (three) {
      EXPECT_EQ(ReadSmdCode(*three), c.value) << *three;
    }
    if (four) {
      EXPECT_EQ(ReadSmdCode(*four), c.value) << *four;
    }
  }
}

TEST(SmdCode, TheMarkingSeriesChoosesTheCode) {
  struct Case { float value; SeriesMask mask; const char* smd; const char* eia96; };
  // A selected series counts only if it contains the value: 4700 is not in E96, so it keeps "472"
  // even with E96 selected, while 1000 gets "1001". Four digits also step in where three cannot
  // hold the value, as for 0.047 and 1020 under E6. 100e6 has no EIA-96 code, because 100 would
  // need a factor of 10^6 and the letters end at F, 10^5.
  const Case kCases[] = {
      {4700, E6, "472", nullptr},       {4700, E24, "472", nullptr},      {4700, E96, "472", nullptr},
      {1000, E6 | E96, "1001", "01B"},  {1000, E192, "1001", "01B"},      {1000, E24, "102", nullptr},
      {49.9f, E96, "49R9", "68X"},      {10000, E96, "1002", "01C"},      {1010, E192, "1011", nullptr},
      {0.047f, E6, "R047", nullptr},    {0.1f, E96, "R100", "01Z"},       {97.6e6f, E96, "9765", "96F"},
      {100e6f, E96, "1006", nullptr},   {1020, E6, "1021", nullptr},      {1100, E6, "112", nullptr},
      {4705, All, nullptr, nullptr},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(SmdCode(c.value, c.mask), c.smd ? std::optional<std::string>(c.smd) : std::nullopt)
        << c.value << " " << int(c.mask);
    EXPECT_EQ(Eia96Code(c.value, c.mask), c.eia96 ? std::optional<std::string>(c.eia96) : std::nullopt)
        << c.value << " " << int(c.mask);
  }
}

TEST(SmdCode, ReadsCodes) {
  struct Case { const char* code; float value; };
  // Position decides what R means: in "4R7" it is the decimal point, but after two digits, as in
  // "68R", it is the EIA-96 factor 0.01, giving 4.99. "100" is 10 × 10^0, so ten and not a
  // hundred.
  const Case kCases[] = {
      {"472", 4700},  {"4R7", 4.7f},  {"4r7", 4.7f}, {"R47", 0.47f}, {"100", 10},     {"104", 1e5f},
      {"000", 0},     {"0000", 0},    {"4701", 4700}, {"1002", 1e4f}, {"10R0", 10},    {"1R00", 1},
      {"R047", 0.047f}, {"01C", 1e4f}, {"68X", 49.9f}, {"68S", 49.9f}, {"68R", 4.99f}, {"01A", 100},
      {"96F", 97.6e6f}, {"29B", 1960}, {"50C", 32400}, {"01Z", 0.1f},  {"999", 99e9f},  {"9999", 999e9f},
  };
  for (const auto& c : kCases) EXPECT_EQ(ReadSmdCode(c.code), c.value) << c.code;

  // Among these are EIA-96 numbers outside 01 to 96, a letter without a factor, a second R, and an
  // R at the end of four characters. Blanks are not trimmed, and the letter code's "4k7" is no
  // marking.
  const char* const kRefused[] = {
      "", "4", "47", "47021", "4k7", "100R", "4RR7", "R4R7", "97A", "00A", "99C", "01G", "1A1",
      "A01", "4.7", "47 ", "4701X", "1R0R", "RRR",
  };
  for (const char* code : kRefused) EXPECT_FALSE(ReadSmdCode(code)) << code;
}

} // namespace
} // namespace kelmora
