// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <QString>

namespace kelmora {

// The most characters (grapheme clusters) of quoted input that the error box shows.
inline constexpr int ReportQuoteLimit = 80;

// The report's text as the error box shows it: the quoted part, from the
// first apostrophe to the last (the input may hold apostrophes of its own),
// shortened in its middle with "…" when it is longer than ReportQuoteLimit,
// so that a huge paste is never laid out whole; the rest stays as it is.
// The cut never falls inside an escape that stands for a control character.
// With q the quoted part:
//   "'" + q + "' is not a valid floating point value."  (q of 81 characters)
//     -> "'" + first 40 of q + "…" + last 39 of q + "' is not a valid floating point value."
//   "Floating point overflow." -> unchanged
QString ShownReportText(const QString& text);

} // namespace kelmora
