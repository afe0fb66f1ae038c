// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/network/alike_networks.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string>

#include "calc/network/network_shapes.h"
#include "calc/network/sorted_walks.h"

namespace kelmora::network_search {
namespace {

// The network of a shape with every part p.
TSmallNetwork Alike(TShape shape, const TSmallNetwork& p) {
  const TSmallNetwork pSp = GroupSeries({p, p});
  const TSmallNetwork pPp = GroupParallel({p, p});
  // Each case must build the network whose value for p = 1 stands in kUnitValue: PsXpX gives
  // (1|1)+1 = 1.5, then 1.5|1 = 3/5.
  switch (shape) {
  case TShape::X: return p;
  case TShape::XsX: return pSp;
  case TShape::XpX: return pPp;
  case TShape::XsXsX: return GroupSeries({p, p, p});
  case TShape::XpXpX: return GroupParallel({p, p, p});
  case TShape::PsX: return GroupSeries({pPp, p});
  case TShape::SpX: return GroupParallel({pSp, p});
  case TShape::XsXsXsX: return GroupSeries({p, p, p, p});
  case TShape::XpXpXpX: return GroupParallel({p, p, p, p});
  case TShape::PsXsX: return GroupSeries({pPp, p, p});
  case TShape::SpXpX: return GroupParallel({pSp, p, p});
  case TShape::PsP: return GroupSeries({pPp, pPp});
  case TShape::SpS: return GroupParallel({pSp, pSp});
  case TShape::PPsX: return GroupSeries({GroupParallel({p, p, p}), p});
  case TShape::SSpX: return GroupParallel({GroupSeries({p, p, p}), p});
  case TShape::PsXpX: return GroupParallel({GroupSeries({pPp, p}), p});
  case TShape::SpXsX: return GroupSeries({GroupParallel({pSp, p}), p});
  }
  return p;
}

// The value of each shape built of parts of 1.
constexpr std::array<double, ShapeCount> kUnitValue{
    1,       2,       1. / 2, 3,       1. / 3,  3. / 2,  2. / 3,      4,           1. / 4,
    5. / 2,  2. / 5,  1,      1,       4. / 3,  3. / 4,  3. / 5,      5. / 3,
};

} // namespace

void OfferAlikeNetworks(const TSearchParts& parts, int partCount, TSearchRun& run, TAlikeTextOrder& order,
                        TSmallNetworkWriter& writer) {
  const std::vector<double>& resistances = parts.Resistances;
  const std::size_t n = resistances.size();
  for (int s = 0; s < ShapeCount; ++s) {
    const auto shape = static_cast<TShape>(s);
    // With no parts, n - 1 below would wrap around.
    if (ShapeParts(shape) != partCount || n == 0) continue;
    const double unit = kUnitValue[static_cast<std::size_t>(s)];
    // Series and parallel values scale with their parts, so one factor per shape is enough: PsX of
    // 2k is 2k · 3/2 = 3k.
    const auto value = [&](std::size_t k) { return resistances[k] * unit; };
    const auto offer = [&](std::size_t k, double v) {
      run.Offer(v, [] { return 1; }, [&] { return Alike(shape, Part(k)); });
    };
    // The values ascend with k, so the two ends speak for all between them.
    if (run.TiesAcross(value(0), value(n - 1))) {
      std::vector<std::uint32_t>& byText = order.Parts[static_cast<std::size_t>(s)];
      // The texts are written before byText is resized, so running out of memory there leaves it
      // empty and the next search makes it again. The indices hold only for the parts they were
      // made from.
      if (byText.empty()) {
        std::vector<std::string> texts;
        for (std::size_t k = 0; k < n; ++k) texts.emplace_back(writer.Write(Alike(shape, Part(k))).Text);
        byText.resize(n);
        std::iota(byText.begin(), byText.end(), 0u);
        std::sort(byText.begin(), byText.end(), [&](std::uint32_t a, std::uint32_t b) { return texts[a] < texts[b]; });
      }
      // All tie on |e| and have one distinct value, so text alone ranks them and none past the
      // capacity can be kept.
      const std::size_t first = std::min(n, run.Capacity());
      for (std::size_t i = 0; i < first; ++i) offer(byText[i], value(byText[i]));
      run.Count(first);
      continue;
    }
    const auto values = [&] { return run.Values(); };
    // Dividing by the unit turns the wanted value into the part to start from: 3k as XsX looks for
    // 1k5.
    run.Count(VisitWindow(0, n, LowerBound(resistances, run.Desired() / unit), value, value, values, offer));
  }
  // This must follow the last shape: told earlier, the run could turn away a tie that a later
  // shape still brings.
  run.AlikeOffered();
}

} // namespace kelmora::network_search
