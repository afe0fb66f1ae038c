// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "tests/support/plan_reference.h"

#include <cstddef>
#include <set>
#include <tuple>

namespace kelmora::testing {
namespace {


// Enumerates whole plans and picks among them by comparing tuples. EveryPlan steps through the
// index combinations and has Score total each one; ReferenceBestPlan takes the first in PlanBefore
// order, and ReferenceTradeOff repeats the choice with TradeBefore under a growing cap on new
// values. Score collects new values in a set, so one shared by several needs counts once, and a
// value index past the end of IsHave counts as new. Every need must have at least one candidate.
TPlanChoice Score(const TPlanProblem& problem, const std::vector<std::size_t>& chosen) {
  TPlanChoice plan;
  plan.Chosen = chosen;
  std::set<std::uint32_t> fresh;
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    const TPlanCandidate& c = problem.Needs[i][chosen[i]];
    for (const std::uint32_t v : c.Values)
      if (v >= problem.IsHave.size() || !problem.IsHave[v]) fresh.insert(v);
    plan.Parts += c.Parts;
    if (c.Load > plan.MaxLoad) plan.MaxLoad = c.Load;
    plan.SumLoad = plan.SumLoad + c.Load; // need order, from 0
  }
  plan.NewValues = static_cast<int>(fresh.size());
  return plan;
}

std::vector<std::string> Texts(const TPlanProblem& problem, const TPlanChoice& plan) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < plan.Chosen.size(); ++i) texts.push_back(problem.Needs[i][plan.Chosen[i]].Text);
  return texts;
}

bool PlanBefore(const TPlanProblem& problem, const TPlanChoice& a, const TPlanChoice& b) {
  return std::make_tuple(a.NewValues, a.Parts, a.MaxLoad, a.SumLoad, Texts(problem, a), a.Chosen) <
         std::make_tuple(b.NewValues, b.Parts, b.MaxLoad, b.SumLoad, Texts(problem, b), b.Chosen);
}

// The count of new values is left out because the caller has already capped it; the largest load
// leads instead.
bool TradeBefore(const TPlanProblem& problem, const TPlanChoice& a, const TPlanChoice& b) {
  return std::make_tuple(a.MaxLoad, a.Parts, a.SumLoad, Texts(problem, a), a.Chosen) <
         std::make_tuple(b.MaxLoad, b.Parts, b.SumLoad, Texts(problem, b), b.Chosen);
}

std::vector<TPlanChoice> EveryPlan(const TPlanProblem& problem) {
  std::vector<TPlanChoice> plans;
  // The indices count like an odometer with the first need fastest: needs of 2 and 3 candidates
  // give 00, 10, 01, 11, 02, 12. A carry past the last need ends the loop. With no needs, one
  // empty plan results.
  std::vector<std::size_t> chosen(problem.Needs.size(), 0);
  for (;;) {
    plans.push_back(Score(problem, chosen));
    std::size_t i = 0;
    while (i < chosen.size() && ++chosen[i] == problem.Needs[i].size()) chosen[i++] = 0;
    if (i == chosen.size()) return plans;
  }
}

} // namespace

TPlanChoice ReferenceBestPlan(const TPlanProblem& problem) {
  const std::vector<TPlanChoice> plans = EveryPlan(problem);
  TPlanChoice best = plans.front();
  for (const TPlanChoice& plan : plans)
    if (PlanBefore(problem, plan, best)) best = plan;
  return best;
}

std::vector<TTradeOffPoint> ReferenceTradeOff(const TPlanProblem& problem) {
  const std::vector<TPlanChoice> plans = EveryPlan(problem);
  // For each need on its own, the index of its candidate with the least load, then fewest parts,
  // then first text; full ties keep the earlier index.
  std::vector<std::size_t> own;
  for (const auto& candidates : problem.Needs) {
    std::size_t best = 0;
    for (std::size_t j = 0; j < candidates.size(); ++j)
      if (std::make_tuple(candidates[j].Load, candidates[j].Parts, candidates[j].Text) <
          std::make_tuple(candidates[best].Load, candidates[best].Parts, candidates[best].Text))
        best = j;
    own.push_back(best);
  }
  std::vector<TTradeOffPoint> points;
  // The lower end is the smallest count any plan reaches, so a plan qualifies at every k and best
  // is never null. The plan of own choices is among those enumerated, so the range is not empty.
  for (int k = ReferenceBestPlan(problem).NewValues; k <= Score(problem, own).NewValues; ++k) {
    const TPlanChoice* best = nullptr;
    for (const TPlanChoice& plan : plans)
      if (plan.NewValues <= k && (!best || TradeBefore(problem, plan, *best))) best = &plan;
    // Finds the first need that carries the largest load; exact comparison works because MaxLoad
    // is taken from one of these loads.
    std::size_t need = 0;
    while (need + 1 < problem.Needs.size() && problem.Needs[need][best->Chosen[need]].Load != best->MaxLoad) ++need;
    // The point records the cap k, while its plan may use fewer new values, so neighbouring points
    // can hold the same plan.
    points.push_back({k, best->MaxLoad, need, *best, true});
  }
  return points;
}

} // namespace kelmora::testing
