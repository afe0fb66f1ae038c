// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "calc/error_column.h"
#include "calc/worst_case.h"
#include "engine/float_rules.h"
#include "engine/network_text.h"
#include "engine/value_text.h"

namespace kelmora {
namespace {

TTolerance Percent(const char* text) { return *TTolerance::Read(text); }

TLineParts Network(const char* text, const char* desired) {
  return TLineParts::OfNetwork(ReadNetwork(text), ParseValue(desired));
}

TEST(WorstCase, CornersWorkedOutByHand) {
  struct Case {
    TLineParts parts;
    TTolerances tolerances;
    long double low, high;
    const char* columns;
  };
  const Case kCases[] = {
      {Network("1k+1k", "2k"), {0, Percent("5")}, 1900, 2100, "5.00-\t5.00 "},
      // The series' own tolerance: both parts are E24 members.
      {Network("1k2+22R", "1k222"), {Series::E24, {}}, 1160.9L, 1283.1L, "5.00-\t5.00 "},
      // 1k is an E96 member too, the tightest selected series that holds it; 2k2 only E6.
      {Network("1k+2k2", "3k2"), {Series::E6 | Series::E96, {}}, 990 + 1760, 1010 + 2640, "14.06-\t14.06 "},
      // 1k5 is in E24 and E96: the tighter one sets 1 %.
      {Network("1k5+1k5", "3k"), {Series::E24 | Series::E96, {}}, 2970, 3030, "1.00-\t1.00 "},
      // A part in no selected series takes 1 %.
      {Network("1k+1k", "2k"), {0, {}}, 1980, 2020, "1.00-\t1.00 "},
      {Network("4k7", "4k7"), {Series::E6, {}}, 3760, 5640, "20.00-\t20.00 "},
      {Network("1k|1k", "500"), {0, Percent("10")}, 450, 550, "10.00-\t10.00 "},
      // No tolerance: both ends are the line itself, and its error.
      {Network("1k2+33R", "1k23"), {0, Percent("0")}, 1233, 1233, "0.24 \t0.24 "},
      // A divider is lowest with R1 high and R2 low; the columns are the divider's.
      {TLineParts::OfDivider(10000, 10000, 0.5f), {Series::E96, {}}, 9900.0L / 20000, 10100.0L / 20000, "1.00-\t1.00 "},
      {TLineParts::OfDivider(10000, 10000, 0.5f), {0, Percent("0")}, 0.5L, 0.5L, "0.00-\t0.00-"},
      // The fine column's lines write their worst case in it, with their own sign for 0.
      {Network("1k+1k", "2k").WithFineError(), {0, Percent("0.1")}, 1998, 2002, "0.100-\t0.100 "},
      {Network("1k+1k", "2k").WithFineError(), {0, Percent("0")}, 2000, 2000, "0.00 \t0.00 "},
      {Network("1k+1k", "2k").WithFineError(), {0, Percent("5")}, 1900, 2100, "5.00-\t5.00 "},
      {TLineParts::OfDivider(10000, 10000, 0.5f).WithFineError(), {0, Percent("0.01")}, 0.49995L, 0.50005L,
       "0.0100-\t0.0100 "},
      {TLineParts::OfDivider(10000, 10000, 0.5f).WithFineError(), {0, Percent("0")}, 0.5L, 0.5L, "0.00-\t0.00-"},
      // A form's line always has it: gain 1 + R1 / R2 with R1 low and R2 high, then the reverse.
      {TLineParts::OfForm(ReadNetwork("10k"), ReadNetwork("1k"), {TLegFormKind::Gain, 11}, std::nullopt),
       {0, Percent("0.01")}, 1 + 9999.0L / 1000.1L, 1 + 10001.0L / 999.9L, "0.0182-\t0.0182 "},
      {TLineParts::OfForm(ReadNetwork("10k"), ReadNetwork("1k"), {TLegFormKind::Gain, 11}, std::nullopt),
       {0, Percent("0")}, 11, 11, "0.00-\t0.00-"},
  };
  for (const auto& c : kCases) {
    const auto worst = WorstCase(c.parts, c.tolerances);
    ASSERT_TRUE(worst) << c.columns;
    EXPECT_NEAR(static_cast<double>(worst->Low), static_cast<double>(c.low), 1e-12 * static_cast<double>(c.low)) << c.columns;
    EXPECT_NEAR(static_cast<double>(worst->High), static_cast<double>(c.high), 1e-12 * static_cast<double>(c.high)) << c.columns;
    EXPECT_EQ(WorstCaseColumns(c.parts, *worst, "."), c.columns);
  }
  EXPECT_FALSE(WorstCase(TLineParts{}, {Series::E6, {}}));
}

// A divider's errors are those of its ratio stored as a single, as the
// line's own column is: 0.495 at extended precision is 1 % off 0.5, stored
// a few units of the last place less.
TEST(WorstCase, ADividersErrorsAreOfItsStoredRatio) {
  for (const char* tolerance : {"1", "0.5", "0.1", "5"}) {
    const auto worst = WorstCase(TLineParts::OfDivider(10000, 10000, 0.5f), {0, Percent(tolerance)});
    ASSERT_TRUE(worst) << tolerance;
    EXPECT_EQ(worst->LowError, PercentError(Store(worst->Low), 0.5f)) << tolerance << " %";
    EXPECT_EQ(worst->HighError, PercentError(Store(worst->High), 0.5f)) << tolerance << " %";
  }
}

TEST(WorstCase, TheTooltipSentence) {
  struct Case {
    TLineParts parts;
    TTolerances tolerances;
    const char* separator;
    const char* text;
  };
  const Case kCases[] = {
      {Network("1k2+33R", "1k23"), {Series::E24, {}}, ".", "With 5 % parts: 1k17 \u2026 1k29 (4.77- \u2026 5.26)"},
      {TLineParts::OfDivider(10000, 10000, 0.5f), {Series::E96, {}}, ".",
       "With 1 % parts: ratio 0.495 \u2026 0.505 (1.00- \u2026 1.00)"},
      {Network("1k+2k2", "3k2"), {Series::E6 | Series::E96, {}}, ".",
       "With 1 to 20 % parts: 2k75 \u2026 3k65 (14.06- \u2026 14.06)"},
      {Network("1k02", "1k"), {Series::E192, {}}, ",", "With 0,5 % parts: 1k01 \u2026 1k03 (1,49 \u2026 2,51)"},
      {TLineParts{}, {Series::E6, {}}, ".", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(WorstCaseText(c.parts, c.tolerances, c.separator), c.text);
}

// Random networks of up to eight parts: with one tolerance t for all parts
// the ends are (1 ∓ t) times the value, to the rounding of extended
// precision; with each part's own the value lies between them.
TEST(WorstCase, EndsScaleTheValue) {
  std::mt19937 random(7);
  const float kParts[] = {1, 4.7f, 22, 150, 1000, 1200, 3300, 47000, 1e6f, 2.2e6f};
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kParts) - 1);
  for (int i = 0; i < 2000; ++i) {
    std::string text = LetterCode(kParts[pick(random)]);
    for (int parts = 1 + static_cast<int>(random() % 8); parts > 1; --parts) {
      const char* join = random() % 2 ? "+" : "|";
      text = random() % 2 ? "(" + text + ")" + join + LetterCode(kParts[pick(random)])
                          : LetterCode(kParts[pick(random)]) + join + text;
    }
    const TLineParts line = TLineParts::OfNetwork(ReadNetwork(text), 1000);
    const long double value = NetworkValue(line.Network);
    for (const char* t : {"0.5", "1", "5", "20", "99"}) {
      const auto worst = WorstCase(line, {0, Percent(t)});
      const long double scale = std::stold(t) / 100;
      EXPECT_NEAR(static_cast<double>(worst->Low / ((1 - scale) * value) - 1), 0, 1e-17) << text << " at " << t;
      EXPECT_NEAR(static_cast<double>(worst->High / ((1 + scale) * value) - 1), 0, 1e-17) << text << " at " << t;
    }
    const auto own = WorstCase(line, {Series::E6 | Series::E24 | Series::E192, {}});
    EXPECT_LT(own->Low, value) << text;
    EXPECT_GT(own->High, value) << text;
  }
}

} // namespace
} // namespace kelmora
