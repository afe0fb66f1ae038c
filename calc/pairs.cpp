// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/pairs.h"

#include <cmath>

#include "calc/desired_value.h"
#include "calc/error_column.h"
#include "calc/part_values.h"
#include "calc/preferred_walk.h"
#include "engine/float_rules.h"
#include "engine/parallel.h"
#include "engine/value_text.h"

namespace kelmora {
namespace {

// The extended-precision value nearest to 2.01: the walk's bound lies just
// past d / 2 (or 2 × d) so that the pair of two equal values is still met.
constexpr long double kBoundFactor = 2.01L;

// Series and parallel pairs are mirror images: one walks down and adds, the
// other walks up and combines in parallel.
struct TPairRule {
  TDirection Direction;
  float (*Bound)(float d);
  float (*Partner)(float d, float p);          // the value that would complete d exactly
  long double (*Combination)(float a, float b); // at extended precision, not rounded
  TLineParts (*Parts)(float r1, float r2, float d); // the line's pair, joined as the line joins it
};

constexpr TPairRule kSeries{
    TDirection::Down,
    [](float d) { return Store(d / kBoundFactor); },
    [](float d, float p) { return Store(static_cast<long double>(d) - p); },
    [](float a, float b) { return static_cast<long double>(a) + b; },
    [](float r1, float r2, float d) {
      return TLineParts::OfNetwork(TNetwork::Group(TNetworkKind::Series, {TNetwork::OfPart(r1), TNetwork::OfPart(r2)}), d);
    },
};

constexpr TPairRule kParallel{
    TDirection::Up,
    [](float d) { return Store(kBoundFactor * d); },
    [](float d, float p) {
      return Store(static_cast<long double>(d) * p / (static_cast<long double>(p) - d));
    },
    [](float a, float b) { return ParallelPair<long double>(a, b); },
    TLineParts::OfParallelPair,
};

void CalcPairs(const TCalcContext& calc, std::string_view text, const TPairRule& rule) {
  const auto desired = StartDesiredValueRun(calc, text);
  if (!desired) return;
  const float d = *desired;
  const float bound = rule.Bound(d);

  // R1 is the value nearer the walk's start: the larger of a series pair, the
  // smaller of a parallel pair.
  auto AddPairLine = [&](float p, float q) {
    const bool swap = Beyond(rule.Direction, p, q);
    const float r1 = swap ? q : p;
    const float r2 = swap ? p : q;
    const float e = PercentError(rule.Combination(r1, r2), d);
    if (std::fabs(e) >= calc.ErrLimit) return;
    // In the line's order, R1 first, not the canonical order of a network text.
    calc.Results.Add(ErrorColumn(e, calc.DecimalSeparator) + '\t' + FormatValue(r1) + '\t' + FormatValue(r2),
                     rule.Parts(r1, r2, d));
  };

  const TPartValues parts(PartsChoiceOf(calc));
  TUpdateBatch batch(calc.Results);
  for (float p = parts.Around(d).Nearest; Beyond(rule.Direction, bound, p);) {
    if (Beyond(rule.Direction, p, d)) {
      const float q = parts.Around(rule.Partner(d, p)).Nearest;
      AddPairLine(p, q);
    }
    const auto next = parts.Step(p, rule.Direction);
    if (!next) break;
    p = *next;
  }
}

} // namespace

void CalcSeries(const TCalcContext& calc, std::string_view text) { CalcPairs(calc, text, kSeries); }

void CalcParallel(const TCalcContext& calc, std::string_view text) { CalcPairs(calc, text, kParallel); }

} // namespace kelmora
