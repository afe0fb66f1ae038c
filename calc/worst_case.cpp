// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/worst_case.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/error_column.h"
#include "engine/float_rules.h"
#include "engine/parallel.h"
#include "engine/relative_error.h"
#include "engine/tightest_series.h"
#include "engine/value_text.h"

namespace kelmora {
namespace {

// A part at an end of its tolerance, at extended precision: p × (1 ± t / 100).
long double AtEnd(float part, const TTolerance& tolerance, int side) {
  return static_cast<long double>(part) * (side < 0 ? tolerance.LowFactor() : tolerance.HighFactor());
}

// The divider's error column from its ratio: the ratio is stored, as the line stores it.
float DividerError(long double ratio, float wanted) { return PercentError(Store(ratio), wanted); }

// An error column as the line's own: the divider writes 0 as "0.00-"; the
// fine column keeps the precision the error has.
std::string LineErrorColumn(const TLineParts& parts, long double error, std::string_view decimalSeparator) {
  switch (parts.Kind) {
  case TLineParts::TKind::Divider:
    if (parts.FineError) return FineErrorColumn(error, TZeroSign::Minus, decimalSeparator);
    return DividerErrorColumn(static_cast<float>(error), decimalSeparator);
  case TLineParts::TKind::Form: return FineErrorColumn(error, TZeroSign::Minus, decimalSeparator);
  case TLineParts::TKind::Network:
  case TLineParts::TKind::None: break;
  }
  if (parts.FineError) return FineErrorColumn(error, TZeroSign::Space, decimalSeparator);
  return ErrorColumn(static_cast<float>(error), decimalSeparator);
}

// A form's quantity with VREF and every part at the ends that lower it
// (side −1) or raise it (side +1). It falls with R2 and rises with VREF;
// with R2 fixed it is linear in R1, so one of R1's ends is the extreme.
long double FormEnd(const TLineParts& parts, const TTolerances& tolerances, int side) {
  const auto [r1Low, r1High] = NetworkEnds(parts.R1, tolerances);
  const auto [r2Low, r2High] = NetworkEnds(parts.R2, tolerances);
  TLegForm form = parts.Form;
  if (parts.VrefTolerance) {
    form.Vref *= side < 0 ? parts.VrefTolerance->LowFactor() : parts.VrefTolerance->HighFactor();
  }
  const long double r2 = side < 0 ? r2High : r2Low;
  const long double withLow = form.Achieved(r1Low, r2);
  const long double withHigh = form.Achieved(r1High, r2);
  return side < 0 ? std::min(withLow, withHigh) : std::max(withLow, withHigh);
}

// The least and the most tolerance over the parts of a line.
std::pair<TTolerance, TTolerance> ToleranceSpan(const std::vector<float>& members, const TTolerances& tolerances) {
  const TTolerance* least = &PartTolerance(members.front(), tolerances);
  const TTolerance* most = least;
  for (const float part : members) {
    const TTolerance& tolerance = PartTolerance(part, tolerances);
    if (tolerance < *least) least = &tolerance;
    if (*most < tolerance) most = &tolerance;
  }
  return {*least, *most};
}

// A Parallel line's pair with both parts at one end, combined as the line combines them.
std::pair<long double, long double> PairEnds(const TNetwork& pair, const TTolerances& tolerances) {
  const auto at = [&](int side) {
    const auto end = [&](const TNetwork& part) { return AtEnd(part.Part, PartTolerance(part.Part, tolerances), side); };
    return ParallelPair(end(pair.Members[0]), end(pair.Members[1]));
  };
  return {at(-1), at(1)};
}

} // namespace

const TTolerance& PartTolerance(float part, const TTolerances& tolerances) {
  if (tolerances.Uniform) return *tolerances.Uniform;
  const SeriesMask series = TightestSeries(part, tolerances.Mask);
  return series ? SeriesTolerance(series) : StockPartTolerance();
}

std::pair<long double, long double> NetworkEnds(const TNetwork& network, const TTolerances& tolerances) {
  const auto at = [&](int side) {
    return NetworkValueOf(network, [&](float part) { return AtEnd(part, PartTolerance(part, tolerances), side); });
  };
  return {at(-1), at(1)};
}

std::optional<TWorstCase> WorstCase(const TLineParts& parts, const TTolerances& tolerances) {
  switch (parts.Kind) {
  case TLineParts::TKind::None: return std::nullopt;
  case TLineParts::TKind::Network: {
    const auto [least, most] = ToleranceSpan(PartsOf(parts.Network), tolerances);
    const auto [low, high] = parts.PairByProduct ? PairEnds(parts.Network, tolerances) : NetworkEnds(parts.Network, tolerances);
    return TWorstCase{low, high, PercentError(low, parts.Reference), PercentError(high, parts.Reference), least, most};
  }
  case TLineParts::TKind::Divider: {
    const auto [least, most] = ToleranceSpan(Resistors(parts), tolerances);
    const auto [r1Low, r1High] = NetworkEnds(parts.R1, tolerances);
    const auto [r2Low, r2High] = NetworkEnds(parts.R2, tolerances);
    const long double low = r2Low / (r1High + r2Low);
    const long double high = r2High / (r1Low + r2High);
    return TWorstCase{low, high, DividerError(low, parts.Reference), DividerError(high, parts.Reference), least, most};
  }
  case TLineParts::TKind::Form: {
    const auto [least, most] = ToleranceSpan(Resistors(parts), tolerances);
    const long double low = FormEnd(parts, tolerances, -1);
    const long double high = FormEnd(parts, tolerances, 1);
    const auto error = [&](long double value) { return RelativeError(value, parts.Form.Target) * 100; };
    return TWorstCase{low, high, error(low), error(high), least, most};
  }
  }
  return std::nullopt;
}

std::string WorstCaseColumns(const TLineParts& parts, const TWorstCase& worst, std::string_view decimalSeparator) {
  return LineErrorColumn(parts, worst.LowError, decimalSeparator) + '\t' +
         LineErrorColumn(parts, worst.HighError, decimalSeparator);
}

std::string WorstCaseText(const TLineParts& parts, const TTolerances& tolerances, std::string_view decimalSeparator) {
  const auto worst = WorstCase(parts, tolerances);
  if (!worst) return {};
  std::string text = "With " + worst->LeastTolerance.Text(decimalSeparator);
  if (worst->MostTolerance != worst->LeastTolerance) text += " to " + worst->MostTolerance.Text(decimalSeparator);
  text += " % parts";
  if (parts.Kind == TLineParts::TKind::Form && parts.VrefTolerance) {
    text += " and a " + parts.VrefTolerance->Text(decimalSeparator) + " % reference";
  }
  text += ": ";
  if (parts.Kind == TLineParts::TKind::Form) {
    text += std::string(AchievedHeading(parts.Form.Kind)) + " " + AchievedText(worst->Low, decimalSeparator) +
            " \u2026 " + AchievedText(worst->High, decimalSeparator);
  } else if (parts.Kind == TLineParts::TKind::Divider) {
    text += "ratio " + FixedDecimals(Store(worst->Low), 3, decimalSeparator) + " \u2026 " +
            FixedDecimals(Store(worst->High), 3, decimalSeparator);
  } else {
    text += LetterCode(Store(worst->Low)) + " \u2026 " + LetterCode(Store(worst->High));
  }
  // Within the sentence the columns lose their trailing blank.
  const auto column = [&](long double error) {
    std::string written = LineErrorColumn(parts, error, decimalSeparator);
    written.erase(written.find_last_not_of(' ') + 1);
    return written;
  };
  return text + " (" + column(worst->LowError) + " \u2026 " + column(worst->HighError) + ")";
}

} // namespace kelmora
