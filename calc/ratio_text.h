// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <string_view>

namespace kelmora {

// Reads a ratio text as a decimal number at extended precision, correctly
// rounded. Accepted: optional spaces, an optional sign, digits with at most one
// `decimalSeparator`, an optional exponent ("e" or "E", optional sign, digits),
// optional spaces. Everything else, the empty text, hex floats, "inf" and "nan"
// included, raises "'<text>' is not a valid floating point value". A number
// beyond the extended range raises "Floating point overflow".
//   ReadRatioText("0.5", ".")  -> 0.5
//   ReadRatioText(" -1e3 ", ".") -> -1000
//   ReadRatioText("0,5", ",")  -> 0.5
long double ReadRatioText(std::string_view text, std::string_view decimalSeparator);

} // namespace kelmora
