// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The parts a run draws from, as the walks of the Nearest, Series, Parallel
// and Divider pages see them, and as the Network page gets them.
//
// With the selected series alone the triple of a value is FindPreferred's and
// a step is StepPreferred's, bit for bit and at their cost. With a stock list
// or a range the parts are one sorted set, the union of the selected series'
// values and the stock list's, both narrowed by the range: Lower is the
// largest part below the value, Upper the smallest above it, Nearest the
// value itself when it is a part, else the nearer of the two (equal distances
// give Lower), or the one that exists.

#include <optional>
#include <span>

#include "calc/parts_set.h"
#include "calc/preferred_walk.h"
#include "engine/find_preferred.h"
#include "engine/pref_table.h"

namespace kelmora {

// Parts from Min to Max, both included.
struct TPartsRange {
  float Min;
  float Max;
};

// What a run's parts are: the selected series (0 for none), a stock list's
// values (sorted and distinct; none when no stock list is in use), and a range
// that narrows both (none: all of them).
struct TPartsChoice {
  SeriesMask Mask = 0;
  const TPartsSet* Stock = nullptr;
  std::optional<TPartsRange> Range = std::nullopt;
};

// The parts around a value. Lower and Upper are none where no part lies
// below or above it; Nearest always exists.
struct TPartTriple {
  std::optional<float> Lower;
  float Nearest;
  std::optional<float> Upper;
};

class TPartValues {
public:
  // A choice with some parts: a series or a stock list. One whose range holds
  // none of them raises "No parts between MIN and MAX".
  explicit TPartValues(const TPartsChoice& choice);

  // Series alone: FindPreferred(value, mask). With stock, {E6, 1k2 and 1k3}:
  //   Around(1k2)  -> {1k, 1k2, 1k3}       a part: itself between its neighbours
  //   Around(1k24) -> {1k2, 1k2, 1k3}      the nearer one
  //   Around(1k25) -> {1k2, 1k2, 1k3}      equal distances: Lower
  // Stock {1k, 2k2} alone: Around(470) -> {none, 1k, 1k};  Around(1M) -> {2k2, 2k2, none}.
  // A negative value raises "Floating point overflow", as FindPreferred does.
  TPartTriple Around(float value) const {
    if (!seriesAlone_) return UnionAround(value);
    const PrefTriple found = FindPreferred(value, mask_);
    return {found.Lower, found.Nearest, found.Upper};
  }

  // The part next below (Down) or above (Up) p; none where no part lies
  // beyond it. Series alone: StepPreferred(p, mask, direction).
  std::optional<float> Step(float p, TDirection direction) const {
    return seriesAlone_ ? StepPreferred(p, mask_, direction) : UnionStep(p, direction);
  }

private:
  TPartTriple UnionAround(float value) const;
  std::optional<float> UnionStep(float p, TDirection direction) const;
  std::optional<float> SeriesBeyond(float value, TDirection direction) const;
  std::optional<float> StockBeyond(float value, TDirection direction) const;
  bool Has(float value) const;

  SeriesMask mask_;
  std::span<const float> stock_; // within the range
  std::optional<TPartsRange> range_;
  bool seriesAlone_;
};

// The listing limit of a choice: that of the finest selected series
// (ListingLimit), 9.99 for a stock list alone, `previous` for no parts.
//   PartsListingLimit({Series::E96, &stock}, 9.99f) -> 2.0f;  PartsListingLimit({0, &stock}, 2.0f) -> 9.99f
float PartsListingLimit(const TPartsChoice& choice, float previous);

// The parts set of a page that builds networks of its parts: the selected
// series from the range's Min to its Max, or from DefaultPartsMin to
// DefaultPartsMax without a range, and the stock list's values within the
// range, or all of them without one (so that sub-ohm stock stays usable).
// None of them raises "No parts between MIN and MAX".
//   PartsSetOf({Series::E6, &stock {0R1, 1k}}) -> 0R1, 1R, 1R5 … 6M8, 10M (44 parts)
//   PartsSetOf({Series::E6, &stock {0R1, 1k}, {{1k, 10k}}}) -> 1k, 1k5, 2k2, 3k3, 4k7, 6k8, 10k
TPartsSet PartsSetOf(const TPartsChoice& choice);

} // namespace kelmora
