// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/plan/plan_run.h"

#include <algorithm>
#include <cstdint>

#include "calc/error_column.h"
#include "calc/leg_form.h"
#include "calc/network/network_search.h"
#include "calc/parts_set.h"
#include "calc/plan/need_lines.h"
#include "calc/plan/plan_search.h"
#include "engine/errors.h"
#include "engine/value_text.h"

namespace kelmora {
namespace {

// A plan writes its numbers as its file gives them, with a point.
constexpr std::string_view kPoint = ".";

// The line of a need as the plan shows it: the fine error column with the
// sign rule of its page, then the page's own columns.
std::string LineText(const TPlanNeed& need, const TNeedLine& line) {
  const TZeroSign zero = need.Kind == TNeedKind::Value ? TZeroSign::Space : TZeroSign::Minus;
  return FineErrorColumn(line.Percent, zero, kPoint) + "\t" + line.Columns;
}

// "NAME: nothing within P % (best Q %)".
[[noreturn]] void RefuseNeed(const TPlanNeed& need, const TNeedLines& lines) {
  std::string best = "none";
  if (lines.BestPercent) {
    best = FineErrorColumn(*lines.BestPercent, TZeroSign::Space, kPoint);
    best.pop_back();
  }
  throw TKelmoraError::InvalidInput(EscapeForMessage(need.Name) + ": nothing within " + need.WithinText + " % (best " +
                                    best + " %)");
}

} // namespace

TPlanReport RunPlan(const TPlanFile& plan, const TPartsChoice& choice, const TTolerances& tolerances,
                    const TPlanAsked& asked) {
  // The run's parts and the board's own values, which cost nothing.
  TPartsSet parts = PartsSetOf(choice);
  parts.insert(parts.end(), plan.Have.begin(), plan.Have.end());
  std::sort(parts.begin(), parts.end());
  parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
  TNetworkSearch search(parts);

  std::vector<TNeedLines> lines;
  for (const TPlanNeed& need : plan.Needs) {
    lines.push_back(LinesWithin(need, search, tolerances));
    if (lines.back().Lines.empty()) RefuseNeed(need, lines.back());
  }

  // Each distinct value of any line, or a have value, by its index.
  std::vector<float> values(plan.Have.begin(), plan.Have.end());
  for (const TNeedLines& need : lines) {
    for (const TNeedLine& line : need.Lines) values.insert(values.end(), line.Values.begin(), line.Values.end());
  }
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  const auto indexOf = [&values](float value) {
    return static_cast<std::uint32_t>(std::lower_bound(values.begin(), values.end(), value) - values.begin());
  };
  TPlanProblem problem;
  problem.IsHave.assign(values.size(), false);
  for (const float have : plan.Have) problem.IsHave[indexOf(have)] = true;
  for (std::size_t n = 0; n < plan.Needs.size(); ++n) {
    std::vector<TPlanCandidate>& candidates = problem.Needs.emplace_back();
    for (const TNeedLine& line : lines[n].Lines) {
      std::vector<std::uint32_t> indices;
      for (const float value : line.Values) indices.push_back(indexOf(value));
      candidates.push_back({std::move(indices), line.Parts, line.Error * 100 / plan.Needs[n].Within,
                            LineText(plan.Needs[n], line)});
    }
  }

  const TPlanOutcome outcome = SolvePlan(problem, asked.Deadline);
  TPlanReport report;
  for (std::size_t n = 0; n < plan.Needs.size(); ++n) {
    if (lines[n].Cut) report.CutNeeds.push_back(plan.Needs[n].Name);
  }
  // A bound over fewer lines than a need has bounds nothing of the whole.
  report.Proven = outcome.Proven && report.CutNeeds.empty();
  report.LowerBound = report.CutNeeds.empty() ? outcome.LowerBound : 0;
  // Per value: its parts and the needs that use it, in file order.
  std::vector<int> partsOf(values.size(), 0);
  std::vector<std::vector<std::size_t>> needsOf(values.size());
  for (std::size_t n = 0; n < plan.Needs.size(); ++n) {
    const TPlanNeed& need = plan.Needs[n];
    const TNeedLine& line = lines[n].Lines[outcome.Best.Chosen[n]];
    std::string text = need.Name + "\t" + LineText(need, line);
    if (need.Worst) {
      if (const auto worst = WorstCase(line.LineParts, tolerances)) {
        text += "\t" + WorstCaseColumns(line.LineParts, *worst, kPoint);
      }
    }
    report.Needs.push_back(std::move(text));
    for (const float part : Resistors(line.LineParts)) {
      const std::uint32_t at = indexOf(part);
      ++partsOf[at];
      if (needsOf[at].empty() || needsOf[at].back() != n) needsOf[at].push_back(n);
    }
  }
  int used = 0;
  int fresh = 0;
  int total = 0;
  for (std::size_t v = 0; v < values.size(); ++v) {
    if (partsOf[v] == 0) continue;
    ++used;
    fresh += problem.IsHave[v] ? 0 : 1;
    total += partsOf[v];
    std::string text = LetterCode(values[v]) + "\t" + std::to_string(partsOf[v]) + "\t" + (problem.IsHave[v] ? "have" : "new") + "\t";
    for (std::size_t i = 0; i < needsOf[v].size(); ++i) text += (i ? "," : "") + plan.Needs[needsOf[v][i]].Name;
    report.Bom.push_back(std::move(text));
  }
  report.Bom.push_back(std::to_string(used) + " values (" + std::to_string(fresh) + " new), " + std::to_string(total) +
                       " parts");
  if (asked.TradeOff) {
    for (const TTradeOffPoint& point : TradeOff(problem, asked.Deadline)) {
      report.TradeOff.push_back(std::to_string(point.NewValues) + "\t" + AchievedText(point.MaxLoad * 100, kPoint) + "\t" +
                                plan.Needs[point.Need].Name);
    }
  }
  return report;
}

} // namespace kelmora
