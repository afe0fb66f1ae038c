// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelmora {

// The warning for a value operand that the letter code reads otherwise than
// it shows (ReadValueText), for standard error; nothing for plain letter code
// and for a text too long for a single, whose overflow the calculation reports.
//   "1,5k" -> "kelmora-cli: '1,5k' read as 15k: ',' skipped"
//   "4k7R" -> "kelmora-cli: '4k7R' read as 4R7: only the last letter, 'R', sets the factor"
//   "4k7"  -> nothing
std::optional<std::string> ReadingWarning(std::string_view text);

} // namespace kelmora
