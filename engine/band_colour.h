// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <cstddef>
#include <cstdint>

namespace kelmora {

// The colours of IEC 60062. A digit band is black 0 … white 9; a multiplier
// band is 10^0 … 10^9 in the same colours, gold 10^-1, silver 10^-2, pink 10^-3.
enum class TBandColour : std::uint8_t { Black, Brown, Red, Orange, Yellow, Green, Blue, Violet, Grey, White, Gold, Silver, Pink };
inline constexpr std::size_t BandColourCount = 13;

} // namespace kelmora
