// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The values of a series or parallel line: two preferred values of the
// selection in the line's order, one of them the partner of the other (the
// preferred value nearest to what completes the desired value exactly), whose
// combination gives the line's error column, within the listing limit.
#include <string>

#include "fuzz_checks.h"

namespace kelmora::fuzz {

struct TPairRule {
  bool LargerFirst;
  bool SteppingBelowDesired;
  float (*Completion)(float d, float p);              // what p needs to make d exactly
  long double (*Combination)(float a, float b);       // at extended precision
};

inline void CheckPairValues(const TCalcRun& run, std::string_view text, const TPairRule& rule) {
  if (run.Results.Count() == 0 || run.Results.Line(0) == "Dummy") return;
  const float d = ParseValue(text);
  const float limit = ListingLimit(run.Mask, 0);
  auto partners = [&](float p, float q) {
    if (rule.SteppingBelowDesired ? !(p < d) : !(p > d)) return false;
    return FindPreferred(rule.Completion(d, p), run.Mask).Nearest == q;
  };
  for (const std::string& line : run.Results.Lines()) {
    const auto columns = Columns(line);
    Require(SomeChoiceHolds(columns, 1, 2, run.Mask,
                            [&](const std::vector<float>& x) {
                              if (rule.LargerFirst ? x[0] < x[1] : x[0] > x[1]) return false;
                              const float e = PercentError(rule.Combination(x[0], x[1]), d);
                              return std::fabs(e) < limit && ErrorColumn(e, run.Separator) == columns[0] &&
                                     (partners(x[0], x[1]) || partners(x[1], x[0]));
                            }),
            "a preferred value and its partner, combining to the error column within the limit", line);
  }
}

} // namespace kelmora::fuzz
