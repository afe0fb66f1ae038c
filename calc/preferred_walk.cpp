// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/preferred_walk.h"

#include "engine/find_preferred.h"

namespace kelmora {

std::optional<float> StepPreferred(float p, SeriesMask mask, TDirection direction) {
  const PrefTriple around = FindPreferred(p, mask);
  const float next = direction == TDirection::Down ? around.Lower : around.Upper;
  if (!Beyond(direction, next, p)) return std::nullopt;
  return next;
}

} // namespace kelmora
