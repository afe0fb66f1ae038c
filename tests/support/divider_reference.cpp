// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "tests/support/divider_reference.h"

#include <algorithm>
#include <cmath>
#include <limits>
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
  // Both calls work on the same string: the start is formed from the ratio and R1, then R2 and the
  // output complete it in place.
  std::string line = DividerLineStart(ratio, wanted, r1Text, decimalSeparator);
  FinishDividerLine(line, r2Text, output);
  return line;
}

// A form's whole line in one step, from its definition.
std::string FormLine(const TLegForm& form, long double v1, long double v2, std::string_view r1Text,
                     std::string_view r2Text, long double output, std::string_view decimalSeparator) {
  // The signed relative error, so a target of 5 met by 5.05 gives 0.01, shown as 1 percent below.
  // The ranking uses the absolute value of the same quotient, while the column keeps the sign.
  // Target must not be 0.
  const long double e = (form.Achieved(v1, v2) - form.Target) / form.Target;
  // Five columns parted by tabs: error, R1, R2, output, achieved quantity. Tests compare whole
  // lines, so column order and separators matter.
  return FineErrorColumn(e * 100, TZeroSign::Minus, decimalSeparator) + "\t" + std::string(r1Text) + "\t" +
         std::string(r2Text) + "\t" + FormatValue(Store(output)) + "\t" +
         AchievedText(form.Achieved(v1, v2), decimalSeparator);
}

// Every pair of legs of `parts` parts with RO in range, ranked by `rank`
// (its |e|) and written by `line` where it may rank among the kept.
template <class Rank, class Line>
std::vector<TRankedDivider> ReferenceBest(const TNetworkCatalogue& catalogue, float roMin, float roMax, int parts,
                                          std::size_t count, Rank rank, Line line) {
  std::vector<TRankedDivider> best;
  // Each leg has one or two parts, so 2 parts split as 1+1, 3 as 1+2 and 2+1, and 4 as 2+2. Any
  // other total finds no split and yields an empty list.
  for (int upperParts = 1; upperParts <= 2; ++upperParts) {
    const int lowerParts = parts - upperParts;
    if (lowerParts < 1 || lowerParts > 2) continue;
    for (const auto& r1 : catalogue.OfParts(upperParts)) {
      for (const auto& r2 : catalogue.OfParts(lowerParts)) {
        const long double v1 = r1.Ranked.Value;
        const long double v2 = r2.Ranked.Value;
        const long double output = DividerOutput(v1, v2);
        // Both ends of the range are allowed.
        if (output < roMin || output > roMax) continue;
        std::vector<float> used = PartsOf(r1.Network);
        const std::vector<float> lower = PartsOf(r2.Network);
        used.insert(used.end(), lower.begin(), lower.end());
        // std::unique drops only neighbouring repeats, so equal values must first be brought
        // together: 10, 22, 10, 47 sorts to 10, 10, 22, 47 and counts 3 distinct values.
        std::sort(used.begin(), used.end());
        const int distinct = static_cast<int>(std::unique(used.begin(), used.end()) - used.begin());
        const long double error = rank(v1, v2);
        // Once the list is full, a pair that is worse than the last by error, or by distinct
        // values at equal error, is dropped before its line is written. A tie in both goes on, so
        // that DividerRanksBefore decides it.
        if (best.size() == count && (error > best.back().Error ||
                                     (error == best.back().Error && distinct > best.back().Distinct))) {
          continue;
        }
        TRankedDivider divider{error, distinct, line(v1, v2, r1.Ranked.Text, r2.Ranked.Text, output), r1.Network,
                               r2.Network};
        // upper_bound puts a newcomer behind those it ties with, so the earlier find stays ahead.
        // std::move is just a cast here, so the search still reads an intact divider.
        best.insert(std::upper_bound(best.begin(), best.end(), divider, DividerRanksBefore), std::move(divider));
        if (best.size() > count) best.pop_back();
      }
    }
  }
  return best;
}

// The kept best and how a newcomer enters them, as ReferenceBest keeps them.
struct TKept {
  std::size_t Count;
  // Sorted by DividerRanksBefore, best first, so back() is the one a newcomer has to beat.
  std::vector<TRankedDivider> Best;
  bool Full() const { return Best.size() == Count; }
  // The exact opposite of the skip test in ReferenceBest; the two must change together, or the two
  // searches could keep different dividers. A tie in both error and distinct values may enter.
  bool MayEnter(long double error, int distinct) const {
    return !Full() || error < Best.back().Error || (error == Best.back().Error && distinct <= Best.back().Distinct);
  }
  void Enter(TRankedDivider divider) {
    // The list may briefly hold Count + 1 entries; a newcomer that ranks last is the one removed
    // again.
    Best.insert(std::upper_bound(Best.begin(), Best.end(), divider, DividerRanksBefore), std::move(divider));
    if (Best.size() > Count) Best.pop_back();
  }
};

int DistinctOf(const TNetwork& r1, const TNetwork& r2) {
  std::vector<float> used = PartsOf(r1);
  const std::vector<float> lower = PartsOf(r2);
  used.insert(used.end(), lower.begin(), lower.end());
  std::sort(used.begin(), used.end());
  return static_cast<int>(std::unique(used.begin(), used.end()) - used.begin());
}

