// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <cstdint>

#include "engine/network.h"

namespace kelmora {

// The shapes of the networks of one to four parts (bridges need five), named
// after their text with x for a part: s joins in series, p in parallel, and
// an upper-case letter stands for an inner group (P for x|x, S for x+x).
enum class TShape : std::uint8_t {
  X,       // x
  XsX,     // x+x
  XpX,     // x|x
  XsXsX,   // x+x+x
  XpXpX,   // x|x|x
  PsX,     // (x|x)+x
  SpX,     // (x+x)|x
  XsXsXsX, // x+x+x+x
  XpXpXpX, // x|x|x|x
  PsXsX,   // (x|x)+x+x
  SpXpX,   // (x+x)|x|x
  PsP,     // (x|x)+(x|x)
  SpS,     // (x+x)|(x+x)
  PPsX,    // (x|x|x)+x
  SSpX,    // (x+x+x)|x
  PsXpX,   // ((x|x)+x)|x
  SpXsX,   // ((x+x)|x)+x
};
inline constexpr int ShapeCount = 17;

// The text of a shape, x for a part: "(x|x)+x".
const char* ShapeText(TShape shape);
// The number of parts of a shape: ShapeParts(TShape::PsX) -> 3.
int ShapeParts(TShape shape);

} // namespace kelmora
