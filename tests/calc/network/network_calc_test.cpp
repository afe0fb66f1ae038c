// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <algorithm>

#include "calc/network/divider_calc.h"
#include "calc/network/divider_search.h"
#include "calc/network/network_calc.h"
#include "calc/parts_set.h"
#include "engine/network_text.h"
#include "calc_fixture.h"
#include "tests/support/network_reference.h"

namespace kelmora {
namespace {

// Runs the network and divider calculations against a results list and checks the lines, the parts
// behind them, the redraws and the errors raised. The search is handed in next to the context, so
// it alone decides which parts are combined. Googletest builds the fixture anew for each test, so
// a test starts with its own E24 search; the tests of set size pass a larger one instead.
class CalcNetworkTest : public CalcTest {
protected:
  TNetworkSearch search{PartsFromSelection(Series::E24, DefaultPartsMin, DefaultPartsMax)};
};

TEST_F(CalcNetworkTest, ListsTheFiveBestOfEachPartCountByPartCountThenError) {
  CalcNetwork(Context(Series::E24), "1k234", search, 2);
  const Lines& lines = results.Lines();
  ASSERT_EQ(lines.size(), 10u);
  // Worked from 1234: 1k2 is 34 short, 34 / 1234 = 2.76 %, and the trailing minus marks a value
  // below the target; 1k3 is 66 above, 5.35 %, with a space in the sign's place.
  for (const char* single : {"2.76-\t1k2", "5.35 \t1k3", "10.86-\t1k1", "18.96-\t1k", "21.56 \t1k5"}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), single), lines.end()) << single;
  }
  // The lines the walk over every network gives, fewest parts first, each count best first.
  const testing::TNetworkCatalogue catalogue(search.Parts(), 2);
  // Built from the exhaustive catalogue rather than from the search, so that a network the search
  // misses or misplaces shows up as a difference.
  Lines expected;
  for (int parts = 1; parts <= 2; ++parts) {
    for (const TRankedNetwork& best : testing::ReferenceBest(catalogue, 1234, parts, 5)) {
      expected.push_back(FineErrorColumn(PercentError(best.Value, 1234), TZeroSign::Space, ".") + '\t' + best.Text);
    }
  }
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(lines.front(), "2.76-\t1k2");
  EXPECT_EQ(lines[2], "10.86-\t1k1"); // before "18.96-", though "10.86-" sorts first as text
  // Each line's parts are the network it shows, of the parts' own values.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const TLineParts& parts = results.Parts(i);
    ASSERT_EQ(parts.Kind, TLineParts::TKind::Network) << lines[i];
    EXPECT_EQ(NetworkText(parts.Network), lines[i].substr(lines[i].find('\t') + 1));
    EXPECT_EQ(parts.Reference, 1234.0f);
    // A lambda cannot name itself, so it gets itself as an argument to descend through nested
    // members. The binary search relies on the set being in ascending order and matches floats
    // exactly.
    const auto members = [&](const auto& self, const TNetwork& network) -> bool {
      if (network.Kind == TNetworkKind::Part) return std::binary_search(search.Parts().begin(), search.Parts().end(), network.Part);
      return std::all_of(network.Members.begin(), network.Members.end(), [&](const TNetwork& m) { return self(self, m); });
    };
    EXPECT_TRUE(members(members, parts.Network)) << lines[i]; // exact parts, not their texts read back
  }
  EXPECT_EQ(lastValueText, "1k234");
  EXPECT_EQ(redraws, 2); // the clear, then the one batch
  EXPECT_TRUE(BatchesClosed());
}

TEST_F(CalcNetworkTest, TheLocaleSeparatorInTheErrorColumn) {
  CalcNetwork(Context(Series::E24, ","), "1k234", search, 1);
  EXPECT_NE(std::find(results.Lines().begin(), results.Lines().end(), "2,76-\t1k2"), results.Lines().end());
}

TEST_F(CalcNetworkTest, DesiredValueTextAsOnTheOtherPages) {
  // Each of these texts leaves the single line "Dummy" instead of an error, and the text is still
  // recorded as typed.
  for (const char* text : {"", "0", "abc"}) {
    CalcNetwork(Context(Series::E24), text, search, 4);
    EXPECT_EQ(results.Lines(), Lines{"Dummy"}) << text;
    EXPECT_EQ(lastValueText, text);
  }
  // Thirty-nine nines are about 1e39, above the largest float of about 3.4e38.
  ExpectError([&] { CalcNetwork(Context(Series::E24), std::string(39, '9'), search, 3); }, TErrorKind::Overflow,
              "thirty-nine nines");
  EXPECT_TRUE(results.Lines().empty());
}

TEST_F(CalcNetworkTest, TooManyPartsSearchNothing) {
  TPartsSet many;
  for (int i = 1; i <= 2001; ++i) many.push_back(static_cast<float>(i));
  TNetworkSearch large(many);
  ExpectError([&] { CalcNetwork(Context(Series::E24), "1k", large, 4); }, TErrorKind::InvalidParts, "2,001 parts");
  EXPECT_TRUE(results.Lines().empty());
  // The same search still serves three parts after refusing four: five lines for each of three
  // part counts make 15.
  CalcNetwork(Context(Series::E24), "1k", large, 3);
  EXPECT_EQ(results.Count(), 15u);
}

// The refusal names the part count the page asked for; the two-part lines,
// which any set has, stand before it as they are found.
TEST_F(CalcNetworkTest, TooManyPartsForDividersNameThePartsAsked) {
  TPartsSet many;
  for (int i = 1; i <= 2001; ++i) many.push_back(static_cast<float>(i));
  TNetworkSearch large(many);
  for (const int asked : {3, 4}) {
    const std::string expected = "Too many parts for dividers of " + std::to_string(asked) + ": 2001 (at most 2000)";
    try {
      CalcDividerNetworks(Context(Series::E24), {"0.5", "1", "10k", "1k"}, large, asked);
      ADD_FAILURE() << asked << ": no error";
    } catch (const TKelmoraError& error) {
      EXPECT_EQ(error.what(), expected) << asked;
      EXPECT_EQ(error.Kind(), TErrorKind::InvalidParts) << asked;
    }
    // The same request in numbers, asked of the search directly for two parts.
    const auto twoParts = BestDividers(large, {0.5f, 1000, 10000, "."}, 2);
    ASSERT_FALSE(twoParts.empty());
    // Stops here on a mismatch, since the loop below indexes both lists by one count.
    ASSERT_EQ(results.Count(), twoParts.size()) << asked;
    for (std::size_t i = 0; i < twoParts.size(); ++i) EXPECT_EQ(results.Line(i), twoParts[i].Line) << asked;
    // The batch must be closed even when the calculation ends by throwing.
    EXPECT_TRUE(BatchesClosed()) << asked;
  }
}

} // namespace
} // namespace kelmora
