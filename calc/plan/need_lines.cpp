// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/plan/need_lines.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "calc/network/divider_search.h"
#include "calc/network/leg_form_calc.h"
#include "calc/ratio_text.h"
#include "engine/float_rules.h"
#include "engine/relative_error.h"
#include "engine/value_text.h"

namespace kelmora {
namespace {

// The first count asked of a search that cannot be told the limit; each
// next one four times more, as a search's cost grows with what it keeps.
constexpr std::size_t kFirstAsked = 64;

// A found line as the search gives it: its |e|, its signed percent, its
// networks and its text.
struct TFound {
  long double Error;
  long double Percent;
  std::string Line;
  TLineParts Parts;
};

// The lines of one part count: search(count, within) gives the best `count`
// lines with |e| at most `within` (relative; infinity for any), best first.
// One more than the most is asked for, to tell a part count that has more.
template <class Search>
void TakeWithin(const TPlanNeed& need, const TTolerances& tolerances, std::size_t mostLines, TNeedLines& into,
                Search search) {
  // The search prunes a little beyond the limit, Within / 100 being rounded;
  // what is within is decided here, on |e| in percent against Within itself.
  const auto beyond = [&need](const TFound& line) { return line.Error * 100 > need.Within; };
  std::vector<TFound> found = search(mostLines + 1, need.Within / 100 * (1 + 1e-15L));
  const std::vector<TFound> best = found.empty() ? search(1, std::numeric_limits<long double>::infinity()) : std::vector<TFound>{};
  const std::vector<TFound>& first = found.empty() ? best : found;
  if (!first.empty()) {
    const long double percent = first.front().Error * 100;
    into.BestPercent = into.BestPercent ? std::min(*into.BestPercent, percent) : percent;
  }
  found.erase(std::find_if(found.begin(), found.end(), beyond), found.end());
  if (found.size() > mostLines) {
    into.Cut = true;
    found.resize(mostLines);
  }
  for (TFound& line : found) {
    if (need.Worst) {
      const auto worst = WorstCase(line.Parts, tolerances);
      if (!worst || std::fabs(worst->LowError) > *need.Worst || std::fabs(worst->HighError) > *need.Worst) continue;
    }
    std::vector<float> values = Resistors(line.Parts);
    const int parts = static_cast<int>(values.size());
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    into.Lines.push_back({line.Error, line.Percent, parts, std::move(values),
                          line.Line.substr(std::min(line.Line.find('\t') + 1, line.Line.size())), std::move(line.Parts)});
  }
}

// The network search keeps the best `count` without a limit: it is asked for
// more until the last lies beyond the limit, then every line within it is
// among them, as it ranks by |e| first.
template <class Best>
std::vector<TFound> WithinByGrowing(std::size_t count, long double within, Best best) {
  for (std::size_t asked = std::min(kFirstAsked, count);; asked = std::min(asked * 4, count)) {
    std::vector<TFound> found = best(asked);
    if (found.size() < asked || found.back().Error > within || asked == count) {
      const auto beyond = std::find_if(found.begin(), found.end(), [within](const TFound& line) { return line.Error > within; });
      found.erase(beyond, found.end());
      return found;
    }
  }
}

// The need's range of RO: any where it names none.
std::pair<float, float> RoOf(const TPlanNeed& need) {
  return need.Ro.value_or(std::pair{0.0f, std::numeric_limits<float>::max()});
}

TLegFormKind FormOf(TNeedKind kind) {
  switch (kind) {
  case TNeedKind::Feedback: return TLegFormKind::Feedback;
  case TNeedKind::Gain: return TLegFormKind::Gain;
  case TNeedKind::Ratio:
  case TNeedKind::Value:
  case TNeedKind::Divider: break;
  }
  return TLegFormKind::Ratio;
}

std::vector<TFound> FoundOf(std::vector<TRankedDivider> found, const auto& percentOf, const auto& partsOf) {
  std::vector<TFound> lines;
  lines.reserve(found.size());
  for (TRankedDivider& divider : found) {
    const long double percent = percentOf(NetworkValue(divider.R1), NetworkValue(divider.R2));
    lines.push_back({divider.Error, percent, std::move(divider.Line), partsOf(std::move(divider.R1), std::move(divider.R2))});
  }
  return lines;
}

} // namespace

TNeedLines LinesWithin(const TPlanNeed& need, TNetworkSearch& search, const TTolerances& tolerances,
                       std::size_t mostLines) {
  TNeedLines lines;
  const auto take = [&](auto searchFor) { TakeWithin(need, tolerances, std::max<std::size_t>(mostLines, 1), lines, searchFor); };
  const std::pair<float, float> ro = RoOf(need);
  const float roMin = ro.first;
  const float roMax = ro.second;
  switch (need.Kind) {
  case TNeedKind::Value: {
    const float desired = ReadSpelledValue(need.Inputs[0]).value_or(0);
    for (int parts = 1; parts <= need.Parts; ++parts) {
      take([&](std::size_t count, long double within) {
        return WithinByGrowing(count, within, [&](std::size_t asked) {
          std::vector<TFound> found;
          for (TRankedNetwork& network : search.Best(desired, parts, asked)) {
            found.push_back({network.Error, RelativeError(network.Value, desired) * 100, "\t" + network.Text,
                             TLineParts::OfNetwork(std::move(network.Network), desired).WithFineError()});
          }
          return found;
        });
      });
    }
    break;
  }
  case TNeedKind::Divider: {
    // The ratio as the Divider page stores it.
    const float r = Store(Divide(ReadRatioText(need.Inputs[0], "."), ReadRatioText(need.Inputs[1], ".")));
    for (int parts = 2; parts <= need.Parts; ++parts) {
      take([&](std::size_t count, long double within) {
        return FoundOf(
            BestDividers(search, {r, roMin, roMax, "."}, parts, count, {}, within),
            [r](long double v1, long double v2) { return RelativeError(DividerRatio(v1, v2), r) * 100; },
            [r](TNetwork r1, TNetwork r2) { return TLineParts::OfDivider(std::move(r1), std::move(r2), r).WithFineError(); });
      });
    }
    break;
  }
  case TNeedKind::Feedback:
  case TNeedKind::Gain:
  case TNeedKind::Ratio: {
    const bool feedback = need.Kind == TNeedKind::Feedback;
    TLegFormTexts texts{FormOf(need.Kind), need.Inputs[feedback ? 1 : 0], {}, {}};
    if (feedback) {
      texts.Vref = need.Inputs[0];
      texts.PinCurrent = need.PinCurrent;
    }
    const TLegForm form = ReadLegForm(texts, ".");
    for (int parts = 2; parts <= need.Parts; ++parts) {
      take([&](std::size_t count, long double within) {
        return FoundOf(
            BestLegs(search, {form, roMin, roMax, "."}, parts, count, {}, within),
            [&form](long double v1, long double v2) { return form.Error(v1, v2) * 100; },
            [&](TNetwork r1, TNetwork r2) {
              return TLineParts::OfForm(std::move(r1), std::move(r2), form, need.VrefTolerance);
            });
      });
    }
    break;
  }
  }
  return lines;
}

} // namespace kelmora
