// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/parts_set.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "calc/preferred_walk.h"
#include "engine/errors.h"
#include "engine/find_preferred.h"
#include "engine/network_text.h"
#include "engine/value_text.h"

namespace kelmora {

// Collects part values in ascending order, either by walking the selected series upwards or by
// filtering a given set, and words the error for a range that holds none. The series walk itself
// may return an empty set; a thin wrapper turns that into the error for callers that need parts.
TKelmoraError NoPartsBetween(float min, float max) {
  return TKelmoraError::InvalidParts("No parts between " + LetterCode(min) + " and " + LetterCode(max));
}

TPartsSet PartsFromSelection(SeriesMask mask, float min, float max) {
  TPartsSet parts = SelectionWithin(mask, min, max);
  if (parts.empty()) throw NoPartsBetween(min, max);
  return parts;
}

TPartsSet SelectionWithin(SeriesMask mask, float min, float max) {
  TPartsSet parts;
  if (mask != 0 && min > 0 && min <= max) {
    const PrefTriple first = FindPreferred(min, mask);
    // Starts at min when it is a preferred value, else at the first one above: with E6 and min
    // 1k1, Nearest is 1k, so the walk starts at 1k5.
    std::optional<float> part = first.Nearest == min ? min : first.Upper;
    for (; part && *part <= max; part = StepPreferred(*part, mask, TDirection::Up)) {
      if (IsPartValue(*part)) {
        parts.push_back(*part);
      } else if (*part > 1) {
        break; // beyond the letters above: all further parts are too
      }
    }
  }
  return parts;
}

TPartsSet PartsWithin(const TPartsSet& parts, float min, float max) {
  TPartsSet within;
  std::copy_if(parts.begin(), parts.end(), std::back_inserter(within),
               [&](float part) { return part >= min && part <= max; });
  if (within.empty()) throw NoPartsBetween(min, max);
  return within;
}

} // namespace kelmora
