// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "calc/network/parts_set.h"
#include "engine/errors.h"
#include "engine/find_preferred.h"

namespace kelmora {
namespace {

// Checks how sets of parts are made: from preferred series between two bounds, from the text of a
// stock list, and by narrowing a set to a range. The sets compared here come out ascending with
// duplicates merged. Where no part is left, a TKelmoraError is expected instead of an empty set.
TEST(PartsSet, FromTheSelection) {
  struct Case { SeriesMask mask; float min, max; std::size_t count; };
  // Both bounds are included: E24 over the seven decades from 1 to 1e7 gives 7 * 24 values plus
  // the closing 1e7, 169.
  constexpr Case kCases[] = {
      {Series::E192, 1, 1e7f, 1345}, {Series::E24, 1, 1e7f, 169}, {Series::E6, 1, 1e7f, 43},
      {Series::E6, 10, 100, 7},      {Series::E6, 11, 99, 5},     {Series::E12, 1000, 1000, 1},
  };
  for (const auto& c : kCases) {
    const TPartsSet parts = PartsFromSelection(c.mask, c.min, c.max);
    EXPECT_EQ(parts.size(), c.count) << int(c.mask) << " " << c.min << ".." << c.max;
    EXPECT_GE(parts.front(), c.min);
    EXPECT_LE(parts.back(), c.max);
    for (std::size_t i = 0; i < parts.size(); ++i) {
      // A part that is its own nearest preferred value belongs to the series.
      EXPECT_EQ(FindPreferred(parts[i], c.mask).Nearest, parts[i]) << parts[i];
      if (i > 0) {
        // Each part is the next preferred value after the one before it, so the set ascends and
        // skips none.
        EXPECT_EQ(FindPreferred(parts[i - 1], c.mask).Upper, parts[i]) << parts[i];
      }
    }
  }
  EXPECT_EQ(PartsFromSelection(Series::E6, 10, 100), (TPartsSet{10, 15, 22, 33, 47, 68, 100}));
  // Two series: every value of either.
  const TPartsSet mixed = PartsFromSelection(Series::E6 | Series::E96, 100, 1000);
  for (const SeriesMask one : {Series::E6, Series::E96}) {
    for (const float part : PartsFromSelection(one, 100, 1000)) {
      EXPECT_TRUE(std::binary_search(mixed.begin(), mixed.end(), part)) << part;
    }
  }
  EXPECT_EQ(mixed.size(), 97u + 7u - 3u); // 100, 150 and 1000 are in both
  try {
    // E6 goes from 1000 straight to 1500, so nothing lies within these bounds.
    PartsFromSelection(Series::E6, 1100, 1400);
    ADD_FAILURE();
  } catch (const TKelmoraError& error) {
    EXPECT_STREQ(error.what(), "No parts between 1k1 and 1k4");
  }
}

TEST(PartsSet, FromAStockList) {
  struct Case { const char* contents; TPartsSet parts; };
  // A '#' ends the value on its line, blank lines and surrounding spaces are skipped, and the last
  // line needs no newline.
  const Case kCases[] = {
      {"4k7\n1k # spare\n\n4k7\n", {1000, 4700}},
      {"# drawer 3\r\n  2M2 \r\n100R\r\n", {100, 2.2e6f}},
      {"1k", {1000}},
      {"1p\n999T\n", {1e-12f, 999e12f}},
      {"4R99\n0.12\n", {0.12f, 4.99f}}, // the singles nearest to what the texts say
  };
  for (const auto& c : kCases) EXPECT_EQ(PartsFromStock(c.contents, "parts.txt"), c.parts) << c.contents;

  struct Refused { std::string contents; const char* message; };
  const Refused kRefused[] = {
      {"1k\n2k\n\n4k7\n5k\n6k\nabc\n", "parts.txt:7: not a resistor value: 'abc'"},
      {"0R\n", "parts.txt:1: not a resistor value: '0R'"},
      {"1k\n1000T\n", "parts.txt:2: not a resistor value: '1000T'"},
      {"4k7\n4k705\n", "parts.txt:2: more digits than a letter code shows: '4k705'"},
      {"0.1p\n", "parts.txt:1: not a resistor value: '0.1p'"},
      {std::string(45, '9') + "\n", "parts.txt:1: not a resistor value: '9999999999999999999999999999999999999999\u2026'"},
      {"", "parts.txt: no resistor values"},
      {"# only comments\n\n   \n", "parts.txt: no resistor values"},
  };
  for (const auto& c : kRefused) {
    try {
      PartsFromStock(c.contents, "parts.txt");
      ADD_FAILURE() << c.contents;
    } catch (const TKelmoraError& error) {
      EXPECT_STREQ(error.what(), c.message);
      EXPECT_EQ(error.Kind(), TErrorKind::InvalidParts);
    }
  }
  // A megabyte of lines is read in one pass.
  std::string big;
  // The values run from 1R to 1000R, each 200 times, so 1000 distinct parts remain.
  for (int i = 0; i < 200000; ++i) big += std::to_string(1 + i % 1000) + "R\n";
  EXPECT_EQ(PartsFromStock(big, "big.txt").size(), 1000u);
  EXPECT_EQ(PartsWithin(PartsFromStock(big, "big.txt"), 10, 99).size(), 90u);
  EXPECT_THROW(PartsWithin({1000, 4700}, 1, 10), TKelmoraError);
}

} // namespace
} // namespace kelmora
