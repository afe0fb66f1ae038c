// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/worst_case.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/error_column.h"
#include "engine/float_rules.h"
#include "engine/find_preferred.h"
#include "engine/value_text.h"

namespace kelmora {
namespace {

// A part at an end of its tolerance, at extended precision: p × (1 ± t / 100).
long double AtEnd(float part, float tolerance, int side) {
  return static_cast<long double>(part) * (1 + side * (static_cast<long double>(tolerance) / 100));
}

// The divider's error column from its ratio: the ratio is stored, as the line stores it.
float DividerError(long double ratio, float wanted) { return PercentError(Store(ratio), wanted); }

// A percentage as the tooltip writes it: "5", "0.5", "12.5" with the locale's separator.
std::string PercentText(float percent, std::string_view decimalSeparator) {
  std::string text = FixedDecimals(percent, 2, ".");
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  if (const auto point = text.find('.'); point != std::string::npos) text.replace(point, 1, decimalSeparator);
  return text;
}

// An error column as the line's own: the divider writes 0 as "0.00-".
std::string LineErrorColumn(const TLineParts& parts, float error, std::string_view decimalSeparator) {
  return parts.Kind == TLineParts::TKind::Divider ? DividerErrorColumn(error, decimalSeparator)
                                                  : ErrorColumn(error, decimalSeparator);
}

} // namespace

float SeriesTolerance(SeriesMask series) {
  if (series & Series::E192) return 0.5f;
  if (series & Series::E96) return 1;
  if (series & Series::E24) return 5;
  if (series & Series::E12) return 10;
  return 20;
}

float PartTolerance(float part, const TTolerances& tolerances) {
  if (tolerances.Uniform) return *tolerances.Uniform;
  // Tightest first: a part of E96 and E6 is marked 1 %.
  for (const SeriesMask series : {Series::E192, Series::E96, Series::E24, Series::E12, Series::E6}) {
    if ((tolerances.Mask & series) && FindPreferred(part, series).Nearest == part) return SeriesTolerance(series);
  }
  return StockPartTolerance;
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
    const std::vector<float> members = PartsOf(parts.Network);
    float least = PartTolerance(members.front(), tolerances);
    float most = least;
    for (const float part : members) {
      least = std::min(least, PartTolerance(part, tolerances));
      most = std::max(most, PartTolerance(part, tolerances));
    }
    const auto [low, high] = NetworkEnds(parts.Network, tolerances);
    return TWorstCase{low, high, PercentError(low, parts.Reference), PercentError(high, parts.Reference), least, most};
  }
  case TLineParts::TKind::Divider: {
    const float t1 = PartTolerance(parts.R1, tolerances);
    const float t2 = PartTolerance(parts.R2, tolerances);
    const auto ratio = [&](int side) {
      const long double r2 = AtEnd(parts.R2, t2, side);
      return r2 / (AtEnd(parts.R1, t1, -side) + r2);
    };
    const long double low = ratio(-1);
    const long double high = ratio(1);
    return TWorstCase{low, high, DividerError(low, parts.Reference), DividerError(high, parts.Reference),
                      std::min(t1, t2), std::max(t1, t2)};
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
  std::string text = "With " + PercentText(worst->LeastTolerance, decimalSeparator);
  if (worst->MostTolerance != worst->LeastTolerance) text += " to " + PercentText(worst->MostTolerance, decimalSeparator);
  text += " % parts: ";
  if (parts.Kind == TLineParts::TKind::Divider) {
    text += "ratio " + FixedDecimals(Store(worst->Low), 3, decimalSeparator) + " \u2026 " +
            FixedDecimals(Store(worst->High), 3, decimalSeparator);
  } else {
    text += LetterCode(Store(worst->Low)) + " \u2026 " + LetterCode(Store(worst->High));
  }
  // Within the sentence the columns lose their trailing blank.
  const auto column = [&](float error) {
    std::string written = LineErrorColumn(parts, error, decimalSeparator);
    written.erase(written.find_last_not_of(' ') + 1);
    return written;
  };
  return text + " (" + column(worst->LowError) + " \u2026 " + column(worst->HighError) + ")";
}

} // namespace kelmora
