// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "tests/support/network_reference.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/network_text.h"
#include "tests/support/shape_of.h"

namespace kelmora::testing {

// Builds networks from the bottom up and ranks them by brute force. Each size n joins the finished
// lists of two smaller sizes in series and in parallel, and keep drops a network whose canonical
// text was already seen. ReferenceBest scores the list of one size against a target and copies out
// the front of the ranking. maxParts must be 1 to 4: the single parts are stored in any case, and
// ShapeOf gives nothing to dereference beyond four.
TNetworkCatalogue::TNetworkCatalogue(const TPartsSet& parts, int maxParts)
    : networks_(static_cast<std::size_t>(maxParts) + 1) {
  const auto keep = [](std::vector<TEntry>& into, std::unordered_set<std::string>& texts, TNetwork network) {
    network = Canonical(std::move(network));
    std::string text = NetworkText(network);
    if (!texts.insert(text).second) return;
    const long double value = NetworkValue(network);
    const std::vector<float> values = PartsOf(network);
    const int distinct = DistinctCount(values.data(), values.size());
    const TShape shape = *ShapeOf(network);
    into.push_back({network, {value, 0, distinct, std::move(text), network}, shape});
  };
  std::unordered_set<std::string> texts;
  for (const float part : parts) keep(networks_[1], texts, TNetwork::OfPart(part));
  for (int n = 2; n <= maxParts; ++n) {
    texts.clear();
    // Larger left sides would only mirror these splits: n = 4 needs 1 with 3 and 2 with 2. Both
    // lists belong to smaller sizes, so appending to size n leaves the references valid.
    for (int left = 1; left <= n / 2; ++left) {
      const auto& as = networks_[static_cast<std::size_t>(left)];
      const auto& bs = networks_[static_cast<std::size_t>(n - left)];
      for (std::size_t i = 0; i < as.size(); ++i) {
        // With equal halves, starting at i skips the swapped pair but still joins a network with
        // itself.
        for (std::size_t j = (2 * left == n ? i : 0); j < bs.size(); ++j) {
          for (const auto kind : {TNetworkKind::Series, TNetworkKind::Parallel}) {
            keep(networks_[static_cast<std::size_t>(n)], texts, TNetwork::Group(kind, {as[i].Network, bs[j].Network}));
          }
        }
      }
    }
  }
}

std::vector<TRankedNetwork> ReferenceBest(const TNetworkCatalogue& catalogue, float desired, int parts,
                                          std::size_t count, std::optional<TShape> shape) {
  struct TCandidate {
    long double Error;
    const TRankedNetwork* Network;
  };
  std::vector<TCandidate> all;
  for (const auto& entry : catalogue.OfParts(parts)) {
    if (!shape || entry.Shape == *shape) all.push_back({std::fabs((entry.Ranked.Value - desired) / desired), &entry.Ranked});
  }
  // Texts are unique within one part count, so the last key settles every remaining tie.
  const auto better = [](const TCandidate& a, const TCandidate& b) {
    if (a.Error != b.Error) return a.Error < b.Error;
    if (a.Network->Distinct != b.Network->Distinct) return a.Network->Distinct < b.Network->Distinct;
    return a.Network->Text < b.Network->Text;
  };
  const std::size_t kept = std::min(count, all.size());
  std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(kept), all.end(), better);
  std::vector<TRankedNetwork> best;
  for (std::size_t i = 0; i < kept; ++i) {
    best.push_back(*all[i].Network);
    // The error depends on the target, so it is set on the copy and the catalogue stays reusable.
    best.back().Error = all[i].Error;
  }
  return best;
}

} // namespace kelmora::testing
