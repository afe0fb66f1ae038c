// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The plain definition that the plan search is checked against: every
// combination of one candidate per need, each scored and ranked from the
// rules themselves. Small problems only: the work is the product of the
// candidate counts.

#include <vector>

#include "calc/plan/plan_search.h"

namespace kelmora::testing {

// The best plan by the five rules, then the candidate indices.
TPlanChoice ReferenceBestPlan(const TPlanProblem& problem);

// The trade-off from its definition: for every k from the best plan's count
// of new values to that of the plan of each need's own best line, the best
// plan with at most k new values by rules 3, 2, 4, 5, then the indices.
std::vector<TTradeOffPoint> ReferenceTradeOff(const TPlanProblem& problem);

} // namespace kelmora::testing
