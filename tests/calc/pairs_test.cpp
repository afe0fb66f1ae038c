// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/error_column.h"
#include "calc/preferred_walk.h"
#include "calc/worst_case.h"
#include "calc_fixture.h"
#include "engine/find_preferred.h"
#include "engine/value_text.h"

namespace kelmora {
namespace {

using Pairs = CalcTest;
using namespace Series;

using Calculation = void (*)(const TCalcContext&, std::string_view);

TEST_F(Pairs, SeriesLines) {
  struct Case { const char* text; SeriesMask mask; Lines expected; };
  const Case kCases[] = {
      {"1k", E6, {"1.00 \t680R\t330R"}},
      {"1k", E12, {"0.00 \t820R\t180R", "1.00 \t680R\t330R", "3.00 \t560R\t470R"}},
      {"1k3", E6, {"2.31 \t1k  \t330R", "4.62 \t680R\t680R"}},
      {"2k", E6, {"0.00 \t1k  \t1k  ", "1.50-\t1k5 \t470R"}},
      {"1k", E24,
       {"0.00 \t820R\t180R", "0.10 \t910R\t91R ", "1.00 \t620R\t390R", "1.00 \t680R\t330R",
        "1.00-\t560R\t430R", "1.00-\t750R\t240R", "2.00-\t510R\t470R"}},
      {"abc", E6, {"Dummy"}},
  };
  for (const auto& c : kCases) {
    CalcSeries(Context(c.mask), c.text);
    EXPECT_EQ(results.Lines(), c.expected) << c.text << " mask " << int(c.mask);
    EXPECT_EQ(lastValueText, c.text);
  }
}

TEST_F(Pairs, ParallelLines) {
  struct Case { const char* text; SeriesMask mask; Lines expected; };
  const Case kCases[] = {
      {"1k", E6, {"3.13 \t1k5 \t3k3 "}}, // an exact half goes up
      {"1k", E12, {"1.00-\t1k8 \t2k2 ", "1.18-\t1k2 \t5k6 ", "3.57-\t1k5 \t2k7 "}},
      {"1k", E24,
       {"0.00 \t1k1 \t11k ", "0.00 \t1k5 \t3k  ", "0.00 \t2k  \t2k  ", "0.18-\t1k3 \t4k3 ",
        "0.47 \t1k6 \t2k7 ", "0.54 \t1k2 \t6k2 ", "1.00-\t1k8 \t2k2 "}},
      // the limit test uses the unrounded error: -9.9748 % is listed, -9.9910 % is not
      {"555R4", E6, {"1.52 \t680R\t3k3 ", "9.97-\t1k  \t1k  "}},
      {"555R5", E6, {"1.50 \t680R\t3k3 "}},
      {"", E6, {"Dummy"}},
  };
  for (const auto& c : kCases) {
    CalcParallel(Context(c.mask), c.text);
    EXPECT_EQ(results.Lines(), c.expected) << c.text << " mask " << int(c.mask);
    EXPECT_EQ(lastValueText, c.text);
  }
}

// Each line's parts are the pair it shows, R1 first as written, as exact
// preferred values whose combination gives the line's error column.
TEST_F(Pairs, LinesCarryTheirPairInTheLinesOrder) {
  struct Case { Calculation calculation; TNetworkKind joint; const char* text; SeriesMask mask; };
  const Case kCases[] = {
      {CalcSeries, TNetworkKind::Series, "1k", E24},
      {CalcSeries, TNetworkKind::Series, "4R99", E192},
      {CalcParallel, TNetworkKind::Parallel, "1k", E24},
      {CalcParallel, TNetworkKind::Parallel, "4R99", E192},
  };
  for (const auto& c : kCases) {
    c.calculation(Context(c.mask), c.text);
    const float d = ParseValue(c.text);
    ASSERT_GT(results.Count(), 1u) << c.text;
    for (std::size_t i = 0; i < results.Count(); ++i) {
      const std::string_view line = results.Line(i);
      const TLineParts& parts = results.Parts(i);
      ASSERT_EQ(parts.Kind, TLineParts::TKind::Network) << line;
      EXPECT_EQ(parts.Reference, d) << line;
      ASSERT_EQ(parts.Network.Kind, c.joint) << line;
      ASSERT_EQ(parts.Network.Members.size(), 2u) << line;
      const float r1 = parts.Network.Members[0].Part;
      const float r2 = parts.Network.Members[1].Part;
      EXPECT_EQ(line.substr(line.find('\t')), "\t" + FormatValue(r1) + "\t" + FormatValue(r2)) << line;
      for (const float r : {r1, r2}) EXPECT_EQ(FindPreferred(r, c.mask).Nearest, r) << line;
      const long double value = c.joint == TNetworkKind::Series
                                    ? static_cast<long double>(r1) + r2
                                    : static_cast<long double>(r1) * r2 / (static_cast<long double>(r1) + r2);
      EXPECT_EQ(line.substr(0, line.find('\t')), ErrorColumn(PercentError(value, d), ".")) << line;
    }
  }
  CalcSeries(Context(E6), "abc");
  EXPECT_EQ(results.Parts(0).Kind, TLineParts::TKind::None);
}

// With no tolerance both ends of a line are the line itself: the worst case
// combines the pair as the line does (a parallel pair as A · B / (A + B)), so
// its columns are the line's own. 1k5 | 3k is exactly 1k that way, a few
// units of the last place below as 1 / (1/1k5 + 1/3k).
TEST_F(Pairs, WorstCaseWithoutToleranceIsTheLine) {
  struct Case { Calculation calculation; const char* text; SeriesMask mask; };
  const Case kCases[] = {
      {CalcParallel, "1k", E24},  {CalcParallel, "497R6", E192}, {CalcParallel, "3k3", E12 | E96},
      {CalcParallel, "75R", E24}, {CalcSeries, "1k", E24},       {CalcSeries, "200R8", E192},
  };
  const TTolerances none{0, TTolerance::Read("0")};
  for (const auto& c : kCases) {
    c.calculation(Context(c.mask), c.text);
    ASSERT_GT(results.Count(), 1u) << c.text;
    for (std::size_t i = 0; i < results.Count(); ++i) {
      const std::string_view line = results.Line(i);
      const std::string own(line.substr(0, line.find('\t')));
      const auto worst = WorstCase(results.Parts(i), none);
      ASSERT_TRUE(worst) << line;
      EXPECT_EQ(WorstCaseColumns(results.Parts(i), *worst, "."), own + "\t" + own) << c.text << ": " << line;
    }
  }
}

// Only errors strictly below the limit are listed: 1k in parallel with 1k
// misses 555R4938 by exactly 9.99 %, the E6 limit, and is listed only under a
// limit one unit higher.
TEST_F(Pairs, ErrorEqualToTheLimitIsNotListed) {
  const char* atLimit = "9.99-\t1k  \t1k  ";
  CalcParallel(Context(E6), "555R4938");
  EXPECT_EQ(results.Lines(), (Lines{"1.50 \t680R\t3k3 "}));
  TCalcContext higher = Context(E6);
  higher.ErrLimit = std::nextafter(higher.ErrLimit, 10.0f);
  CalcParallel(higher, "555R4938");
  EXPECT_EQ(std::count(results.Lines().begin(), results.Lines().end(), atLimit), 1);
}

// Between d / 2.01 and d / 2 (or 2d and 2.01d) a pair is met from both ends
// and listed twice; every line stays inside the limit and in the list's order.
TEST_F(Pairs, FineSeriesWalksMeetPairsTwice) {
  struct Case { Calculation calculation; const char* text; const char* twice; const char* alsoListed; };
  const Case kCases[] = {
      {CalcSeries, "200R8", "0.10 \t101R\t100R", "0.00-\t200R\t796m"},
      {CalcParallel, "497R6", "0.12-\t988R\t1k  ", "0.00 \t499R\t178k"},
  };
  for (const auto& c : kCases) {
    c.calculation(Context(E192), c.text);
    const Lines& lines = results.Lines();
    EXPECT_EQ(lines.size(), 59u) << c.text;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), c.twice), 2) << c.text;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), c.alsoListed), 1) << c.text;
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end(), TResultsList::Precedes));
    for (const auto& line : lines) EXPECT_LT(std::stof(line), 2.0f) << line;
  }
}

