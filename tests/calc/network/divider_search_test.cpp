// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "calc/network/divider_search.h"
#include "calc/parts_set.h"
#include "calc/stock_file.h"
#include "engine/errors.h"
#include "engine/network_text.h"
#include "tests/support/divider_reference.h"

namespace kelmora {
namespace {

using testing::ReferenceBestDividers;
using testing::ReferenceBestLegs;
using testing::NearIdealBestDividers;
using testing::NearIdealBestLegs;
using testing::TNetworkCatalogue;

std::string Describe(const std::vector<TRankedDivider>& dividers) {
  std::string text;
  for (const TRankedDivider& divider : dividers) {
    text += "  " + divider.Line + "  |e| " + std::to_string(static_cast<double>(divider.Error)) + " distinct " +
            std::to_string(divider.Distinct) + "\n";
  }
  return text;
}

// The same dividers in the same order, with the same |e| to the last bit.
::testing::AssertionResult SameDividers(const std::vector<TRankedDivider>& found,
                                        const std::vector<TRankedDivider>& expected) {
  bool same = found.size() == expected.size();
  for (std::size_t i = 0; same && i < found.size(); ++i) {
    same = found[i].Line == expected[i].Line && found[i].Error == expected[i].Error &&
           found[i].Distinct == expected[i].Distinct && found[i].R1 == expected[i].R1 && found[i].R2 == expected[i].R2;
  }
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "found:\n" << Describe(found) << "expected:\n" << Describe(expected);
}

struct TSubject {
  std::string Name;
  TPartsSet Parts;
  std::unique_ptr<TNetworkSearch> Search;
  std::unique_ptr<TNetworkCatalogue> Catalogue;
};

class DividerSearch : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    const auto add = [](std::string name, TPartsSet parts) {
      subjects_.push_back({std::move(name), parts, std::make_unique<TNetworkSearch>(parts),
                           std::make_unique<TNetworkCatalogue>(parts, 2)});
    };
    add("stock", PartsFromStock("1\n4R7\n10\n22\n47\n100\n150\n330\n1k\n1k2\n4k7\n10k\n68k\n", "stock"));
    add("E6 1R..1k", PartsFromSelection(Series::E6, 1, 1000));
    add("E12 10R..4k7", PartsFromSelection(Series::E12, 10, 4700));
  }
  static void TearDownTestSuite() { subjects_.clear(); }

  // Ratios spread over (0, 1) on a log scale from both ends, the ends
  // themselves, and ratios that dividers of the set meet exactly; RO ranges
  // from a point to wide ones, some beyond the set, some with an end that a
  // divider's RO meets exactly.
  static std::vector<TDividerQuery> Queries(const TSubject& subject, std::mt19937& random) {
    std::vector<TDividerQuery> queries;
    const auto& legs = subject.Catalogue->OfParts(1);
    const double lo = std::log(subject.Parts.front() / 4.0);
    const double hi = std::log(subject.Parts.back() * 4.0);
    std::uniform_real_distribution<double> spread(lo, hi);
    std::uniform_real_distribution<double> width(0, std::log(1000.0));
    std::uniform_real_distribution<double> towardAnEnd(std::log(1e-4), std::log(0.5));
    const auto ratio = [&](int i) {
      const float near = static_cast<float>(std::exp(towardAnEnd(random)));
      return i % 2 == 0 ? near : 1 - near;
    };
    for (int i = 0; i < 16; ++i) {
      const double min = std::exp(spread(random));
      queries.push_back({ratio(i), static_cast<float>(min), static_cast<float>(min * std::exp(width(random))), "."});
    }
    // 10^-30 and the single just below 1 leave every divider far off, where
    // the walk's windows leave the singles' range and it reads the values.
    for (const float r : {1e-4f, 0.9999f, 0.5f, 0.3f, 1e-30f, 0.99999994f}) {
      queries.push_back({r, 0, 1e9f, "."});                                      // everything
      queries.push_back({r, 1e9f, 2e9f, "."});                                   // nothing
      queries.push_back({r, 0, subject.Parts.front() / 8, "."});                // nothing
    }
    for (int i = 0; i < 8; ++i) {
      // A part over a part: RO a·b / (a + b), met exactly as an end of the range.
      const long double a = legs[random() % legs.size()].Ranked.Value;
      const long double b = legs[random() % legs.size()].Ranked.Value;
      const float ro = static_cast<float>(DividerOutput(a, b));
      const float r = static_cast<float>(DividerRatio(a, b));
      if (i % 2 == 0) queries.push_back({r, ro, ro * 3, "."});
      else queries.push_back({r, ro / 3, ro, "."});
      queries.push_back({r, ro, ro, "."});
    }
    for (int i = 0; i < 4; ++i) {
      const float part = subject.Parts[random() % subject.Parts.size()];
      queries.push_back({0.5f, part / 2, part / 2, ","});
    }
    return queries;
  }

