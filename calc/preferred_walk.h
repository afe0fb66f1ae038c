// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <optional>

#include "engine/pref_table.h"

namespace kelmora {

enum class TDirection { Down, Up };

// True when a lies strictly beyond b in the walk's direction.
constexpr bool Beyond(TDirection direction, float a, float b) {
  return direction == TDirection::Down ? a < b : a > b;
}

// The next preferred value of the selection below (Down) or above (Up) p: the
// Lower or Upper member of FindPreferred(p). Gives nothing when that value does
// not lie strictly beyond p, which happens in the subnormal range, where
// neighbouring preferred values round to one single; a walk ends there.
std::optional<float> StepPreferred(float p, SeriesMask mask, TDirection direction);

} // namespace kelmora
