// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/nearest.h"

#include "calc/desired_value.h"
#include "calc/error_column.h"
#include "engine/value_text.h"

namespace kelmora {

void CalcNearest(const TCalcContext& calc, std::string_view text) {
  const auto desired = StartDesiredValueRun(calc, text);
  if (!desired) return;
  const float d = *desired;
  const TPartTriple found = TPartValues(PartsChoiceOf(calc)).Around(d);

  auto AddNearestLine = [&](float x) {
    calc.Results.Add(ErrorColumn(PercentError(x, d), calc.DecimalSeparator) + '\t' + FormatValue(x),
                     TLineParts::OfNetwork(TNetwork::OfPart(x), d));
  };

  // The batch stays open until the function returns, so the up to three lines are added within one
  // update.
  TUpdateBatch batch(calc.Results);
  AddNearestLine(found.Nearest);
  // Nearest may itself be one of the neighbours and must not be listed twice: for 1k23 in E12,
  // Lower is 1k2 too and is skipped, while Upper adds 1k5.
  if (found.Lower && *found.Lower != found.Nearest) AddNearestLine(*found.Lower);
  if (found.Upper && *found.Upper != found.Nearest) AddNearestLine(*found.Upper);
}

} // namespace kelmora
