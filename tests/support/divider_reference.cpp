// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "tests/support/divider_reference.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace kelmora::testing {
namespace {

// The divider's whole line in one step.
std::string DividerLine(long double ratio, float wanted, std::string_view r1Text, std::string_view r2Text,
                        long double output, std::string_view decimalSeparator) {
  std::string line = DividerLineStart(ratio, wanted, r1Text, decimalSeparator);
  FinishDividerLine(line, r2Text, output);
  return line;
}

} // namespace

std::vector<TRankedDivider> ReferenceBestDividers(const TNetworkCatalogue& catalogue, const TDividerQuery& query,
                                                  int parts, std::size_t count, int r1Parts) {
  std::vector<TRankedDivider> best;
  for (int upperParts = 1; upperParts <= 2; ++upperParts) {
    const int lowerParts = parts - upperParts;
    if (lowerParts < 1 || lowerParts > 2 || (r1Parts != 0 && upperParts != r1Parts)) continue;
    for (const auto& r1 : catalogue.OfParts(upperParts)) {
      for (const auto& r2 : catalogue.OfParts(lowerParts)) {
        const long double v1 = r1.Ranked.Value;
        const long double v2 = r2.Ranked.Value;
        const long double output = DividerOutput(v1, v2);
        if (output < query.RoMin || output > query.RoMax) continue;
        const long double ratio = DividerRatio(v1, v2);
        std::vector<float> used = PartsOf(r1.Network);
        const std::vector<float> lower = PartsOf(r2.Network);
        used.insert(used.end(), lower.begin(), lower.end());
        std::sort(used.begin(), used.end());
        const int distinct = static_cast<int>(std::unique(used.begin(), used.end()) - used.begin());
        const long double error = std::fabs((ratio - query.Ratio) / query.Ratio);
        // Its line is written only when it may rank among the kept.
        if (best.size() == count && (error > best.back().Error ||
                                     (error == best.back().Error && distinct > best.back().Distinct))) {
          continue;
        }
        TRankedDivider divider{error, distinct,
                               DividerLine(ratio, query.Ratio, r1.Ranked.Text, r2.Ranked.Text, output,
                                           query.DecimalSeparator),
                               r1.Network, r2.Network};
        best.insert(std::upper_bound(best.begin(), best.end(), divider, DividerRanksBefore), std::move(divider));
        if (best.size() > count) best.pop_back();
      }
    }
  }
  return best;
}

} // namespace kelmora::testing
