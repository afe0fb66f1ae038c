// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <optional>

#include "calc/network/network_shapes.h"
#include "engine/network.h"

namespace kelmora {

// The shape of a network of one to four parts, whatever the order of its
// members; nothing for a larger network.
//   ShapeOf(ReadNetwork("33R+(4k7|1k2)"))  -> TShape::PsX
//   ShapeOf(ReadNetwork("1k+1k+1k+1k+1k")) -> nothing
std::optional<TShape> ShapeOf(const TNetwork& network);

} // namespace kelmora
