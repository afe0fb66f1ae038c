// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/divider.h"

#include <cmath>
#include <optional>
#include <string>

#include "calc/error_column.h"
#include "calc/part_values.h"
#include "calc/preferred_walk.h"
#include "calc/ratio_text.h"
#include "engine/float_rules.h"
#include "engine/parallel.h"
#include "engine/value_text.h"

namespace kelmora {

std::optional<TDividerInput> ReadDividerInput(const TCalcContext& calc, const TDividerTexts& texts) {
  const long double numerator = ReadRatioText(texts.Ratio, calc.DecimalSeparator);
  const long double denominator = ReadRatioText(texts.RatioDivisor, calc.DecimalSeparator);
  const float r = Store(Divide(numerator, denominator));
  // Compared in double: the single nearest to 0.9999 lies below it and passes.
  if (static_cast<double>(r) > 0.9999) {
    calc.Results.Add("Ratio must be < 1");
    return std::nullopt;
  }
  const float roMax = ParseValue(texts.RoMax);
  const float roMin = ParseValue(texts.RoMin);
  return TDividerInput{r, roMax, roMin};
}

void CalcDivider(const TCalcContext& calc, const TDividerTexts& texts) {
  calc.Results.Clear();
  const auto input = ReadDividerInput(calc, texts);
  if (!input) return;
  const float r = input->Ratio;
  const float roMax = input->RoMax;
  const float roMin = input->RoMin;
  const TPartValues parts(PartsChoiceOf(calc));
  // R1 runs over the parts from the one below RoMin / r (the smallest where
  // none lies below) to the last one below the part above RoMax / r (every
  // one where none lies above).
  const std::optional<float> r1Limit = parts.Around(Store(Divide(roMax, r))).Upper;
  const TPartTriple start = parts.Around(Store(Divide(roMin, r)));
  float r1 = start.Lower.value_or(start.Nearest);

  float ro = 0;
  std::string line; // written anew for each line, its memory kept
  // R1's column, written at its first line: each R1 has up to three.
  std::string r1Column;
  auto AddDividerLine = [&](float r2) {
    const float actual = Store(Divide(r2, static_cast<long double>(r1) + r2));
    const float err = PercentError(actual, r);
    if (std::fabs(err) >= calc.ErrLimit) return;
    if (r1Column.empty()) {
      r1Column.push_back('\t');
      AppendFormattedValue(r1Column, r1);
    }
    line.clear();
    AppendDividerErrorColumn(line, err, calc.DecimalSeparator);
    line += r1Column;
    for (const float value : {r2, ro}) {
      line.push_back('\t');
      AppendFormattedValue(line, value);
    }
    calc.Results.Add(line, TLineParts::OfDivider(r1, r2, r));
  };
  auto TryPartner = [&](float r2) {
    // Divided checked: the pair 0 and 0 (RoMin 0) has no parallel value.
    ro = Store(ParallelPair<long double>(r1, r2, [](long double x, long double y) { return Divide(x, y); }));
    if (roMin <= ro && ro <= roMax) AddDividerLine(r2);
  };

  TUpdateBatch batch(calc.Results);
  while (!r1Limit || r1 < *r1Limit) {
    // The ideal lower resistor, r1 · r / (1 − r).
    const float ideal = Store(-static_cast<long double>(r) * r1 / (static_cast<long double>(r) - 1));
    const TPartTriple around = parts.Around(ideal);
    if (around.Lower) TryPartner(*around.Lower);
    if (around.Nearest != around.Lower && around.Nearest != around.Upper) TryPartner(around.Nearest);
    if (around.Upper) TryPartner(*around.Upper);
    const auto next = parts.Step(r1, TDirection::Up);
    if (!next) break;
    r1 = *next;
    r1Column.clear();
  }
}

} // namespace kelmora
