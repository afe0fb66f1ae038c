// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "calc/network/leg_form_calc.h"
#include "calc/network/network_calc.h"
#include "calc/parts_set.h"
#include "calc/worst_case.h"
#include "calc_fixture.h"
#include "engine/network.h"

namespace kelmora {
namespace {

class LegFormCalc : public CalcTest {
protected:
  // The forms over E12 from 100R to 100k, the search made when asked for.
  void Run(const TLegFormTexts& texts, int maxParts) {
    TCalcContext calc = Context(Series::E12);
    calc.Range = TPartsRange{100, 100000};
    searchesMade = 0;
    CalcLegForm(calc, texts, [&]() -> TNetworkSearch& {
      ++searchesMade;
      return search.emplace(PartsSetOf(PartsChoiceOf(calc)));
    }, maxParts);
  }

  std::vector<std::string> AllLines() const {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < results.Count(); ++i) lines.emplace_back(results.Line(i));
    return lines;
  }

  std::optional<TNetworkSearch> search;
  int searchesMade = 0;
};

// Each form lists the five best of each part count, its parts those of the
// line's legs, its last column what they achieve.
TEST_F(LegFormCalc, ListsTheBestOfEachPartCountWithWhatTheyAchieve) {
  const struct {
    TLegFormTexts Texts;
    long double Wanted;
  } cases[] = {
      {{TLegFormKind::Feedback, "3,3", "100k", "1k", "0,8"}, 3.3L},
      {{TLegFormKind::Gain, "11", "100k", "0"}, 11},
      {{TLegFormKind::Ratio, "0,47", "1M", "100"}, 0.47L},
  };
  for (const auto& c : cases) {
    const std::string what(LegFormName(c.Texts.Kind));
    TCalcContext calc = Context(Series::E12, ",");
    calc.Range = TPartsRange{100, 100000};
    CalcLegForm(calc, c.Texts, [&]() -> TNetworkSearch& { return search.emplace(PartsSetOf(PartsChoiceOf(calc))); }, 3);
    ASSERT_EQ(results.Count(), 10u) << what;
    for (std::size_t i = 0; i < results.Count(); ++i) {
      const TLineParts parts = results.Parts(i);
      ASSERT_EQ(parts.Kind, TLineParts::TKind::Form) << what;
      EXPECT_EQ(static_cast<int>(Resistors(parts).size()), i < 5 ? 2 : 3) << what << ": " << results.Line(i);
      const long double achieved = parts.Form.Achieved(NetworkValue(parts.R1), NetworkValue(parts.R2));
      const std::string line(results.Line(i));
      EXPECT_EQ(line.substr(line.rfind('\t') + 1), AchievedText(achieved, ",")) << what;
      EXPECT_EQ(parts.Form.Target, c.Wanted) << what;
    }
  }
}

TEST_F(LegFormCalc, AGainOfElevenMetExactlyByTenToOne) {
  Run({TLegFormKind::Gain, "11", "1k", "0"}, 2);
  ASSERT_GE(results.Count(), 2u);
  // Exact with two values each, by text: "10k" before "1k\t" before "1k2".
  EXPECT_EQ(AllLines(), (std::vector<std::string>{"0.00-\t10k\t1k\t909R\t11.00", "0.00-\t1k\t100R\t90R9\t11.00",
                                                   "0.00-\t1k2\t120R\t109R\t11.00", "0.00-\t1k5\t150R\t136R\t11.00",
                                                   "0.00-\t1k8\t180R\t164R\t11.00"}));
}

// The pin current is read as a number or in letter code, either sign.
TEST_F(LegFormCalc, APinCurrentInLetterCodeIsTheNumber) {
  for (const auto& [letters, number] : {std::pair{"50n", "5e-8"}, std::pair{"-1u", "-0.000001"}}) {
    Run({TLegFormKind::Feedback, "3.3", "100k", "1k", "0.8", letters}, 3);
    const auto byLetters = AllLines();
    Run({TLegFormKind::Feedback, "3.3", "100k", "1k", "0.8", number}, 3);
    EXPECT_EQ(AllLines(), byLetters) << letters;
    Run({TLegFormKind::Feedback, "3.3", "100k", "1k", "0.8", ""}, 3);
    EXPECT_NE(AllLines(), byLetters) << letters << " against none";
  }
}

// A bad number is refused before anything is searched, with a message that
// names the input, and the list is left empty.
TEST_F(LegFormCalc, RefusesWhatTheFormCannotTake) {
  const struct {
    TLegFormTexts Texts;
    TErrorKind Kind;
    const char* Message;
  } cases[] = {
      {{TLegFormKind::Feedback, "3.3", "10k", "1k", "0"}, TErrorKind::InvalidInput, "Vref must be above 0: '0'"},
      {{TLegFormKind::Feedback, "3.3", "10k", "1k", "-1"}, TErrorKind::InvalidInput, "Vref must be above 0: '-1'"},
      {{TLegFormKind::Feedback, "0.8", "10k", "1k", "0.8"}, TErrorKind::InvalidInput, "Vout must be above Vref: '0.8'"},
      {{TLegFormKind::Feedback, "3.3", "10k", "1k", "0.8", "5x"}, TErrorKind::InvalidNumber,
       "'5x' is not a valid floating point value"},
      {{TLegFormKind::Feedback, "3,3", "10k", "1k", "0.8"}, TErrorKind::InvalidNumber,
       "'3,3' is not a valid floating point value"},
      {{TLegFormKind::Gain, "1", "10k", "1k"}, TErrorKind::InvalidInput, "Gain must be above 1: '1'"},
      {{TLegFormKind::Gain, "0.5", "10k", "1k"}, TErrorKind::InvalidInput, "Gain must be above 1: '0.5'"},
      {{TLegFormKind::Ratio, "0", "10k", "1k"}, TErrorKind::InvalidInput, "Ratio must be above 0: '0'"},
      {{TLegFormKind::Ratio, "", "10k", "1k"}, TErrorKind::InvalidNumber, "'' is not a valid floating point value"},
  };
  for (const auto& c : cases) {
    results.Add("an earlier line");
    try {
      Run(c.Texts, 4);
      ADD_FAILURE() << c.Message << ": no error";
    } catch (const TKelmoraError& error) {
      EXPECT_EQ(error.Kind(), c.Kind) << c.Message;
      EXPECT_STREQ(error.what(), c.Message);
    }
    EXPECT_EQ(searchesMade, 0) << c.Message;
    EXPECT_EQ(results.Count(), 0u) << c.Message;
  }
}

// A pin that gives out more current than any R2 draws: every line would show
// a negative output.
TEST_F(LegFormCalc, APinCurrentThatLeavesEveryOutputNegativeIsRefused) {
  ExpectError([&] { Run({TLegFormKind::Feedback, "3.3", "100k", "1k", "0.8", "-1"}, 3); }, TErrorKind::InvalidInput,
              "-1 A");
  try {
    Run({TLegFormKind::Feedback, "3.3", "100k", "1k", "0.8", "-1"}, 2);
  } catch (const TKelmoraError& error) {
    EXPECT_STREQ(error.what(), "Pin current makes every Vout negative: '-1'");
  }
  EXPECT_EQ(results.Count(), 0u);
  // A smaller one leaves lines of either sign, and they are listed.
  Run({TLegFormKind::Feedback, "3.3", "100k", "1k", "0.8", "-20u"}, 2);
  EXPECT_GT(results.Count(), 0u);
}

// An RO range that admits nothing gives no lines, as on the Divider page.
TEST_F(LegFormCalc, AnEmptyRangeOfROGivesNoLines) {
  for (const auto& [most, least] : {std::pair{"1k", "2k"}, std::pair{"0", "0"}, std::pair{"10M", "5M"}}) {
    Run({TLegFormKind::Gain, "2", most, least}, 4);
    EXPECT_EQ(results.Count(), 0u) << most << " .. " << least;
  }
}

// The worst case holds the reference at the end of its tolerance that moves
// the output the same way as the parts.
TEST_F(LegFormCalc, TheWorstCaseOfAFeedbackLineCountsTheReference) {
  const TTolerances onePercent{Series::E12, TTolerance::Read("1")};
  Run({TLegFormKind::Feedback, "3.3", "100k", "1k", "0.8", "", TTolerance::Read("1")}, 3);
  ASSERT_EQ(results.Count(), 10u);
  // The first of three parts meets 3.3 V exactly: 100k over 22k+10k, s = 3.125.
  ASSERT_EQ(results.Line(5), "0.00-\t100k\t22k+10k\t24k2\t3.300");
  const TLineParts parts = results.Parts(5);
  const long double r1 = NetworkValue(parts.R1);
  const long double r2 = NetworkValue(parts.R2);
  const auto worst = WorstCase(parts, onePercent);
  ASSERT_TRUE(worst);
  EXPECT_EQ(worst->Low, 0.8L * 0.99L * (1 + r1 * 0.99L / (r2 * 1.01L)));
  EXPECT_EQ(worst->High, 0.8L * 1.01L * (1 + r1 * 1.01L / (r2 * 0.99L)));
  Run({TLegFormKind::Feedback, "3.3", "100k", "1k", "0.8", "", std::nullopt}, 3);
  const auto withoutReference = WorstCase(results.Parts(5), onePercent);
  EXPECT_GT(withoutReference->Low, worst->Low);
  EXPECT_LT(withoutReference->High, worst->High);
  EXPECT_EQ(WorstCaseText(parts, onePercent, "."),
            "With 1 % parts and a 1 % reference: Vout 3.218 \u2026 3.384 (2.49- \u2026 2.55)");
}

// A negative pin current large enough turns R1's direction: a higher R1 then lowers the output.
TEST_F(LegFormCalc, ANegativePinCurrentTurnsTheDirectionOfR1) {
  TLegForm form{TLegFormKind::Feedback, 2, 1, -1e-3L};
  const TLineParts parts = TLineParts::OfForm(TNetwork::OfPart(1000), TNetwork::OfPart(10000), form, std::nullopt);
  const auto worst = WorstCase(parts, {Series::E12, TTolerance::Read("10")});
  ASSERT_TRUE(worst);
  // dVout/dR1 = Vref / R2 + IPIN < 0: R1 high and R2 high give the lowest output.
  EXPECT_EQ(worst->Low, form.Achieved(1000 * 1.1L, 10000 * 1.1L));
  EXPECT_EQ(worst->High, form.Achieved(1000 * 0.9L, 10000 * 0.9L));
}

} // namespace
} // namespace kelmora
