// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <algorithm>

#include "calc_fixture.h"
#include "engine/find_preferred.h"
#include "engine/value_text.h"

namespace kelmora {
namespace {

using Nearest = CalcTest;
using namespace Series;

TEST_F(Nearest, Lines) {
  struct Case { std::string text; SeriesMask mask; Lines expected; };
  const Case kCases[] = {
      {"1k23", E12, {"2.44-\t1k2 ", "21.95 \t1k5 "}},
      {"1k23", E6, {"18.70-\t1k  ", "21.95 \t1k5 "}},
      {"1k", E6, {"0.00 \t1k  ", "32.00-\t680R", "50.00 \t1k5 "}},
      {"1k1", E6, {"36.36 \t1k5 ", "9.09-\t1k  "}},
      {"1k4", E6, {"28.57-\t1k  ", "7.14 \t1k5 "}}, // Nearest is Upper, listed once
      {"-1k", E6, {"0.00 \t1k  ", "32.00-\t680R", "50.00 \t1k5 "}},
      {"1k23", E192, {"0.00 \t1k23", "0.81 \t1k24", "1.63-\t1k21"}},
      {"0", E6, {"Dummy"}},
      {"abc", E192, {"Dummy"}},
      {"", E6, {"Dummy"}},
      {std::string(1 << 20, '#'), E6, {"Dummy"}},
  };
  for (const auto& c : kCases) {
    CalcNearest(Context(c.mask), c.text);
    EXPECT_EQ(results.Lines(), c.expected) << c.text.substr(0, 20);
    EXPECT_EQ(lastValueText, c.text);
    EXPECT_TRUE(BatchesClosed());
  }
}

TEST_F(Nearest, TextIsKeptAsTyped) {
  const std::string typed = "  1k2\xc3\xa9 "; // non-ASCII bytes are skipped, not lost
  CalcNearest(Context(E12), typed);
  EXPECT_EQ(lastValueText, typed);
  EXPECT_EQ(results.Lines(), (Lines{"0.00 \t1k2 ", "16.67-\t1k  ", "25.00 \t1k5 "}));
}

// The parts of each line are the values the search gave, not the line's
// texts read back (which can lie a unit of the last place off).
TEST_F(Nearest, LinesCarryTheirExactParts) {
  CalcNearest(Context(E192), "4R99");
  const PrefTriple found = FindPreferred(ParseValue("4R99"), E192);
  std::vector<float> parts;
  for (std::size_t i = 0; i < results.Count(); ++i) {
    ASSERT_EQ(results.Parts(i).Kind, TLineParts::TKind::Network);
    EXPECT_EQ(results.Parts(i).Reference, ParseValue("4R99"));
    parts.push_back(results.Parts(i).Network.Part);
  }
  std::sort(parts.begin(), parts.end());
  EXPECT_EQ(parts, (std::vector<float>{found.Lower, found.Nearest, found.Upper}));
  CalcNearest(Context(E6), "abc");
  EXPECT_EQ(results.Parts(0).Kind, TLineParts::TKind::None);
}

TEST_F(Nearest, RunIsDrawnOnceAfterTheClear) {
  CalcNearest(Context(E6), "1k");
  EXPECT_EQ(redraws, 2); // the cleared list, then the closed batch
}

TEST_F(Nearest, ErrorsLeaveTheListEmpty) {
  lastValueText = "before";
  // the text overflows: the run ends before the text is stored
  ExpectError([&] { CalcNearest(Context(E6), "1" + std::string(39, '0')); }, TErrorKind::Overflow, "digits");
  EXPECT_EQ(lastValueText, "before");
  EXPECT_EQ(results.Count(), 0u);
  // a neighbour beyond the single range: the text is stored
  const std::string big = "33" + std::string(37, '0');
  ExpectError([&] { CalcNearest(Context(E6), big); }, TErrorKind::Overflow, "neighbour");
  EXPECT_EQ(lastValueText, big);
  EXPECT_EQ(results.Count(), 0u);
}

} // namespace
} // namespace kelmora
