// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <memory>

#include "calc/network/network_search.h"
#include "engine/pref_table.h"

namespace kelmora {

// One TNetworkSearch for the parts of the selection last searched, as the
// window keeps it between runs. Its tables depend on the parts alone and cost
// far more than a search, so they are built when a run first needs them and
// kept until the parts change.
//   For(E12), then For(E6 | E12) -> the same search (E6 lies within E12)
//   For(E6),  then For(E6 | E192) -> a new one (2k2 is no E192 value)
class TNetworkSearchCache {
public:
  // The search over PartsFromSelection(mask, DefaultPartsMin, DefaultPartsMax).
  TNetworkSearch& For(SeriesMask mask);
  // The search over `parts`, a stock list's among them.
  TNetworkSearch& For(TPartsSet parts);

private:
  SeriesMask mask_ = 0;
  std::unique_ptr<TNetworkSearch> search_;
};

} // namespace kelmora
