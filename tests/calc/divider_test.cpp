// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <algorithm>
#include <cmath>
#include <string>

#include "calc_fixture.h"
#include "engine/find_preferred.h"
#include "engine/value_text.h"

namespace kelmora {
namespace {

using Divider = CalcTest;
using namespace Series;

TEST_F(Divider, Lines) {
  struct Case { TDividerTexts texts; SeriesMask mask; Lines expected; };
  const Case kCases[] = {
      // an exact ratio shows "-"
      {{"0.5", "1", "10k", "1k"}, E6,
       {"0.00-\t10k \t10k \t5k  ", "0.00-\t15k \t15k \t7k5 ", "0.00-\t2k2 \t2k2 \t1k1 ",
        "0.00-\t3k3 \t3k3 \t1k65", "0.00-\t4k7 \t4k7 \t2k35", "0.00-\t6k8 \t6k8 \t3k4 "}},
      {{"0.3", "1", "5k", "2k"}, E6,
       {"3.98 \t15k \t6k8 \t4k68", "6.58 \t10k \t4k7 \t3k2 ", "8.91 \t6k8 \t3k3 \t2k22"}},
      {{"3", "10", "5k", "2k"}, E6,
       {"3.98 \t15k \t6k8 \t4k68", "6.58 \t10k \t4k7 \t3k2 ", "8.91 \t6k8 \t3k3 \t2k22"}},
      {{"1", "1", "10k", "1k"}, E6, {"Ratio must be < 1"}},
      {{"0.99990005", "1", "10k", "1k"}, E6, {"Ratio must be < 1"}}, // the single just above 0.9999
      {{"-1", "2", "", ""}, E6, {}},      // negative ratio, no range: nothing to place
      {{"0.5", "1", "", "1k"}, E6, {}},   // RoMax 0
      {{"0.5", "1", "1k", "10k"}, E6, {}}, // RoMin above RoMax
  };
  for (const auto& c : kCases) {
    CalcDivider(Context(c.mask), c.texts);
    EXPECT_EQ(results.Lines(), c.expected) << c.texts.Ratio << "/" << c.texts.RatioDivisor;
    EXPECT_TRUE(BatchesClosed());
  }
}

// R1 and R2 of each line, as exact preferred values, against the wanted
// ratio; RO is no part. Lines without resistors carry none.
TEST_F(Divider, LinesCarryTheirTwoResistors) {
  CalcDivider(Context(E192), {"0.3", "1", "5k", "2k"});
  const float ratio = 0.3f;
  ASSERT_GT(results.Count(), 1u);
  for (std::size_t i = 0; i < results.Count(); ++i) {
    const std::string_view line = results.Line(i);
    const TLineParts& parts = results.Parts(i);
    ASSERT_EQ(parts.Kind, TLineParts::TKind::Divider) << line;
    EXPECT_EQ(parts.Reference, ratio) << line;
    ASSERT_EQ(parts.R1.Kind, TNetworkKind::Part) << line;
    ASSERT_EQ(parts.R2.Kind, TNetworkKind::Part) << line;
    const float r1 = parts.R1.Part;
    const float r2 = parts.R2.Part;
    const std::size_t r1At = line.find('\t') + 1;
    EXPECT_EQ(line.substr(r1At, line.rfind('\t') - r1At), FormatValue(r1) + "\t" + FormatValue(r2)) << line;
    for (const float r : {r1, r2}) EXPECT_EQ(FindPreferred(r, E192).Nearest, r) << line;
  }
  CalcDivider(Context(E6), {"1", "1", "10k", "1k"});
  EXPECT_EQ(results.Parts(0).Kind, TLineParts::TKind::None);
}

TEST_F(Divider, TwoSeriesGiveMirrorPairs) {
  CalcDivider(Context(E6 | E12), {"0.5", "1", "10k", "1k"});
  const Lines& lines = results.Lines();
  EXPECT_EQ(lines.size(), 28u);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "8.33 \t3k3 \t3k9 \t1k79"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "8.33-\t3k9 \t3k3 \t1k79"), 1);
}

TEST_F(Divider, RatioJustBelowTheLimitPasses) {
  CalcDivider(Context(E6), {"0.9999", "1", "10M", "1k"});
  ASSERT_GT(results.Count(), 0u);
  EXPECT_EQ(results.Line(0), "0.00 \t100k\t1G5 \t100k ");
}

TEST_F(Divider, LocaleSeparatorInTextsAndErrorColumn) {
  CalcDivider(Context(E6, ","), {"0,5", "1", "10k", "1k"});
  ASSERT_EQ(results.Count(), 6u);
  EXPECT_EQ(results.Line(0), "0,00-\t10k \t10k \t5k  ");
  ExpectError([&] { CalcDivider(Context(E6, ","), {"0.5", "1", "10k", "1k"}); }, TErrorKind::InvalidNumber,
              "'.' under ','");
}

