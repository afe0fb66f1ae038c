// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "engine/pref_table.h"

#include "engine/errors.h"

namespace kelmora {

// Checked lookups over the constant series tables; a bad index raises before the array is read.
SeriesMask PrefEntry(int index) {
  if (index < PrefTableFirst || index > PrefTableLast) throw TKelmoraError(TErrorKind::RangeCheck);
  return PrefTable[static_cast<std::size_t>(index - PrefTableFirst)];
}

float ListingLimit(SeriesMask mask, float previous) {
  const TSeriesRow* finest = FinestSeries(mask);
  // No row matches an empty mask, so the caller's limit stands.
  return finest ? finest->ListingLimit : previous;
}

} // namespace kelmora
