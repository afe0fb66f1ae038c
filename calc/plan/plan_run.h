// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// A board's plan from its plan file: each need's lines within its limit
// (need_lines.h) over the run's parts and the board's "have" values, the
// exact search over them (plan_search.h), and the plan as text.
//
//   TPlanFile --LinesWithin, per need--> TPlanProblem --SolvePlan--> TPlanReport

#include <chrono>
#include <string>
#include <vector>

#include "calc/part_values.h"
#include "calc/plan/plan_file.h"
#include "calc/worst_case.h"

namespace kelmora {

// The plan as its text shows it, and whether it was proven best.
struct TPlanReport {
  // One line per need in file order: name, the fine error column, the line's
  // columns as its page writes them, and the worst-case columns where asked.
  std::vector<std::string> Needs;
  // One line per value in ascending order: letter code, its parts, "have" or
  // "new", the needs that use it; then "N values (M new), P parts".
  std::vector<std::string> Bom;
  // With the trade-off: "k", its largest |e| / within in percent of the
  // limit, and the need that reaches it.
  std::vector<std::string> TradeOff;
  bool Proven = false;
  int LowerBound = 0; // new values proven needed, where every need kept all its lines
  // The needs with more lines within their limit than MostNeedLines of a part
  // count: the plan is the best of the lines kept, proven best of none.
  std::vector<std::string> CutNeeds;
};

struct TPlanAsked {
  bool TradeOff = false;
  std::chrono::steady_clock::time_point Deadline;
};

// The plan over the parts `choice` gives and the file's have values. A need
// without a line within its limit raises "NAME: nothing within P % (best Q %)"
// (best: its page's best line's |e|; "none" where it has none).
TPlanReport RunPlan(const TPlanFile& plan, const TPartsChoice& choice, const TTolerances& tolerances,
                    const TPlanAsked& asked);

} // namespace kelmora
