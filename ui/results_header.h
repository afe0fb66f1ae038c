// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The strip over the results that names a page's columns, one section a
// column at the results' tab stops. The strips lie on top of each other in
// ResPanel; the window shows the one of the active page.

#include <QStringList>

class QHeaderView;
class QWidget;

namespace kelmora {

struct TResultsHeader {
  const char* Name;
  QStringList Sections;
  // The user may drag its section borders, which changes nothing else;
  // otherwise it is deaf to the mouse.
  bool Draggable = false;
  // The last section reaches the strip's end: its texts run on past their tab stop.
  bool LastStretches = false;
};

// The strip of `header` at the top of `panel`.
QHeaderView* MakeResultsHeader(QWidget* panel, const TResultsHeader& header);

} // namespace kelmora
