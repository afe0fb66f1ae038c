// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>
#include <gtest/gtest.h>

#include "engine/errors.h"
#include "engine/pref_table.h"

namespace kelmora {
namespace {

// Checks a table whose indices 100 to 1000 each hold a bit mask of the series containing that
// value, and the listing limit derived from a series selection. The scan of one decade turns a
// series bit back into an ascending list, which the tests compare with the geometric formula, with
// written-out lists and with the lists of other series. E24 is matched to the formula first, and
// E12 and E6 are then taken as regular steps through it.
bool Has(int index, SeriesMask series) { return (PrefEntry(index) & series) != 0; }

// The members of a series within one decade, in table indices 100..999.
std::vector<int> Members(SeriesMask series) {
  std::vector<int> members;
  // Ascending order makes position i the i-th value of the series, which the index comparisons
  // below rely on. The scan stops before 1000: that is the next decade's 100 and would lengthen
  // the list by one.
  for (int i = 100; i < 1000; ++i) {
    if (Has(i, series)) members.push_back(i);
  }
  return members;
}

TEST(PrefTable, CheckRows) {
  // An entry is the sum of its series bits: 220 holds 39 = 32 + 4 + 2 + 1, for E3, E24, E12 and
  // E6.
  struct Row { int index; SeriesMask entry; };
  // E3 is 32, E48 64; 100 and 1000 carry all seven
  constexpr Row kRows[] = {{100, 127}, {101, 16}, {102, 24}, {105, 88}, {120, 22}, {150, 31}, {220, 39},
                           {240, 20},  {470, 55}, {750, 92}, {919, 0},  {920, 16}, {953, 88}, {1000, 127}};
  for (const auto& row : kRows) EXPECT_EQ(PrefEntry(row.index), row.entry) << row.index;

  // The 206 are the 192 values of E192, the 13 of E24 that E192 lacks (270 is one), and 1000.
  const auto nonZero = std::count_if(PrefTable.begin(), PrefTable.end(), [](SeriesMask m) { return m != 0; });
  EXPECT_EQ(PrefTable.size(), 901u);
  EXPECT_EQ(nonZero, 206);
}

// The fine series follow the geometric formula round(10^(i/N) × 100) but for the
// published exceptions; E24 is the formula on two digits with eight exceptions.
TEST(PrefTable, SeriesFollowTheFormulaButForThePublishedValues) {
  auto formula = [](int count, int i, double scale) {
    return static_cast<int>(std::lround(std::pow(10.0, i / static_cast<double>(count)) * scale));
  };
  const auto e96 = Members(Series::E96);
  // ASSERT rather than EXPECT: a list of the wrong length ends the test before the loop can index
  // past its end.
  ASSERT_EQ(e96.size(), 96u);
  for (int i = 0; i < 96; ++i) EXPECT_EQ(e96[static_cast<std::size_t>(i)], formula(96, i, 100)) << i;

  const auto e192 = Members(Series::E192);
  ASSERT_EQ(e192.size(), 192u);
  for (int i = 0; i < 192; ++i) {
    // Only i = 185 takes the exception: the formula gives 919.48, rounded to 919, where the series
    // has 920.
    const int expected = formula(192, i, 100) == 919 ? 920 : formula(192, i, 100);
    EXPECT_EQ(e192[static_cast<std::size_t>(i)], expected) << i;
  }

  const std::map<int, int> published = {{26, 27}, {29, 30}, {32, 33}, {35, 36},
                                        {38, 39}, {42, 43}, {46, 47}, {83, 82}};
  const auto e24 = Members(Series::E24);
  ASSERT_EQ(e24.size(), 24u);
  for (int i = 0; i < 24; ++i) {
    // Two digits first, then times ten for the table index: i = 10 gives 26.1, rounded to 26,
    // published as 27, so index 270.
    const int rounded = formula(24, i, 10);
    const int expected = published.contains(rounded) ? published.at(rounded) : rounded;
    EXPECT_EQ(e24[static_cast<std::size_t>(i)], expected * 10) << i;
  }

  const auto e12 = Members(Series::E12);
  const auto e6 = Members(Series::E6);
  ASSERT_EQ(e12.size(), 12u);
  ASSERT_EQ(e6.size(), 6u);
  for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(e12[i], e24[2 * i]);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(e6[i], e24[4 * i]);
}

// E3 and E48 as IEC 60063 publishes them, and as it forms them: every
// second value of E6 and of E96.
TEST(PrefTable, E3AndE48AreThePublishedLists) {
  const std::vector<int> e3{100, 220, 470};
  const std::vector<int> e48{100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169, 178, 187, 196, 205,
                             215, 226, 237, 249, 261, 274, 287, 301, 316, 332, 348, 365, 383, 402, 422, 442,
                             464, 487, 511, 536, 562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};
  EXPECT_EQ(Members(Series::E3), e3);
  EXPECT_EQ(Members(Series::E48), e48);
  const auto e6 = Members(Series::E6);
  const auto e96 = Members(Series::E96);
  for (std::size_t i = 0; i < e3.size(); ++i) EXPECT_EQ(e3[i], e6[2 * i]) << i;
  for (std::size_t i = 0; i < e48.size(); ++i) EXPECT_EQ(e48[i], e96[2 * i]) << i;
  // Every index that is in no series stays so: E3 and E48 add no value of their own.
  for (int i = PrefTableFirst; i <= PrefTableLast; ++i) {
    // Unlike the lists above, this loop also covers index 1000.
    EXPECT_FALSE(Has(i, Series::E3) && !Has(i, Series::E6)) << i;
    EXPECT_FALSE(Has(i, Series::E48) && !Has(i, Series::E96)) << i;
  }
}

TEST(PrefTable, IndexOutsideTheTableIsARangeCheckError) {
  // 99 and 1001 are the nearest indices outside the table; -1 covers a negative one.
  for (int index : {99, 1001, -1}) {
    try {
      PrefEntry(index);
      ADD_FAILURE() << index;
    } catch (const TKelmoraError& error) {
      EXPECT_EQ(error.Kind(), TErrorKind::RangeCheck);
      EXPECT_STREQ(error.what(), "Range check error");
    }
  }
}

TEST(ListingLimit, FinestSelectedSeriesSetsTheLimit) {
  struct Case { SeriesMask mask; float previous; float expected; };
  // Where a series is selected, the previous limit differs from the expected one, so handing back
  // the old limit would fail. An empty selection keeps the previous limit.
  constexpr Case kCases[] = {
      {Series::E6, 2.0f, 9.99f},
      {Series::E12, 2.0f, 9.99f},
      {Series::E6 | Series::E24, 9.99f, 8.0f},
      {Series::E12 | Series::E192, 9.99f, 2.0f},
      {Series::E96, 9.99f, 2.0f},
      {Series::All, 9.99f, 2.0f},
      {Series::E3, 2.0f, 9.99f},
      {Series::E48, 9.99f, 4.0f},
      {Series::E3 | Series::E48, 9.99f, 4.0f},
      {Series::E24 | Series::E48, 9.99f, 4.0f},
      {Series::E3 | Series::E24, 9.99f, 8.0f},
      {Series::E48 | Series::E96, 9.99f, 2.0f},
      {Series::E48 | Series::E192, 9.99f, 2.0f},
      {0, 2.0f, 2.0f},
      {0, 8.0f, 8.0f},
  };
  for (const auto& c : kCases) EXPECT_EQ(ListingLimit(c.mask, c.previous), c.expected) << int(c.mask);
  EXPECT_EQ(ListingLimit(Series::E6, 0), 9.98999977f);
}

} // namespace
} // namespace kelmora
