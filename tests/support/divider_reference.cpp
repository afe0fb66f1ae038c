// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "tests/support/divider_reference.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "calc/error_column.h"
#include "engine/float_rules.h"
#include "engine/value_text.h"

namespace kelmora::testing {
namespace {

// The divider's whole line in one step.
std::string DividerLine(long double ratio, float wanted, std::string_view r1Text, std::string_view r2Text,
                        long double output, std::string_view decimalSeparator) {
  std::string line = DividerLineStart(ratio, wanted, r1Text, decimalSeparator);
  FinishDividerLine(line, r2Text, output);
  return line;
}

// Every pair of legs of `parts` parts with RO in range, ranked by `rank`
// (its |e|) and written by `line` where it may rank among the kept.
template <class Rank, class Line>
std::vector<TRankedDivider> ReferenceBest(const TNetworkCatalogue& catalogue, float roMin, float roMax, int parts,
                                          std::size_t count, Rank rank, Line line) {
  std::vector<TRankedDivider> best;
  for (int upperParts = 1; upperParts <= 2; ++upperParts) {
    const int lowerParts = parts - upperParts;
    if (lowerParts < 1 || lowerParts > 2) continue;
    for (const auto& r1 : catalogue.OfParts(upperParts)) {
      for (const auto& r2 : catalogue.OfParts(lowerParts)) {
        const long double v1 = r1.Ranked.Value;
        const long double v2 = r2.Ranked.Value;
        const long double output = DividerOutput(v1, v2);
        if (output < roMin || output > roMax) continue;
        std::vector<float> used = PartsOf(r1.Network);
        const std::vector<float> lower = PartsOf(r2.Network);
        used.insert(used.end(), lower.begin(), lower.end());
        std::sort(used.begin(), used.end());
        const int distinct = static_cast<int>(std::unique(used.begin(), used.end()) - used.begin());
        const long double error = rank(v1, v2);
        if (best.size() == count && (error > best.back().Error ||
                                     (error == best.back().Error && distinct > best.back().Distinct))) {
          continue;
        }
        TRankedDivider divider{error, distinct, line(v1, v2, r1.Ranked.Text, r2.Ranked.Text, output), r1.Network,
                               r2.Network};
        best.insert(std::upper_bound(best.begin(), best.end(), divider, DividerRanksBefore), std::move(divider));
        if (best.size() > count) best.pop_back();
      }
    }
  }
  return best;
}

} // namespace

std::vector<TRankedDivider> ReferenceBestDividers(const TNetworkCatalogue& catalogue, const TDividerQuery& query,
                                                  int parts, std::size_t count) {
  return ReferenceBest(
      catalogue, query.RoMin, query.RoMax, parts, count,
      [&](long double v1, long double v2) { return std::fabs((DividerRatio(v1, v2) - query.Ratio) / query.Ratio); },
      [&](long double v1, long double v2, std::string_view r1Text, std::string_view r2Text, long double output) {
        return DividerLine(DividerRatio(v1, v2), query.Ratio, r1Text, r2Text, output, query.DecimalSeparator);
      });
}

std::vector<TRankedDivider> ReferenceBestLegs(const TNetworkCatalogue& catalogue, const TLegFormQuery& query,
                                              int parts, std::size_t count) {
  const TLegForm& form = query.Form;
  return ReferenceBest(
      catalogue, query.RoMin, query.RoMax, parts, count,
      [&](long double v1, long double v2) { return std::fabs((form.Achieved(v1, v2) - form.Target) / form.Target); },
      [&](long double v1, long double v2, std::string_view r1Text, std::string_view r2Text, long double output) {
        const long double e = (form.Achieved(v1, v2) - form.Target) / form.Target;
        return FineErrorColumn(e * 100, TZeroSign::Minus, query.DecimalSeparator) + "\t" + std::string(r1Text) +
               "\t" + std::string(r2Text) + "\t" + FormatValue(Store(output)) + "\t" +
               AchievedText(form.Achieved(v1, v2), query.DecimalSeparator);
      });
}

} // namespace kelmora::testing