  static std::vector<TSubject> subjects_;
};

std::vector<TSubject> DividerSearch::subjects_;

TEST_F(DividerSearch, EqualsTheEnumerationOfEveryDividerForEachCountAndSplit) {
  std::mt19937 random(20261217);
  for (const TSubject& subject : subjects_) {
    for (const TDividerQuery& query : Queries(subject, random)) {
      for (int parts = 2; parts <= 4; ++parts) {
        SCOPED_TRACE(subject.Name + ", ratio " + std::to_string(query.Ratio) + ", RO " + std::to_string(query.RoMin) +
                     " .. " + std::to_string(query.RoMax) + ", " + std::to_string(parts) + " parts");
        const auto expected = ReferenceBestDividers(*subject.Catalogue, query, parts, 5);
        ASSERT_TRUE(SameDividers(BestDividers(*subject.Search, query, parts, 5), expected));
        // The best alone is the first of the five: a run that keeps one prunes hardest.
        const auto first = std::vector<TRankedDivider>(expected.begin(), expected.begin() + (expected.empty() ? 0 : 1));
        ASSERT_TRUE(SameDividers(BestDividers(*subject.Search, query, parts, 1), first));
        // Cut into parts searched on threads of their own, each with a run of
        // its own, the best merged: the parts' ends fall anywhere among the R1.
        for (const TDividerTasks tasks : {TDividerTasks{1, 3}, TDividerTasks{5, 4}}) {
          ASSERT_TRUE(SameDividers(BestDividers(*subject.Search, query, parts, 5, tasks), expected));
        }
      }
    }
  }
}

// Each form over targets spread on a log scale, at the ends of what it
// takes and met exactly by a pair of the set, with pin currents of either
// sign up to ones that dominate the output, over RO ranges from everything
// to nothing: the search equals the enumeration line for line and bit for bit.
TEST_F(DividerSearch, EachFormEqualsTheEnumerationOfEveryPairOfLegs) {
  std::mt19937 random(20261218);
  const auto spread = [&](double least, double most) {
    return std::exp(std::uniform_real_distribution<double>(std::log(least), std::log(most))(random));
  };
  for (const TSubject& subject : subjects_) {
    const auto& legs = subject.Catalogue->OfParts(1);
    const auto exactS = [&] {
      const long double a = legs[random() % legs.size()].Ranked.Value;
      const long double b = legs[random() % legs.size()].Ranked.Value;
      return a / b;
    };
    std::vector<TLegForm> forms;
    for (const long double g : {1.0001L, 1.5L, 2.0L, 11.0L, 1e4L, 1 + exactS(), 1 + exactS(), 1.0L + spread(1e-5, 1e5)}) {
      forms.push_back({TLegFormKind::Gain, g, 0, 0});
    }
    for (const long double k : {1e-4L, 0.5L, 1.0L, 3.3L, 1e4L, exactS(), exactS(), static_cast<long double>(spread(1e-5, 1e5))}) {
      forms.push_back({TLegFormKind::Ratio, k, 0, 0});
    }
    const double middle = std::sqrt(static_cast<double>(subject.Parts.front()) * subject.Parts.back());
    for (const long double vref : {0.6L, 0.8L, 1.25L}) {
      for (const long double pin : {0.0L, 5e-8L, -1e-6L, 0.3L / middle, -0.3L / middle, 1e-3L}) {
        forms.push_back({TLegFormKind::Feedback, vref * (1 + exactS()), vref, pin});
        forms.push_back({TLegFormKind::Feedback, vref * static_cast<long double>(spread(1.0001, 1e3)), vref, pin});
      }
    }
    const float least = subject.Parts.front();
    const float most = subject.Parts.back();
    const struct {
      float RoMin;
      float RoMax;
    } ranges[] = {{0, 1e9f}, {least, most / 4}, {most / 3, most / 3}, {most * 4, most * 8}};
    for (const TLegForm& form : forms) {
      for (const auto& range : ranges) {
        const TLegFormQuery query{form, range.RoMin, range.RoMax, "."};
        // Four parts of the densest set only for the dividers above: its enumeration is slow.
        for (int parts = 2; parts <= (subject.Parts.size() > 20 ? 3 : 4); ++parts) {
          SCOPED_TRACE(subject.Name + ", " + std::string(LegFormName(form.Kind)) + " " +
                       std::to_string(static_cast<double>(form.Target)) + " vref " +
                       std::to_string(static_cast<double>(form.Vref)) + " pin " +
                       std::to_string(static_cast<double>(form.PinCurrent)) + ", RO " + std::to_string(range.RoMin) +
                       " .. " + std::to_string(range.RoMax) + ", " + std::to_string(parts) + " parts");
          const auto expected = ReferenceBestLegs(*subject.Catalogue, query, parts, 5);
          ASSERT_TRUE(SameDividers(BestLegs(*subject.Search, query, parts, 5), expected));
          const auto first = std::vector<TRankedDivider>(expected.begin(), expected.begin() + (expected.empty() ? 0 : 1));
          ASSERT_TRUE(SameDividers(BestLegs(*subject.Search, query, parts, 1), first));
          ASSERT_TRUE(SameDividers(BestLegs(*subject.Search, query, parts, 5, TDividerTasks{3, 4}), expected));
        }
      }
    }
  }
}

