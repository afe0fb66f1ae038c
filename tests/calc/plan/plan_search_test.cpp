// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <random>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "calc/plan/plan_search.h"
#include "engine/errors.h"
#include "tests/support/plan_reference.h"

namespace kelmora {
namespace {

using std::chrono::steady_clock;

// Checks the plan search against a reference on small random boards, and by properties that must
// hold on boards too large for one. The random tests pass a generator with a constant seed through
// RandomProblem to SolvePlan, TradeOff or both, and attach the text from Describe to their checks
// so that a failing board can be read from the log. Two hand-written tests cover scoring, the
// empty problem and a need without lines. This deadline is taken once, at static initialisation,
// and is shared by the searches meant to finish.
const steady_clock::time_point kFar = steady_clock::now() + std::chrono::hours(1);

// Random boards a draw; fewer under the sanitizers, which run the searches
// some forty times slower.
#ifdef KELMORA_SANITIZED
constexpr int kRounds = 100;
#else
constexpr int kRounds = 600;
#endif

// What a random problem is drawn from. Loads, parts and texts come from small
// sets so that plans tie on every rule; `nearLoads` adds a Load one step above
// 0.5, which vanishes in the rounding of a sum next to another 0.5.
struct TDraw {
  // Inclusive upper ends of ranges that start at 1, so each must be at least 1. The initialisers
  // go by position, so the order of these fields matters.
  int maxNeeds, maxCandidates, maxValues, maxWidth;
  bool nearLoads;
};

// Takes all its numbers from one generator in a fixed order: adding, removing or moving a pick
// changes the rest of this board and the later ones of the same seed.
TPlanProblem RandomProblem(std::mt19937& rng, const TDraw& draw) {
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const int values = pick(1, draw.maxValues);
  TPlanProblem problem;
  for (int v = 0; v < values; ++v) problem.IsHave.push_back(pick(0, 3) == 0);
  // The neighbour of 0.5 stands last so that the index range can leave it out. 0.5 plus that
  // neighbour lies halfway between 1 and the next long double and rounds to even, to 1, just like
  // 0.5 + 0.5: the sums tie while the largest Loads differ.
  const long double loads[] = {0.0L, 0.25L, 0.5L, 0.75L, 1.0L, std::nextafter(0.5L, 1.0L)};
  // "b" stands twice, so half the lines on average carry the same text.
  const char* const texts[] = {"a", "b", "ab", "b"};
  const int needs = pick(1, draw.maxNeeds);
  for (int i = 0; i < needs; ++i) {
    std::vector<TPlanCandidate> candidates;
    const int count = pick(1, draw.maxCandidates);
    for (int j = 0; j < count; ++j) {
      TPlanCandidate c;
      // The width may not exceed the number of distinct values, or the loop below would never end.
      const int width = pick(1, std::min(draw.maxWidth, values));
      while (static_cast<int>(c.Values.size()) < width) {
        const auto v = static_cast<std::uint32_t>(pick(0, values - 1));
        // A repeated value is dropped and drawn again, so a line holds exactly `width` distinct
        // values.
        if (std::find(c.Values.begin(), c.Values.end(), v) == c.Values.end()) c.Values.push_back(v);
      }
      std::sort(c.Values.begin(), c.Values.end());
      c.Parts = pick(1, 3);
      c.Load = loads[pick(0, draw.nearLoads ? 5 : 4)];
      c.Text = texts[pick(0, 3)];
      candidates.push_back(std::move(c));
    }
    problem.Needs.push_back(std::move(candidates));
  }
  return problem;
}

std::string Describe(const TPlanProblem& problem) {
  std::ostringstream out;
  out << "have:";
  for (std::size_t v = 0; v < problem.IsHave.size(); ++v)
    if (problem.IsHave[v]) out << ' ' << v;
  for (std::size_t i = 0; i < problem.Needs.size(); ++i) {
    out << "\nneed " << i << ':';
    for (const TPlanCandidate& c : problem.Needs[i]) {
      out << " {";
      for (const auto v : c.Values) out << v << ',';
      // With the default six digits 0.5 and its neighbour would print alike; 21 digits tell apart
      // any two long doubles with a 64-bit significand.
      out << " p" << c.Parts << " l" << std::setprecision(21) << c.Load << " " << c.Text << '}';
    }
  }
  return out.str();
}

// The number of plans the reference would have to rank: 1 for no needs, 0 as soon as one need has
// no lines.
std::size_t Combinations(const TPlanProblem& problem) {
  std::size_t product = 1;
  for (const auto& candidates : problem.Needs) product *= candidates.size();
  return product;
}

// Compares Loads exactly, without a tolerance, so both sums must round the same way. Comparing
// Chosen as well means that ties must be broken alike, not just that the figures match.
void ExpectSamePlan(const TPlanChoice& got, const TPlanChoice& want, const std::string& what) {
  EXPECT_EQ(got.Chosen, want.Chosen) << what;
  EXPECT_EQ(got.NewValues, want.NewValues) << what;
  EXPECT_EQ(got.Parts, want.Parts) << what;
  EXPECT_EQ(got.MaxLoad, want.MaxLoad) << what;
  EXPECT_EQ(got.SumLoad, want.SumLoad) << what;
}

// The index of a row goes into the seed, so a new row belongs at the end; moving one changes its
// boards.
const TDraw kDraws[] = {
    {7, 6, 10, 3, false}, // the general case
    {4, 6, 4, 2, false},  // few values: many plans tie on rule 1
    {7, 3, 10, 1, false}, // one value a line
    {5, 6, 10, 4, true},  // Loads whose difference the sum loses
    {7, 6, 3, 3, true},   // almost everything shared
};

TEST(PlanSearch, EqualsEveryCombinationRanked) {
  for (std::size_t d = 0; d < std::size(kDraws); ++d) {
    std::mt19937 rng(static_cast<unsigned>(1000 + d));
    for (int round = 0; round < kRounds; ++round) {
      const TPlanProblem problem = RandomProblem(rng, kDraws[d]);
      // Seven needs of six lines make 279936 plans, too many to rank each round. The generator has
      // already moved on, so the next round gets another board; a skipped round is not made up
      // for.
      if (Combinations(problem) > 20000) continue;
      const TPlanOutcome outcome = SolvePlan(problem, kFar);
      const std::string what = "draw " + std::to_string(d) + " round " + std::to_string(round) + "\n" + Describe(problem);
      ASSERT_TRUE(outcome.Proven) << what;
      ExpectSamePlan(outcome.Best, testing::ReferenceBestPlan(problem), what);
      EXPECT_EQ(outcome.LowerBound, outcome.Best.NewValues) << what;
      // The EXPECT checks don't leave the test by themselves; this stops after the first bad board
      // instead of flooding the log.
      if (::testing::Test::HasFailure()) return;
    }
  }
}

TEST(PlanSearch, TradeOffEqualsEveryCombinationRanked) {
  for (std::size_t d = 0; d < std::size(kDraws); ++d) {
    std::mt19937 rng(static_cast<unsigned>(2000 + d));
    for (int round = 0; round < kRounds / 2; ++round) {
      const TPlanProblem problem = RandomProblem(rng, kDraws[d]);
      if (Combinations(problem) > 20000) continue;
      const std::vector<TTradeOffPoint> got = TradeOff(problem, kFar);
      const std::vector<TTradeOffPoint> want = testing::ReferenceTradeOff(problem);
      const std::string what = "draw " + std::to_string(d) + " round " + std::to_string(round) + "\n" + Describe(problem);
      // Must be fatal: the loop below indexes both lists by the same p.
      ASSERT_EQ(got.size(), want.size()) << what;
      for (std::size_t p = 0; p < got.size(); ++p) {
        const std::string at = what + "\npoint " + std::to_string(p);
        EXPECT_EQ(got[p].NewValues, want[p].NewValues) << at;
        EXPECT_EQ(got[p].MaxLoad, want[p].MaxLoad) << at;
        EXPECT_EQ(got[p].Need, want[p].Need) << at;
        EXPECT_TRUE(got[p].Proven) << at;
        ExpectSamePlan(got[p].Plan, want[p].Plan, at);
      }
      if (::testing::Test::HasFailure()) return;
    }
  }
}

// Cut short at once, by the clock or by a cancel: a real plan, never called
// proven, and a lower bound no higher than the true best.
TEST(PlanSearch, StoppedAtOnceGivesAnUnprovenPlanAndATrueBound) {
  struct Stop { const char* what; steady_clock::time_point deadline; bool cancel; };
  const Stop kStops[] = {
      {"deadline passed", steady_clock::now() - std::chrono::seconds(1), false},
      {"cancelled", kFar, true},
  };
  for (const Stop& s : kStops) {
    // Seeded anew for each stop, so both kinds of stop see the same boards.
    std::mt19937 rng(77);
    TPlanHooks hooks;
    // The hook stays empty in the deadline case, and the cancel case has a distant deadline, so
    // each stop has a single cause.
    if (s.cancel) hooks.Cancelled = [] { return true; };
    for (int round = 0; round < kRounds / 2; ++round) {
      const TPlanProblem problem = RandomProblem(rng, kDraws[0]);
      if (Combinations(problem) > 20000) continue;
      const std::string what = std::string(s.what) + " round " + std::to_string(round) + "\n" + Describe(problem);
      const TPlanOutcome outcome = SolvePlan(problem, s.deadline, hooks);
      const TPlanChoice best = testing::ReferenceBestPlan(problem);
      EXPECT_FALSE(outcome.Proven) << what;
      EXPECT_LE(outcome.LowerBound, best.NewValues) << what;
      EXPECT_LE(outcome.LowerBound, outcome.Best.NewValues) << what;
      ASSERT_EQ(outcome.Best.Chosen.size(), problem.Needs.size()) << what;
      // The indices are checked before ScorePlan looks up lines with them.
      for (std::size_t i = 0; i < problem.Needs.size(); ++i) ASSERT_LT(outcome.Best.Chosen[i], problem.Needs[i].size()) << what;
      ExpectSamePlan(outcome.Best, ScorePlan(problem, outcome.Best.Chosen), what);
      // A trade-off stopped at once gives no points at all, unlike SolvePlan, which still returns
      // a plan.
      EXPECT_TRUE(TradeOff(problem, s.deadline, hooks).empty()) << what;
      if (::testing::Test::HasFailure()) return;
    }
  }
}

// Boards too large for every combination: the trade-off's first point, found
// by walking lines under the cap rather than value sets, has the plan's count
// of new values; each point keeps its cap, the largest Load never grows with
// k, and the last is that of every need's own best line.
TEST(PlanSearch, LargerBoardsAgreeBetweenTheTwoSearches) {
  std::mt19937 rng(5150);
  // Up to 20^12 plans, about 4 × 10^15.
  const TDraw draw{12, 20, 40, 3, false};
  for (int round = 0; round < 40; ++round) {
    const TPlanProblem problem = RandomProblem(rng, draw);
    const std::string what = "round " + std::to_string(round) + "\n" + Describe(problem);
    const TPlanOutcome outcome = SolvePlan(problem, kFar);
    ASSERT_TRUE(outcome.Proven) << what;
    const std::vector<TTradeOffPoint> points = TradeOff(problem, kFar);
    ASSERT_FALSE(points.empty()) << what;
    EXPECT_EQ(points.front().NewValues, outcome.Best.NewValues) << what;
    EXPECT_EQ(points.front().Plan.NewValues, outcome.Best.NewValues) << what;
    // The largest of the needs' smallest Loads, below which no plan can go. With Loads {0.5, 0.25}
    // and {1, 0.75} the smallest are 0.25 and 0.75, giving 0.75.
    long double ownWorst = 0;
    for (const auto& candidates : problem.Needs) {
      long double least = candidates.front().Load;
      for (const TPlanCandidate& c : candidates) least = std::min(least, c.Load);
      ownWorst = std::max(ownWorst, least);
    }
    for (std::size_t p = 0; p < points.size(); ++p) {
      EXPECT_TRUE(points[p].Proven) << what;
      // A point's NewValues is a limit, which its plan may stay under.
      EXPECT_LE(points[p].Plan.NewValues, points[p].NewValues) << what;
      if (p > 0) {
        EXPECT_LE(points[p].MaxLoad, points[p - 1].MaxLoad) << what << "\npoint " << p;
      }
    }
    EXPECT_EQ(points.back().MaxLoad, ownWorst) << what;
    if (::testing::Test::HasFailure()) return;
  }
}

// In the first case value 1 is at hand, so lines {0, 1} and {1} add only value 0: one new value, 2
// + 1 parts, Loads 0.5 + 0.25. In the second nothing is at hand, and the shared value 1 counts
// once, giving 2. The Loads are quarters, so their sums are exact.
TEST(PlanSearch, ScoresCountHaveValuesAsFreeAndSumInNeedOrder) {
  struct Case { std::vector<bool> have; std::vector<std::size_t> chosen; int fresh, parts; long double max, sum; };
  TPlanProblem problem;
  problem.Needs = {
      {{{0, 1}, 2, 0.5L, "a"}, {{2}, 1, 0.25L, "b"}},
      {{{1}, 1, 0.25L, "c"}, {{1, 2, 3}, 4, 1.0L, "d"}},
  };
  const Case kCases[] = {
      {{false, true, false, false}, {0, 0}, 1, 3, 0.5L, 0.75L},
      {{false, false, false, false}, {0, 0}, 2, 3, 0.5L, 0.75L},
      {{false, false, false, false}, {1, 1}, 3, 5, 1.0L, 1.25L},
      {{false, true, true, true}, {1, 1}, 0, 5, 1.0L, 1.25L},
      {{}, {0, 1}, 4, 6, 1.0L, 1.5L}, // values beyond the have flags are new
  };
  for (const Case& c : kCases) {
    problem.IsHave = c.have;
    const TPlanChoice plan = ScorePlan(problem, c.chosen);
    const std::string what = ::testing::PrintToString(c.chosen) + " have " + ::testing::PrintToString(c.have);
    EXPECT_EQ(plan.NewValues, c.fresh) << what;
    EXPECT_EQ(plan.Parts, c.parts) << what;
    EXPECT_EQ(plan.MaxLoad, c.max) << what;
    EXPECT_EQ(plan.SumLoad, c.sum) << what;
  }
}

TEST(PlanSearch, NoNeedsIsTheEmptyPlanAndANeedWithoutLinesIsAnError) {
  const TPlanOutcome empty = SolvePlan(TPlanProblem{}, kFar);
  EXPECT_TRUE(empty.Proven);
  EXPECT_TRUE(empty.Best.Chosen.empty());
  EXPECT_EQ(empty.Best.NewValues, 0);
  TPlanProblem bad;
  // The first need has one line, the second none.
  bad.Needs = {{{{0}, 1, 0, "a"}}, {}};
  EXPECT_THROW(SolvePlan(bad, kFar), TKelmoraError);
}

// Progress comes in the calling thread, between 0 and 1, never going back.
TEST(PlanSearch, ProgressNeverGoesBack) {
  std::mt19937 rng(9);
  const TPlanProblem problem = RandomProblem(rng, {12, 20, 40, 3, false});
  std::vector<double> seen;
  TPlanHooks hooks;
  hooks.Progress = [&](double f) { seen.push_back(f); };
  ASSERT_TRUE(SolvePlan(problem, kFar, hooks).Proven);
  ASSERT_FALSE(seen.empty());
  // Equal neighbours pass, so a fraction may be reported twice. Sorted order with the two checks
  // below keeps every report between 0 and 1.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GE(seen.front(), 0.0);
  EXPECT_EQ(seen.back(), 1.0);
}

} // namespace
} // namespace kelmora
