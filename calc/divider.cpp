// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/divider.h"

#include <cmath>

#include "calc/error_column.h"
#include "calc/preferred_walk.h"
#include "calc/ratio_text.h"
#include "engine/find_preferred.h"
#include "engine/float_rules.h"
#include "engine/value_text.h"

namespace kelmora {

void CalcDivider(const TCalcContext& calc, const TDividerTexts& texts) {
  calc.Results.Clear();
  const long double numerator = ReadRatioText(texts.Ratio, calc.DecimalSeparator);
  const long double denominator = ReadRatioText(texts.RatioDivisor, calc.DecimalSeparator);
  const float r = Store(Divide(numerator, denominator));
  // Compared in double: the single nearest to 0.9999 lies below it and passes.
  if (static_cast<double>(r) > 0.9999) {
    calc.Results.Add("Ratio must be < 1");
    return;
  }
  const float roMax = ParseValue(texts.RoMax);
  const float roMin = ParseValue(texts.RoMin);
  const float r1Limit = FindPreferred(Store(Divide(roMax, r)), calc.Mask).Upper;
  float r1 = FindPreferred(Store(Divide(roMin, r)), calc.Mask).Lower;

  float ro = 0;
  auto AddDividerLine = [&](float r2) {
    const float actual = Store(Divide(r2, static_cast<long double>(r1) + r2));
    const float err = PercentError(actual, r);
    if (std::fabs(err) >= calc.ErrLimit) return;
    calc.Results.Add(DividerErrorColumn(err, calc.DecimalSeparator) + '\t' + FormatValue(r1) + '\t' +
                         FormatValue(r2) + '\t' + FormatValue(ro),
                     TLineParts::OfDivider(r1, r2, r));
  };
  auto TryPartner = [&](float r2) {
    ro = Store(Divide(static_cast<long double>(r1) * r2, static_cast<long double>(r1) + r2));
    if (roMin <= ro && ro <= roMax) AddDividerLine(r2);
  };

  TUpdateBatch batch(calc.Results);
  while (r1 < r1Limit) {
    // The ideal lower resistor, r1 · r / (1 − r).
    const float ideal = Store(-static_cast<long double>(r) * r1 / (static_cast<long double>(r) - 1));
    const PrefTriple around = FindPreferred(ideal, calc.Mask);
    TryPartner(around.Lower);
    if (around.Nearest != around.Lower && around.Nearest != around.Upper) TryPartner(around.Nearest);
    TryPartner(around.Upper);
    const auto next = StepPreferred(r1, calc.Mask, TDirection::Up);
    if (!next) break;
    r1 = *next;
  }
}

} // namespace kelmora