// Over a dense set the best of four parts come within parts per 10^15, far
// closer than a single places the ideal partner of an R1: the walks must
// start where double puts it, and a target near 1 + 0 must keep its digits
// through the subtraction. Too dense to rank every pair, the set is checked
// against the plain walk from each R1's ideal partner at extended precision.
TEST(DividerSearchDense, FourPartsOfADenseSetEqualThePlainWalk) {
  const TPartsSet parts = PartsFromSelection(Series::E192, 100, 10000);
  TNetworkSearch search(parts);
  const TNetworkCatalogue catalogue(parts, 2);
  for (const float ratio : {1.0f / 11, 1.0f / 3, 0.123456f, 0.9999f}) {
    for (int count = 3; count <= 4; ++count) {
      const TDividerQuery query{ratio, 0, 1e9f, "."};
      ASSERT_TRUE(SameDividers(BestDividers(search, query, count), NearIdealBestDividers(catalogue, query, count, 5)))
          << ratio << ", " << count << " parts";
    }
  }
  const TLegForm forms[] = {{TLegFormKind::Gain, 11, 0, 0},           {TLegFormKind::Gain, 1.0000001L, 0, 0},
                            {TLegFormKind::Gain, 1.37L, 0, 0},         {TLegFormKind::Ratio, 0.123456L, 0, 0},
                            {TLegFormKind::Feedback, 3.3L, 0.8L, 0},   {TLegFormKind::Feedback, 0.6000001L, 0.6L, 0},
                            {TLegFormKind::Feedback, 5, 1.25L, 5e-5L}, {TLegFormKind::Feedback, 3.3L, 0.8L, -2e-6L}};
  for (const TLegForm& form : forms) {
    for (int count = 3; count <= 4; ++count) {
      const TLegFormQuery query{form, 100, 1e9f, "."};
      ASSERT_TRUE(SameDividers(BestLegs(search, query, count), NearIdealBestLegs(catalogue, query, count, 5)))
          << LegFormName(form.Kind) << " " << static_cast<double>(form.Target) << ", " << count << " parts";
    }
  }
}

