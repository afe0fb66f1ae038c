// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "calc/network/leg_form_calc.h"
#include "calc/parts_set.h"
#include "calc/plan/need_lines.h"
#include "tests/support/divider_reference.h"
#include "tests/support/network_reference.h"

namespace kelmora {
namespace {

using testing::TNetworkCatalogue;

// What a need's lines should be: every line of the enumeration of its page,
// part count by part count, within the limit and, where asked, with both
// ends of the worst case within it; each line's columns after its error.
struct TExpected {
  long double Error;
  std::string Columns;
  TLineParts Parts;
};

std::string ColumnsOf(const std::string& line) { return line.substr(line.find('\t') + 1); }

class NeedLines : public ::testing::Test {
protected:
  NeedLines() : parts_(PartsFromSelection(Series::E12, 100, 10000)), search_(parts_), catalogue_(parts_, 2) {}

  TPlanNeed Need(const std::string& text) { return ReadPlanText(text + "\n", "board.txt").Needs.front(); }

  // The enumeration is asked, for each part count, for one line more than
  // the search found within the limit before `worst` (ranking every line
  // would take minutes): where the search missed one, that one is within.
  std::vector<TExpected> Expected(const TPlanNeed& need) {
    TPlanNeed anyWorst = need;
    anyWorst.Worst.reset();
    const TNeedLines found = LinesWithin(anyWorst, search_, tolerances_);
    const auto countOf = [&](int parts) {
      return static_cast<std::size_t>(std::count_if(found.Lines.begin(), found.Lines.end(),
                                                    [parts](const TNeedLine& line) { return line.Parts == parts; })) + 1;
    };
    const float roMin = need.Ro ? need.Ro->first : 0;
    const float roMax = need.Ro ? need.Ro->second : std::numeric_limits<float>::max();
    std::vector<TExpected> all;
    if (need.Kind == TNeedKind::Value) {
      const float desired = std::stof(need.Inputs[0]);
      for (int parts = 1; parts <= need.Parts; ++parts) {
        for (const TRankedNetwork& network : testing::ReferenceBest(catalogue_, desired, parts, countOf(parts))) {
          all.push_back({network.Error, network.Text, TLineParts::OfNetwork(network.Network, desired).WithFineError()});
        }
      }
    } else if (need.Kind == TNeedKind::Divider) {
      const float r = static_cast<float>(std::stold(need.Inputs[0]) / std::stold(need.Inputs[1]));
      for (int parts = 2; parts <= need.Parts; ++parts) {
        for (const TRankedDivider& divider : testing::ReferenceBestDividers(catalogue_, {r, roMin, roMax, "."}, parts, countOf(parts))) {
          all.push_back({divider.Error, ColumnsOf(divider.Line), TLineParts::OfDivider(divider.R1, divider.R2, r).WithFineError()});
        }
      }
    } else {
      const bool feedback = need.Kind == TNeedKind::Feedback;
      TLegFormTexts texts{need.Kind == TNeedKind::Feedback ? TLegFormKind::Feedback
                          : need.Kind == TNeedKind::Gain   ? TLegFormKind::Gain
                                                           : TLegFormKind::Ratio,
                          need.Inputs[feedback ? 1 : 0], {}, {}};
      if (feedback) {
        texts.Vref = need.Inputs[0];
        texts.PinCurrent = need.PinCurrent;
      }
      const TLegForm form = ReadLegForm(texts, ".");
      for (int parts = 2; parts <= need.Parts; ++parts) {
        for (const TRankedDivider& legs : testing::ReferenceBestLegs(catalogue_, {form, roMin, roMax, "."}, parts, countOf(parts))) {
          all.push_back({legs.Error, ColumnsOf(legs.Line), TLineParts::OfForm(legs.R1, legs.R2, form, need.VrefTolerance)});
        }
      }
    }
    std::vector<TExpected> within;
    for (TExpected& line : all) {
      if (line.Error * 100 > need.Within) continue;
      if (need.Worst) {
        const auto worst = WorstCase(line.Parts, tolerances_);
        if (std::fabs(worst->LowError) > *need.Worst || std::fabs(worst->HighError) > *need.Worst) continue;
      }
      within.push_back(std::move(line));
    }
    return within;
  }

  TPartsSet parts_;
  TNetworkSearch search_;
  TNetworkCatalogue catalogue_;
  TTolerances tolerances_{Series::E12, TTolerance::Read("1")};
};

// Each kind's lines within its limit are every line of its page's
// enumeration that is, in its page's order, asked for past the first
// count the search is given.
TEST_F(NeedLines, AreEveryLineOfTheEnumerationWithinTheLimit) {
  const char* const needs[] = {
      "R1 value 4700 1%",
      "R2 value 1234 2% parts 2",
      "R3 value 1000 20%", // 1k2 misses by exactly 20 %, at the limit
      "D1 divider 1 3 0.5% ro 1k..10k parts 3",
      "D2 divider 1 11 5% parts 2",
      "F1 feedback 0.8 3.3 1% ro 1k..100k parts 3",
      "F2 feedback 0.8 3.3 1% parts 3 pin 50n",
      "F3 feedback 1.25 5 2% parts 3 vref 1% worst 4%",
      "G1 gain 11 0.1% parts 4",
      "K1 ratio 4.7 2% parts 3",
      "K2 ratio 0.5 10% parts 2 worst 11%",
  };
  for (const char* text : needs) {
    const TPlanNeed need = Need(text);
    const TNeedLines found = LinesWithin(need, search_, tolerances_);
    const std::vector<TExpected> expected = Expected(need);
    EXPECT_FALSE(found.Cut) << text;
    ASSERT_EQ(found.Lines.size(), expected.size()) << text;
    ASSERT_GT(expected.size(), 0u) << text;
    if (need.Name == "R3") {
      EXPECT_EQ(found.Lines.back().Columns, "1k2") << "the limit itself is within";
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(found.Lines[i].Columns, expected[i].Columns) << text << ", line " << i;
      EXPECT_EQ(found.Lines[i].Error, expected[i].Error) << text << ", line " << i;
      EXPECT_EQ(found.Lines[i].Parts, static_cast<int>(Resistors(expected[i].Parts).size())) << text;
    }
  }
}

// A part count with more lines within the limit than the most taken keeps
// its best, and says so; the best line's error is kept for the message of
// a need that nothing meets.
TEST_F(NeedLines, SayWhenTheyAreCutAndHowNearTheBestCame) {
  const TPlanNeed wide = Need("G1 gain 2 50% parts 3");
  const TNeedLines cut = LinesWithin(wide, search_, tolerances_, 3);
  EXPECT_TRUE(cut.Cut);
  EXPECT_EQ(cut.Lines.size(), 6u);
  const TNeedLines none = LinesWithin(Need("R1 value 1111 0.001%"), search_, tolerances_);
  EXPECT_TRUE(none.Lines.empty());
  ASSERT_TRUE(none.BestPercent);
  EXPECT_GT(*none.BestPercent, 0.001L);
  EXPECT_FALSE(none.Cut);
}

} // namespace
} // namespace kelmora
