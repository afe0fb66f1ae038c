// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "calc/network/network_shapes.h"
#include "engine/network_text.h"
#include "tests/support/shape_of.h"

namespace kelmora {
namespace {

// Fills each shape's text with parts, reads it as a network and expects the same shape back, so
// two shapes that read alike would fail.
TEST(NetworkShapes, EveryShapeItsOwn) {
  for (int s = 0; s < ShapeCount; ++s) {
    const auto shape = static_cast<TShape>(s);
    std::string text = ShapeText(shape);
    std::replace(text.begin(), text.end(), 'x', '1');
    EXPECT_EQ(ShapeOf(ReadNetwork(text)), shape) << text;
  }
  EXPECT_EQ(ShapeOf(ReadNetwork("33R+(4k7|1k2)")), TShape::PsX);
  EXPECT_EQ(ShapeOf(ReadNetwork("1k+(2k|(3k+4k))")), TShape::SpXsX);
  // Five parts in series fit no shape, which gives an empty result, not an error.
  EXPECT_EQ(ShapeOf(ReadNetwork("1k+1k+1k+1k+1k")), std::nullopt);
}

} // namespace
} // namespace kelmora