// Over E192 from 1R to 1G the best four-part dividers of 1/11 miss by parts
// per 10^16, among them 74R1+5R9 over 6R42+1R58: the five found are at least
// as close as the fifth of those known, which an ideal partner placed in
// single, some 10^-8 off, walks past.
TEST(DividerSearchDense, TheBestOfAllE192AreAsCloseAsDividersKnownToBe) {
  TNetworkSearch search(PartsFromSelection(Series::E192, DefaultPartsMin, DefaultPartsMax));
  const float ratio = 1.0f / 11;
  const auto errorOf = [&](const char* r1, const char* r2) {
    return RankError(DividerRatio(NetworkValue(ReadNetwork(r1)), NetworkValue(ReadNetwork(r2))), ratio);
  };
  const long double known[] = {errorOf("74R1+5R9", "6R42+1R58"), errorOf("74R1+5R9", "6R9+1R1"),
                               errorOf("74R1+5R9", "6R57+1R43"), errorOf("74R1+5R9", "6R65+1R35"),
                               errorOf("94R2+15R8", "35R2|16R")};
  const long double fifth = *std::max_element(std::begin(known), std::end(known));
  const auto found = BestDividers(search, {ratio, 0, 1e9f, "."}, 4);
  ASSERT_EQ(found.size(), 5u);
  for (const TRankedDivider& divider : found) EXPECT_LE(divider.Error, fifth) << divider.Line;
}

// The plain walk is itself the enumeration where every pair can be ranked.
TEST_F(DividerSearch, ThePlainWalkEqualsTheEnumeration) {
  const TSubject& subject = subjects_.back();
  for (const float ratio : {0.3f, 1e-4f, 0.9999f}) {
    const TDividerQuery query{ratio, 10, 1e4f, "."};
    ASSERT_TRUE(SameDividers(NearIdealBestDividers(*subject.Catalogue, query, 4, 5),
                             ReferenceBestDividers(*subject.Catalogue, query, 4, 5))) << ratio;
  }
  for (const TLegForm& form : {TLegForm{TLegFormKind::Gain, 3.7L, 0, 0}, TLegForm{TLegFormKind::Feedback, 3.3L, 0.8L, 1e-4L}}) {
    const TLegFormQuery query{form, 10, 1e4f, "."};
    ASSERT_TRUE(SameDividers(NearIdealBestLegs(*subject.Catalogue, query, 4, 5),
                             ReferenceBestLegs(*subject.Catalogue, query, 4, 5))) << LegFormName(form.Kind);
  }
}

// A pin current that gives out far more than R2 draws: every output is
// negative, the window of s reaches below 0, and toward smaller R1 its
// partners' upper end grows instead of shrinking; the walk down must not
// stop where an R1 has none.
TEST(DividerSearchForms, AWindowThatGrowsTowardSmallerR1) {
  const TPartsSet parts{333e12f, 999e12f};
  TNetworkSearch search(parts);
  const TNetworkCatalogue catalogue(parts, 2);
  const TLegForm form{TLegFormKind::Feedback, 0xc.80000000042c7p+3L, 0xc.7ffffffff66ep+3L, -0x8.cc37efb24c3031cp-43L};
  const TLegFormQuery query{form, 0, 0x1.5d5f7p+48f, "."};
  for (const std::size_t count : {std::size_t{1}, std::size_t{5}}) {
    ASSERT_TRUE(SameDividers(BestLegs(search, query, 3, count, TDividerTasks{1, 1}),
                             ReferenceBestLegs(catalogue, query, 3, count))) << count;
  }
}

TEST_F(DividerSearch, AKnownCaseInFull) {
  // 1k and 2k2, four parts: the exact halves are a leg over its copy, of
  // which 1k|1k (RO 250R), 2k2+1k (1k6) and others fall outside the range;
  // 2k2|2k2 over 1k+1k and its mirror miss by 29 %; 1k+1k over 2k2|1k and
  // 2k2+1k over 2k2|2k2 both give 11/43, of two values each, and go by text.
  TNetworkSearch search(PartsFromStock("1k\n2k2\n", "two"));
  const std::vector<TRankedDivider> found = BestDividers(search, {0.5f, 500, 1100, "."}, 4);
  std::vector<std::string> lines;
  for (const auto& divider : found) lines.push_back(divider.Line);
  EXPECT_EQ(lines, (std::vector<std::string>{"0.00-\t1k+1k\t1k+1k\t1k  ", "0.00-\t2k2|2k2\t2k2|2k2\t550R",
                                             "29.03 \t2k2|2k2\t1k+1k\t710R", "29.03-\t1k+1k\t2k2|2k2\t710R",
                                             "48.84-\t1k+1k\t2k2|1k\t512R"}));
  ASSERT_EQ(found.size(), 5u);
  EXPECT_EQ(found[4].Distinct, 2);
  EXPECT_EQ(NetworkText(found[4].R2), "2k2|1k");
}

