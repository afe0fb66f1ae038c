// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "engine/pref_table.h"

#include "engine/errors.h"

namespace kelmora {

SeriesMask PrefEntry(int index) {
  if (index < PrefTableFirst || index > PrefTableLast) throw TKelmoraError(TErrorKind::RangeCheck);
  return PrefTable[static_cast<std::size_t>(index - PrefTableFirst)];
}

float ListingLimit(SeriesMask mask, float previous) {
  if (mask & (Series::E96 | Series::E192)) return 2.0f;
  if (mask & Series::E24) return 8.0f;
  if (mask & (Series::E6 | Series::E12)) return 9.99f;
  return previous;
}

} // namespace kelmora