// For each R1, the R2 from `ideal(v1)` outward, by `rank` and `line` as above.
template <class Ideal, class Rank, class Line>
std::vector<TRankedDivider> NearIdealBest(const TNetworkCatalogue& catalogue, float roMin, float roMax, int parts,
                                          std::size_t count, Ideal ideal, Rank rank, Line line) {
  TKept kept{count, {}};
  // With a count of 0 the empty list would already be full, and back() would have no element to
  // compare with.
  if (count == 0) return {};
  for (int upperParts = 1; upperParts <= 2; ++upperParts) {
    const int lowerParts = parts - upperParts;
    if (lowerParts < 1 || lowerParts > 2) continue;
    const auto& lowers = catalogue.OfParts(lowerParts);
    std::vector<std::size_t> order(lowers.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    // Sorts indices by value, since the walk needs ascending R2 while the catalogue is const and
    // stays as it is.
    std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
      return lowers[x].Ranked.Value < lowers[y].Ranked.Value;
    });
    for (const auto& r1 : catalogue.OfParts(upperParts)) {
      const long double v1 = r1.Ranked.Value;
      const long double target = ideal(v1);
      // The first R2 not below the ideal. An infinite ideal gives end(), which leaves just the
      // downward walk, from the largest R2.
      const auto start = std::partition_point(order.begin(), order.end(), [&](std::size_t k) {
        return lowers[k].Ranked.Value < target;
      });
      // Whether R2 at `k` stops the walk: its |e| beyond the last of the best.
      const auto visit = [&](std::size_t k) {
        const auto& r2 = lowers[k];
        const long double v2 = r2.Ranked.Value;
        const long double error = rank(v1, v2);
        // Strictly greater, because an R2 with equal error can still win on distinct values. The
        // test comes before the range check, so R2 out of range can end the walk too.
        if (kept.Full() && error > kept.Best.back().Error) return true;
        const long double output = DividerOutput(v1, v2);
        // Out of range rejects this R2 but goes on, as one farther out may be in range.
        if (output < roMin || output > roMax) return false;
        const int distinct = DistinctOf(r1.Network, r2.Network);
        if (kept.MayEnter(error, distinct)) {
          kept.Enter({error, distinct, line(v1, v2, r1.Ranked.Text, r2.Ranked.Text, output), r1.Network, r2.Network});
        }
        return false;
      };
      // Upward from the start itself, then downward from the one before it, so no R2 is visited
      // twice. The second walk already profits from what the first one kept.
      for (auto at = start; at != order.end() && !visit(*at); ++at) {}
      for (auto at = start; at != order.begin() && !visit(*(at - 1)); --at) {}
    }
  }
  return kept.Best;
}

// The R2 that meets a form's target over R1 = v1: s = v1 / v2 from the form,
// and past every R2 where no positive s meets it.
long double IdealPartnerOf(const TLegForm& form, long double v1) {
  long double s = form.Target;
  // Gain is 1 + s: a target of 5 needs s = 4, so v1 = 40 pairs with v2 = 10.
  if (form.Kind == TLegFormKind::Gain) s = form.Target - 1;
  // Solves Target = Vref × (1 + s) + PinCurrent × v1 for s. With target 5, Vref 1.25 and no pin
  // current, s is 3, so v1 = 30 pairs with v2 = 10.
  if (form.Kind == TLegFormKind::Feedback) s = (form.Target - form.PinCurrent * v1 - form.Vref) / form.Vref;
  return s > 0 ? v1 / s : std::numeric_limits<long double>::infinity();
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
        return FormLine(form, v1, v2, r1Text, r2Text, output, query.DecimalSeparator);
      });
}

std::vector<TRankedDivider> NearIdealBestDividers(const TNetworkCatalogue& catalogue, const TDividerQuery& query,
                                                  int parts, std::size_t count) {
  // Solving r = v2 / (v1 + v2) for v2 gives v1 × r / (1 - r): r = 0.25 and v1 = 30 give 10. Held
  // as long double so that 1 - r is formed at extended precision.
  const long double r = query.Ratio;
  return NearIdealBest(
      catalogue, query.RoMin, query.RoMax, parts, count, [&](long double v1) { return v1 * r / (1 - r); },
      [&](long double v1, long double v2) { return std::fabs((DividerRatio(v1, v2) - query.Ratio) / query.Ratio); },
      [&](long double v1, long double v2, std::string_view r1Text, std::string_view r2Text, long double output) {
        return DividerLine(DividerRatio(v1, v2), query.Ratio, r1Text, r2Text, output, query.DecimalSeparator);
      });
}

std::vector<TRankedDivider> NearIdealBestLegs(const TNetworkCatalogue& catalogue, const TLegFormQuery& query,
                                              int parts, std::size_t count) {
  const TLegForm& form = query.Form;
  // The ideal partner and the rank must come from the same form, since the walk stops early on the
  // assumption that the error grows away from that partner.
  return NearIdealBest(
      catalogue, query.RoMin, query.RoMax, parts, count, [&](long double v1) { return IdealPartnerOf(form, v1); },
      [&](long double v1, long double v2) { return std::fabs((form.Achieved(v1, v2) - form.Target) / form.Target); },
      [&](long double v1, long double v2, std::string_view r1Text, std::string_view r2Text, long double output) {
        return FormLine(form, v1, v2, r1Text, r2Text, output, query.DecimalSeparator);
      });
}

} // namespace kelmora::testing
