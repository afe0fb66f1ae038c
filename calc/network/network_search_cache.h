// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <memory>

#include "calc/network/network_search.h"
#include "calc/part_values.h"
#include "engine/pref_table.h"

namespace kelmora {

// One TNetworkSearch for the parts of the choice last searched, as the
// window keeps it between runs. Its tables depend on the parts alone and cost
// far more than a search, so they are built when a run first needs them and
// kept until the parts change.
//   For({E12}), then For({E6 | E12})  -> the same search (E6 lies within E12)
//   For({E6}),  then For({E6 | E192}) -> a new one (2k2 is no E192 value)
class TNetworkSearchCache {
public:
  // The search over PartsSetOf(choice), so that a calculation given
  // For(PartsChoiceOf(calc)) searches the parts of its context. A selection
  // alone is known by its mask, and its parts are not made again while it
  // stays; any other choice by its parts. No parts raise as PartsSetOf does.
  TNetworkSearch& For(const TPartsChoice& choice);

private:
  SeriesMask mask_ = 0; // the selection alone the search is for, or 0
  std::unique_ptr<TNetworkSearch> search_;
};

} // namespace kelmora
