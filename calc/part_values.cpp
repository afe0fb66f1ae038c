// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/part_values.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/errors.h"
#include "engine/find_preferred.h"
#include "engine/tightest_series.h"

namespace kelmora {
namespace {

// A stock list alone lists what the coarse series list.
constexpr float kStockListingLimit = 9.99f;

// Of two candidates on the same side of a value, gives the one reached first; a missing one leaves
// the other, and none results only when both are missing. A part that both the series and the
// stock hold counts once, as either choice gives the same value.
std::optional<float> Nearer(std::optional<float> a, std::optional<float> b, TDirection direction) {
  if (!a) return b;
  if (!b) return a;
  return Beyond(direction, *a, *b) ? b : a;
}

// The result is a view into the caller's set, so that set must outlive it. Both binary searches
// need ascending order. The second starts at `first`, so a range that fits between two parts gives
// an empty view: {1k, 2k2} within 1k1 to 1k4 gives none.
std::span<const float> StockWithin(const TPartsSet* stock, const std::optional<TPartsRange>& range) {
  if (!stock) return {};
  const std::span<const float> all(*stock);
  if (!range) return all;
  const auto first = std::lower_bound(all.begin(), all.end(), range->Min);
  const auto last = std::upper_bound(first, all.end(), range->Max);
  return {first, last};
}

} // namespace

TPartValues::TPartValues(const TPartsChoice& choice)
    : mask_(choice.Mask),
      stock_(StockWithin(choice.Stock, choice.Range)),
      range_(choice.Range),
      seriesAlone_(!choice.Stock && !choice.Range) {
  if (seriesAlone_ || !stock_.empty()) return;
  // The range's Min is tested by itself because SeriesBeyond steps strictly past its argument.
  // With E6 and 1k1 to 1k4, Min is no part and the step up lands on 1k5, beyond Max, so nothing is
  // left.
  const bool series = mask_ != 0 && (!range_ || Has(range_->Min) || SeriesBeyond(range_->Min, TDirection::Up));
  if (!series) throw range_ ? NoPartsBetween(range_->Min, range_->Max) : TKelmoraError::InvalidParts("No parts");
}

std::optional<float> TPartValues::SeriesBeyond(float value, TDirection direction) const {
  if (mask_ == 0) return std::nullopt;
  float from = value;
  if (range_) {
    // From the range's end where the value lies beyond it; nothing where the walk would leave it.
    if (direction == TDirection::Down) {
      if (from <= range_->Min) return std::nullopt;
      // One float above Max, so that the strict step down can still give Max itself: in 1k to 10k,
      // a step down from 1M gives 10k.
      from = std::min(from, std::nextafter(range_->Max, INFINITY));
    } else {
      if (from >= range_->Max) return std::nullopt;
      from = std::max(from, std::nextafter(range_->Min, 0.0f));
    }
  }
  const std::optional<float> part = StepPreferred(from, mask_, direction);
  // Below the smallest single the walk's step is 0, which is no part.
  if (part && *part == 0) return std::nullopt;
  // The step knows nothing of the range and may jump over its far end.
  if (part && range_ && (*part < range_->Min || *part > range_->Max)) return std::nullopt;
  return part;
}

// Strict in both directions, so that a walk standing on a part moves on: in {1k, 2k2}, down from
// 2k2 gives 1k and up from 2k2 gives none. An empty stock gives none either way.
std::optional<float> TPartValues::StockBeyond(float value, TDirection direction) const {
  if (direction == TDirection::Down) {
    const auto below = std::lower_bound(stock_.begin(), stock_.end(), value);
    if (below == stock_.begin()) return std::nullopt;
    return *std::prev(below);
  }
  const auto above = std::upper_bound(stock_.begin(), stock_.end(), value);
  if (above == stock_.end()) return std::nullopt;
  return *above;
}

bool TPartValues::Has(float value) const {
  if (std::binary_search(stock_.begin(), stock_.end(), value)) return true;
  // The negated test also turns away NaN. The stock needed no range check above, being narrowed
  // already.
  if (mask_ == 0 || !(value > 0)) return false;
  if (range_ && (value < range_->Min || value > range_->Max)) return false;
  return IsSeriesValue(value, mask_);
}

TPartTriple TPartValues::UnionAround(float value) const {
  // No part lies around a negative value; the search says so in these words.
  if (value < 0) throw TKelmoraError(TErrorKind::Overflow);
  const std::optional<float> lower = UnionStep(value, TDirection::Down);
  const std::optional<float> upper = UnionStep(value, TDirection::Up);
  if (Has(value)) return {lower, value, upper};
  // Relies on the constructor having refused an empty set: the value is no part here, so a part
  // lies on at least one side.
  if (!lower || !upper) return {lower, lower ? *lower : *upper, upper};
  // FindPreferred's rule: exact distances, equal ones give Lower.
  const double below = std::fabs(static_cast<double>(value) - *lower);
  const double above = std::fabs(static_cast<double>(value) - *upper);
  return {lower, below > above ? *upper : *lower, upper};
}

std::optional<float> TPartValues::UnionStep(float p, TDirection direction) const {
  // The nearer of the two is the one next to p.
  return Nearer(SeriesBeyond(p, direction), StockBeyond(p, direction), direction);
}

float PartsListingLimit(const TPartsChoice& choice, float previous) {
  if (choice.Mask != 0) return ListingLimit(choice.Mask, previous);
  return choice.Stock ? kStockListingLimit : previous;
}

TPartsSet PartsSetOf(const TPartsChoice& choice) {
  const float min = choice.Range ? choice.Range->Min : DefaultPartsMin;
  const float max = choice.Range ? choice.Range->Max : DefaultPartsMax;
  const TPartsSet series = SelectionWithin(choice.Mask, min, max);
  // Takes the choice's own range rather than min and max, so the default bounds limit the series
  // alone.
  const std::span<const float> stock = StockWithin(choice.Stock, choice.Range);
  TPartsSet parts;
  parts.reserve(series.size() + stock.size());
  // Needs both inputs ascending, and keeps the result ascending and distinct: 1k, 1k5 with stock
  // 1k, 1k2 gives 1k, 1k2, 1k5.
  std::set_union(series.begin(), series.end(), stock.begin(), stock.end(), std::back_inserter(parts));
  if (parts.empty()) throw NoPartsBetween(min, max);
  return parts;
}

} // namespace kelmora
