// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/network/network_shapes.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>


namespace kelmora {
namespace {

struct TShapeEntry {
  TShape Shape;
  const char* Text;
};
// Rows must follow the order of TShape, because ShapeText looks them up by position and doesn't
// read Shape. A missing row would still compile and leave a null Text at the end.
constexpr std::array<TShapeEntry, ShapeCount> kShapes{{
    {TShape::X, "x"},
    {TShape::XsX, "x+x"},
    {TShape::XpX, "x|x"},
    {TShape::XsXsX, "x+x+x"},
    {TShape::XpXpX, "x|x|x"},
    {TShape::PsX, "(x|x)+x"},
    {TShape::SpX, "(x+x)|x"},
    {TShape::XsXsXsX, "x+x+x+x"},
    {TShape::XpXpXpX, "x|x|x|x"},
    {TShape::PsXsX, "(x|x)+x+x"},
    {TShape::SpXpX, "(x+x)|x|x"},
    {TShape::PsP, "(x|x)+(x|x)"},
    {TShape::SpS, "(x+x)|(x+x)"},
    {TShape::PPsX, "(x|x|x)+x"},
    {TShape::SSpX, "(x+x+x)|x"},
    {TShape::PsXpX, "((x|x)+x)|x"},
    {TShape::SpXsX, "((x+x)|x)+x"},
}};

} // namespace

// The shape is not range-checked, so it must be one of the enumerators.
const char* ShapeText(TShape shape) { return kShapes[static_cast<std::size_t>(shape)].Text; }

int ShapeParts(TShape shape) {
  const std::string_view text = ShapeText(shape);
  // Each part is written as one x, so "(x|x)+(x|x)" gives 4.
  return static_cast<int>(std::count(text.begin(), text.end(), 'x'));
}

} // namespace kelmora
