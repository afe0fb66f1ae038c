// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The row of series toggles under the value pages, one TSeriesToggle per
// series of SeriesTable that has one, side by side in the order of the
// series, and after them SBStock, which adds the stock list (stock_list.h);
// and the popup menu's series items, one per series, each checked while its
// series is selected. A series without a toggle is chosen by its item alone.
// Any combination may be selected, none included.

#include <functional>

#include <QKeySequence>
#include <QList>
#include <QString>

#include "engine/series_table.h"

class QAction;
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
  QAction* PUME3;
  QAction* PUME6;
  QAction* PUME12;
  QAction* PUME24;
  QAction* PUME48;
  QAction* PUME96;
  QAction* PUME192;
  // The selected series that have no toggle.
  SeriesMask ItemsSelected;
};

// Builds the panel and its toggles, all up, onto `window`.
TSeriesPanelControls BuildSeriesPanel(QWidget* window);

// Adds the series' items to the menu in the order of the series, each made by
// `addItem` from its name ("PUME48"), its caption ("E48") and its shortcut
// (Alt and the access key of the series' caption), and checkable.
using TAddMenuItem = std::function<QAction*(const char* name, const QString& caption, const QKeySequence& shortcut)>;
void AddSeriesItems(TSeriesPanelControls& panel, const TAddMenuItem& addItem);

// The series' toggles in the row's order, SBStock not among them.
QList<QToolButton*> SeriesToggles(const TSeriesPanelControls& panel);

// The selected series: those whose toggles are down and those chosen by
// their items alone; 0 when none is.
SeriesMask SelectedSeries(const TSeriesPanelControls& panel);

// Selects a series or takes it out of the selection, as its toggle's click
// or its menu item does.
void FlipSeries(TSeriesPanelControls& panel, SeriesMask series);

// Checks each series item whose series is selected, and only those.
void ShowSelectedSeries(const TSeriesPanelControls& panel);

} // namespace kelmora
