// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <cstdint>

namespace kelmora {

// What a network is: one part, or a series or a parallel group of members.
enum class TNetworkKind : std::uint8_t { Part, Series, Parallel };

} // namespace kelmora