TEST_F(Pairs, ErrorsNearTheTopOfTheRange) {
  const std::string nearTop = "3" + std::string(38, '0');
  ExpectError([&] { CalcSeries(Context(E6), nearTop); }, TErrorKind::Overflow, "series 3e38");
  EXPECT_EQ(lastValueText, nearTop);

  // the bound 2.01 × d overflows before the batch opens
  const std::string tooLarge = "17" + std::string(37, '0');
  ExpectError([&] { CalcParallel(Context(E6), tooLarge); }, TErrorKind::Overflow, "parallel bound");
  EXPECT_EQ(lastValueText, tooLarge);
  // the partner overflows inside the walk
  ExpectError([&] { CalcParallel(Context(E6), "12" + std::string(37, '0')); }, TErrorKind::Overflow,
              "parallel partner");
  EXPECT_EQ(results.Count(), 0u);

  // the list still works after an error
  CalcParallel(Context(E6), "1k");
  EXPECT_EQ(results.Lines(), (Lines{"3.13 \t1k5 \t3k3 "}));
}

// Below 10^-38 neighbouring preferred values round to one single; the walks
// go on to the next distinct one, so the run finds its full set of pairs and
// meets each stepping value once.
TEST_F(Pairs, WalksVisitEveryValueInTheSubnormalRange) {
  struct Case { Calculation calculation; const char* text; std::size_t lines; };
  const Case kCases[] = {
      {CalcSeries, "0.000000000000000000000000000001p", 58},
      {CalcParallel, "0.000000000000000000000000000001p", 58},
  };
  for (const auto& c : kCases) {
    c.calculation(Context(E192), c.text);
    const Lines& lines = results.Lines();
    EXPECT_EQ(lines.size(), c.lines) << c.text;
    EXPECT_TRUE(BatchesClosed());
    std::vector<std::string> firstValues;
    for (const auto& line : lines) firstValues.push_back(line.substr(line.find('\t') + 1, 8));
    std::sort(firstValues.begin(), firstValues.end());
    EXPECT_EQ(std::adjacent_find(firstValues.begin(), firstValues.end()), firstValues.end()) << "a value met twice";
  }
}

} // namespace
} // namespace kelmora
