// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/preferred_walk.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/find_preferred.h"

namespace kelmora {

// The search around the adjacent single q places q between the preferred
// values next to it: every preferred value below its Lower rounds to Lower or
// less, every one above its Upper to Upper or more, and between them lies at
// most the value at q's own index, its Nearest. So the member of the three
// that is nearest to q on the walk's side, q included, is the preferred single
// next beyond p. Lower <= Nearest <= Upper.
std::optional<float> StepPreferred(float p, SeriesMask mask, TDirection direction) {
  // The adjacent single of a value of 0 or more is the next bit pattern (the
  // largest single's is infinity, which the search refuses as an overflow).
  const auto bits = std::bit_cast<std::uint32_t>(std::fabs(p));
  if (direction == TDirection::Down) {
    if (!(p > 0)) return std::nullopt;
    const float q = std::bit_cast<float>(bits - 1);
    const PrefTriple around = FindPreferred(q, mask);
    return around.Upper <= q ? around.Upper : around.Nearest <= q ? around.Nearest : around.Lower;
  }
  const float q = std::bit_cast<float>(bits + 1);
  const PrefTriple around = FindPreferred(q, mask);
  return around.Lower >= q ? around.Lower : around.Nearest >= q ? around.Nearest : around.Upper;
}

} // namespace kelmora