TEST_F(Divider, FailureTable) {
  struct Case { TDividerTexts texts; TErrorKind kind; const char* message; };
  const Case kCases[] = {
      {{"abc", "1", "10k", "1k"}, TErrorKind::InvalidNumber, "'abc' is not a valid floating point value"},
      {{"abc", "xyz", "10k", "1k"}, TErrorKind::InvalidNumber, "'abc' is not a valid floating point value"},
      {{"1", "", "10k", "1k"}, TErrorKind::InvalidNumber, "'' is not a valid floating point value"},
      {{"0.5", "0", "10k", "1k"}, TErrorKind::DivisionByZero, "Floating point division by zero"},
      {{"0", "0", "10k", "1k"}, TErrorKind::InvalidOperation, "Invalid floating point operation"},
      {{"1e39", "-1", "10k", "1k"}, TErrorKind::Overflow, "Floating point overflow"},
      {{"0", "1", "10k", "1k"}, TErrorKind::DivisionByZero, "Floating point division by zero"},
      {{"0", "1", "0", "1k"}, TErrorKind::InvalidOperation, "Invalid floating point operation"},
      {{"-1", "2", "10k", "1k"}, TErrorKind::Overflow, "Floating point overflow"},
      {{"1e-40", "1", "10k", "1k"}, TErrorKind::Overflow, "Floating point overflow"},
      {{"0.5", "1", "10k", ""}, TErrorKind::InvalidOperation, "Invalid floating point operation"},
  };
  for (const auto& c : kCases) {
    results.Add("stale");
    try {
      CalcDivider(Context(E6), c.texts);
      ADD_FAILURE() << c.texts.Ratio << "/" << c.texts.RatioDivisor << " " << c.texts.RoMin;
    } catch (const TKelmoraError& error) {
      EXPECT_EQ(error.Kind(), c.kind);
      EXPECT_STREQ(error.what(), c.message);
    }
    EXPECT_EQ(results.Count(), 0u) << c.message;
    EXPECT_TRUE(BatchesClosed()) << c.message;
  }
  // the list redraws normally on the next run
  redraws = 0;
  CalcDivider(Context(E6), {"0.5", "1", "10k", "1k"});
  EXPECT_EQ(results.Count(), 6u);
  EXPECT_EQ(redraws, 2);
}

// Near the top of the range the ideal partner overflows partway: the lines
// found until then stay and the batch is closed.
TEST_F(Divider, ErrorInsideTheWalkKeepsTheLinesFoundSoFar) {
  ExpectError([&] { CalcDivider(Context(E6), {"0.9", "1", "1" + std::string(38, '0'), "1"}); },
              TErrorKind::Overflow, "0.9 up to 1e38");
  EXPECT_GT(results.Count(), 0u);
}

// The walk starts at the Lower member around RoMin / ratio, and that first R1
// can give a line; an RO equal to either end of the range is listed.
TEST_F(Divider, FirstR1AndBothEndsOfTheRangeGiveLines) {
  struct Case { TDividerTexts texts; const char* line; const char* shows; };
  const Case kCases[] = {
      {{"0.3", "1", "100k", "1k"}, "4.17 \t3k3 \t1k5 \t1k03", "R1 3k3, the Lower member around 3k33"},
      {{"0.5", "1", "10k", "1k1"}, "0.00-\t2k2 \t2k2 \t1k1 ", "RO equal to RoMin"},
      {{"0.5", "1", "1k1", "1k"}, "0.00-\t2k2 \t2k2 \t1k1 ", "RO equal to RoMax"},
  };
  for (const auto& c : kCases) {
    CalcDivider(Context(E6), c.texts);
    const Lines& lines = results.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), c.line), 1) << c.shows;
  }
}

// Only errors strictly below the limit are listed: 1k over 15R misses the
// ratio by exactly 9.99 %, the E6 limit, and is listed only under a limit one
// unit higher.
TEST_F(Divider, ErrorEqualToTheLimitIsNotListed) {
  const TDividerTexts texts{"0.0164185371", "1", "100", "1"};
  const char* atLimit = "9.99-\t1k  \t15R \t14R8";
  CalcDivider(Context(E6), texts);
  EXPECT_EQ(std::count(results.Lines().begin(), results.Lines().end(), atLimit), 0);
  TCalcContext higher = Context(E6);
  higher.ErrLimit = std::nextafter(higher.ErrLimit, 10.0f);
  CalcDivider(higher, texts);
  EXPECT_EQ(std::count(results.Lines().begin(), results.Lines().end(), atLimit), 1);
}

// A smaller RoMin only widens the range: from a subnormal start the walk still
// passes every value of the narrower run, so every line of that run is listed.
TEST_F(Divider, SmallerRoMinKeepsEveryLine) {
  const std::string tenToThe42 = "0." + std::string(41, '0') + "1";
  const std::string tenToThe45 = "0." + std::string(44, '0') + "1";
  CalcDivider(Context(E6), {"0.5", "1", "10k", tenToThe42});
  Lines narrower = results.Lines();
  ASSERT_GT(narrower.size(), 100u);
  CalcDivider(Context(E6), {"0.5", "1", "10k", tenToThe45});
  Lines wider = results.Lines();
  EXPECT_TRUE(BatchesClosed());
  std::sort(narrower.begin(), narrower.end());
  std::sort(wider.begin(), wider.end());
  EXPECT_TRUE(std::includes(wider.begin(), wider.end(), narrower.begin(), narrower.end()))
      << wider.size() << " lines against " << narrower.size();
}

} // namespace
} // namespace kelmora