TEST_F(DividerSearch, ExactDividersOfTheirOwnPartsAmongMany) {
  // 0.25 exactly: 5k+1k over 1k+1k uses R1's own parts alone, as do
  // 5k|1k over 1k|1k and 10k+2k over 2k+2k; beside them scaled copies with
  // a third value, and nothing with one value meets 0.25, so the best are
  // exact with two values each and the walk must not pass them over.
  const TPartsSet parts = PartsFromStock("1k\n2k\n5k\n10k\n1k5\n750R\n3k\n", "own parts");
  TNetworkSearch search(parts);
  const TNetworkCatalogue catalogue(parts, 2);
  for (const std::size_t count : {std::size_t{1}, std::size_t{5}, std::size_t{12}}) {
    const TDividerQuery query{0.25f, 0, 1e9f, "."};
    const auto expected = ReferenceBestDividers(catalogue, query, 4, count);
    ASSERT_TRUE(SameDividers(BestDividers(search, query, 4, count), expected)) << count;
    ASSERT_EQ(expected.front().Error, 0);
    ASSERT_EQ(expected.front().Distinct, 2);
  }
}

TEST_F(DividerSearch, TiesFarFromTheRatioGoByText) {
  // No divider of these comes near 3·10^-8: a leg over its copy halved
  // misses by 6.49·10^8 %, with 666T and with 999T alike but for the last
  // bits of |e|, far more than the slack on a small error.
  const TPartsSet parts = PartsFromStock("1p\n666T\n999T\n", "far");
  TNetworkSearch search(parts);
  const TNetworkCatalogue catalogue(parts, 2);
  const TDividerQuery query{3.08023225e-08f, 3.79437187e+12f, 1.73331727e+15f, "."};
  for (const TDividerTasks tasks : {TDividerTasks{}, TDividerTasks{1, 2}}) {
    ASSERT_TRUE(SameDividers(BestDividers(search, query, 4, 5, tasks), ReferenceBestDividers(catalogue, query, 4, 5)));
  }
}

TEST_F(DividerSearch, AnROMetExactlyBesideAFarLargerPartner) {
  // 1p over 999T: RO at extended precision is 1p itself, so RoMin = 1p
  // admits it, though a double bound on R2 puts the partner at infinity.
  const TPartsSet parts = PartsFromStock("1p\n999T\n", "far");
  TNetworkSearch search(parts);
  const TNetworkCatalogue catalogue(parts, 2);
  for (const TDividerQuery& query : {TDividerQuery{0.00373086426f, parts.front(), 3.82959846e9f, "."},
                                     TDividerQuery{0.5f, 0, parts.front(), "."}}) {
    const auto found = BestDividers(search, query, 2, 4);
    const auto expected = ReferenceBestDividers(catalogue, query, 2, 4);
    ASSERT_EQ(found.size(), expected.size()) << query.Ratio;
    for (std::size_t i = 0; i < found.size(); ++i) EXPECT_EQ(found[i].Line, expected[i].Line);
  }
  EXPECT_EQ(BestDividers(search, {0.00373086426f, parts.front(), 3.82959846e9f, "."}, 2, 4).size(), 2u);
}

TEST(DividerSearchLimits, RefusesWhatItCannotSearch) {
  TNetworkSearch search(PartsFromSelection(Series::E6, 1, 1000));
  const TDividerQuery query{0.5f, 100, 1000, "."};
  for (const int parts : {1, 5}) EXPECT_THROW(BestDividers(search, query, parts), TKelmoraError);
  for (const float ratio : {0.0f, 1.0f, -0.5f}) EXPECT_THROW(BestDividers(search, {ratio, 100, 1000, "."}, 3), TKelmoraError);
  TPartsSet many;
  for (int i = 1; i <= static_cast<int>(MaxPartsForFour) + 1; ++i) many.push_back(static_cast<float>(i));
  TNetworkSearch tooMany(many);
  EXPECT_NO_THROW(BestDividers(tooMany, query, 2));
  try {
    BestDividers(tooMany, query, 3);
    ADD_FAILURE() << "no error";
  } catch (const TKelmoraError& error) {
    EXPECT_STREQ(error.what(), "Too many parts for dividers of 3: 2001 (at most 2000)");
  }
}

} // namespace
} // namespace kelmora
