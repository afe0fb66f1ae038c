// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// Marking codes: how a resistor's value is written on its body, both ways.
//
//   value, selection --BandColours, BandText--> "yellow violet red gold"
//   value, selection --SmdCode, Eia96Code-->    "472", "4701", "01C"
//   a marking as read off a part --DecodeMarking--> value
//
// marking_digits.h  the significant digits of a value
// tightest_series.h the series that marks a value (and sets its tolerance)
// colour_bands.h    the colour code: colours, their names and looks, band lists both ways
// smd_code.h        three- and four-digit and EIA-96 codes both ways
#include <string_view>

#include "engine/colour_bands.h"
#include "engine/marking_digits.h"
#include "engine/smd_code.h"
#include "engine/tightest_series.h"

namespace kelmora {

// Reads a marking, spaces and tabs around it ignored: a text with a
// separator (space, comma, hyphen) or two letters in a row is a list of
// colour bands (ReadBands); any other is an SMD or EIA-96 code (ReadSmdCode).
// Letter code is no marking: "4k7" is refused, while "4R7" is the SMD code of
// 4.7 Ω. Anything else raises "Unknown marking code: TEXT", the text as typed
// and cut after 40 characters.
//   DecodeMarking("472") -> 4700;  DecodeMarking("68X") -> 49.9f
//   DecodeMarking("Yellow, Violet, Red, Gold") -> 4700
//   DecodeMarking("97A") -> throws (EIA-96 has 96 indices)
float DecodeMarking(std::string_view text);

} // namespace kelmora
