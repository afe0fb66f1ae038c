// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The exact search for a board's plan. Each need comes with its candidate
// lines (found elsewhere, by the pages' own searches); a plan picks one line
// per need, and plans are ranked, lexicographically:
//   1. fewest new values: distinct values over the chosen lines that are not
//      "have" values;
//   2. fewest parts in total;
//   3. smallest largest Load;
//   4. smallest sum of Load, added in need order from 0;
//   5. need by need in order, the chosen line's Text in byte order;
// and, when all five tie, the smaller candidate index, need by need.
//
// The search first proves the fewest new values: depth-first searches over
// the value set of growing budget, each step taking a way to meet the most
// constrained need not yet met, the later ways of a step barred from
// containing the earlier ones, cut by a packing bound (needs whose remaining
// ways share no value each need their own). Under that count, a second
// search gives each need a line in turn, in rank order, bounded by each
// open need's best line within the budget left; the trade-off is the same
// search under each cap with rule 3 first. Lines that another line of the
// same need beats on every rule are dropped before either search.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kelmora {

// One candidate line of one need.
struct TPlanCandidate {
  std::vector<std::uint32_t> Values; // indices of the distinct part values it uses, sorted, distinct
  int Parts;                         // resistors in the line
  long double Load;                  // |e| / within, 0..1 (its share of the need's limit)
  std::string Text;                  // the line's text, for rule 5
};

struct TPlanProblem {
  std::vector<std::vector<TPlanCandidate>> Needs; // per need in file order; each non-empty
  std::vector<bool> IsHave;                       // per value index: a "have" value costs nothing
};

struct TPlanChoice {
  std::vector<std::size_t> Chosen; // per need: index into its candidates
  int NewValues = 0;
  int Parts = 0;
  long double MaxLoad = 0;
  long double SumLoad = 0;
};

struct TPlanOutcome {
  TPlanChoice Best;
  bool Proven = false; // the search proved no plan ranks before Best
  int LowerBound = 0;  // a proven lower bound on NewValues (== Best.NewValues when Proven)
};

// What the caller may watch and stop. Both are called from the calling thread,
// now and then (every few hundred steps of the search).
struct TPlanHooks {
  std::function<bool()> Cancelled;        // true: stop as at the deadline
  std::function<void(double)> Progress;   // a rough fraction done, 0..1, never decreasing
};

// The figures of one choice of lines: its new values, parts, largest and
// summed Load (the sum taken in need order, so that equal plans sum equally).
//   Needs {{{0,1},2,0.5,"a"}}, {{{1},1,0.25,"b"}}; value 1 a have value;
//   Chosen {0, 0} -> NewValues 1, Parts 3, MaxLoad 0.5, SumLoad 0.75
TPlanChoice ScorePlan(const TPlanProblem& problem, std::vector<std::size_t> chosen);

// The best plan by the five rules, exact. It stops at `deadline`, or when
// `hooks.Cancelled` returns true, and then returns the best plan found so far
// with Proven false and LowerBound the count of new values proven needed;
// it never throws for that. No needs: the empty plan, proven. A need without
// candidates raises TKelmoraError (InvalidInput).
TPlanOutcome SolvePlan(const TPlanProblem& problem, std::chrono::steady_clock::time_point deadline,
                       const TPlanHooks& hooks = {});

// One point of the trade-off: the best plan with at most NewValues new values
// ranked by rules 3, 2, 4, 5 (then the candidate indices); its MaxLoad and the
// first need, in file order, that reaches it. Proven false when the deadline or
// a cancel cut its search short.
struct TTradeOffPoint {
  int NewValues = 0;
  long double MaxLoad = 0;
  std::size_t Need = 0;
  TPlanChoice Plan;
  bool Proven = false;
};

// The trade-off: one point for every count k from the best plan's count of
// new values up to the count of the plan in which every need takes its own
// best line (smallest Load, then fewest parts, then Text, then index). Past
// the deadline or a cancel, the points reached so far, the last unproven;
// when not even the fewest new values could be proven, no points.
std::vector<TTradeOffPoint> TradeOff(const TPlanProblem& problem, std::chrono::steady_clock::time_point deadline,
                                     const TPlanHooks& hooks = {});

} // namespace kelmora
