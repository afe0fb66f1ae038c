// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The row of series toggles under the value pages, one TSeriesToggle per
// series side by side in the order of the series, and after them SBStock,
// which adds the stock list (stock_list.h). Any combination may be down, none
// included; the window's selection is the set of those down.

#include <QList>

#include "engine/pref_table.h"

class QFrame;
class QToolButton;
class QWidget;

namespace kelmora {

struct TSeriesPanelControls {
  QFrame* ERBtnPanel;
  QToolButton* SBE6;
  QToolButton* SBE12;
  QToolButton* SBE24;
  QToolButton* SBE96;
  QToolButton* SBE192;
  QToolButton* SBStock;
};

// Builds the panel and its toggles, all up, onto `window`.
TSeriesPanelControls BuildSeriesPanel(QWidget* window);

// The series' toggles in the row's order, SBStock not among them.
QList<QToolButton*> SeriesToggles(const TSeriesPanelControls& panel);

// The series whose toggles are down; 0 when none is.
SeriesMask SelectedSeries(const TSeriesPanelControls& panel);

} // namespace kelmora
