// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// A value edit read as letter code tells, while its text reads otherwise
// than it shows, how it was read: its tooltip says so and its frame is drawn
// in MisreadFrameColour. A plain letter-code text shows neither. The text
// and what it is read as stay as they are.
//
//   text changed (typed, pasted, set by a page change) --> ReadValueText (engine/)
//       --> ReadingNote --> tooltip and frame

#include <QColor>
#include <QString>
#include <string_view>

class QLineEdit;

namespace kelmora {

inline constexpr QColor MisreadFrameColour(0xB0, 0x30, 0x20);

// What the tooltip says of a text: how it was read and what was skipped;
// "" for plain letter code and for a text too long for a single, whose
// overflow its calculation reports.
//   "1,5k" -> "read as 15k; ',' is not letter code"
//   "5e-1" -> "read as 51R; 'e' and '-' are not letter code"
//   "4k7R" -> "read as 4R7; only the last letter, 'R', sets the factor"
QString ReadingNote(std::string_view text);

// From now on the edit shows ReadingNote of its text, now and after every change.
void ShowReadingOf(QLineEdit* edit);

} // namespace kelmora
