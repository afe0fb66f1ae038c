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

// The preferred single of the selection next below (Down) or above (Up) p: the
// largest (smallest) value that FindPreferred can return as a member and that
// lies strictly beyond p. For a preferred p in the normal range this is the
// Lower (Upper) member of FindPreferred(p); in the subnormal range, where
// neighbouring preferred values round to one single, it is the next distinct
// one, so a walk still visits every value once.
//   StepPreferred(1000, E6, Up)            -> 1500
//   StepPreferred(2 × 2^-149, E6, Down)    -> 2^-149    (Lower of 2^-149 is itself)
//   StepPreferred(2^-149, any, Down)       -> 0
//   StepPreferred(0, any, Down)            -> nothing: no walk goes below 0
// Every step moves by at least one single, so every walk ends. Near the top
// of the single range the step up raises "Floating point overflow".
std::optional<float> StepPreferred(float p, SeriesMask mask, TDirection direction);

} // namespace kelmora
