// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "ui/series_panel.h"

#include <QAction>
#include <QFrame>

#include "ui/series_toggle.h"

namespace kelmora {
namespace {

// Builds the row of checkable series buttons and the matching menu items, and tells which series
// are selected. SeriesControls ties each row of SeriesTable to members of TSeriesPanelControls by
// index, so the two arrays must keep the same order. A selection lives in one of two places: the
// checked state of a series' toggle, or a bit of ItemsSelected for a series without one.
// BuildSeriesPanel comes first, then AddSeriesItems; ShowSelectedSeries dereferences the items, so
// it must follow both.
constexpr int ToggleHeight = 23;
// The six toggles fill the row's 191 pixels inside its frame.
constexpr int SeriesToggleWidth = 31;
constexpr int StockToggleWidth = 36;

// The controls of each series, in SeriesTable's order.
struct TSeriesControls {
  QToolButton* TSeriesPanelControls::*Toggle; // none for a series without one
  QAction* TSeriesPanelControls::*Item;
};
// The asserts below compare the count and which rows have a toggle, not the names, so when a row
// moves in SeriesTable its row here must be moved by hand.
constexpr TSeriesControls SeriesControls[] = {
    {nullptr, &TSeriesPanelControls::PUME3},
    {&TSeriesPanelControls::SBE6, &TSeriesPanelControls::PUME6},
    {&TSeriesPanelControls::SBE12, &TSeriesPanelControls::PUME12},
    {&TSeriesPanelControls::SBE24, &TSeriesPanelControls::PUME24},
    {nullptr, &TSeriesPanelControls::PUME48},
    {&TSeriesPanelControls::SBE96, &TSeriesPanelControls::PUME96},
    {&TSeriesPanelControls::SBE192, &TSeriesPanelControls::PUME192},
};
static_assert(std::size(SeriesControls) == SeriesTable.size());
constexpr bool TogglesAsTheTableSays() {
  for (std::size_t i = 0; i < SeriesTable.size(); ++i) {
    if ((SeriesControls[i].Toggle != nullptr) != SeriesTable[i].Toggle) return false;
  }
  return true;
}
static_assert(TogglesAsTheTableSays());

// The name comes as a pointer and a size, so the size is passed along rather than relying on a
// closing null. "SB" and the series E6 give "SBE6".
QString NameOf(const char* kind, const TSeriesRow& series) {
  return QString::fromLatin1(kind) + QString::fromLatin1(series.Name.data(), static_cast<qsizetype>(series.Name.size()));
}

TSeriesToggle* AddToggle(QFrame* panel, const QString& name, const QString& caption, const QString& accessibleName,
                         int left, int width) {
  auto* button = new TSeriesToggle(panel);
  button->setObjectName(name);
  button->setText(caption);
  button->setCheckable(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setGeometry(left, 1, width, ToggleHeight);
  button->setAccessibleName(accessibleName);
  return button;
}

} // namespace

TSeriesPanelControls BuildSeriesPanel(QWidget* window) {
  // Value-initialised: the item pointers stay null until AddSeriesItems sets them, and
  // ItemsSelected starts at 0.
  TSeriesPanelControls controls{};
  controls.ERBtnPanel = new QFrame(window);
  controls.ERBtnPanel->setObjectName(QStringLiteral("ERBtnPanel"));
  controls.ERBtnPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  controls.ERBtnPanel->setGeometry(8, 144, 193, 25);
  controls.ERBtnPanel->setAccessibleName(QStringLiteral("Series"));

  // Starts inside the 1-pixel frame: the five series toggles land at 1, 32, 63, 94 and 125, and
  // SBStock at 156 ends at 192, just before the right frame line.
  int left = 1;
  for (std::size_t i = 0; i < SeriesTable.size(); ++i) {
    const TSeriesRow& series = SeriesTable[i];
    // Skipped without moving `left`, so E3 and E48 leave no gap in the row.
    if (!SeriesControls[i].Toggle) continue;
    controls.*SeriesControls[i].Toggle =
        AddToggle(controls.ERBtnPanel, NameOf("SB", series),
                  QString::fromLatin1(series.Caption.data(), static_cast<qsizetype>(series.Caption.size())),
                  NameOf("", series), left, SeriesToggleWidth);
    left += SeriesToggleWidth;
  }
  controls.SBStock = AddToggle(controls.ERBtnPanel, QStringLiteral("SBStock"), QStringLiteral("Stoc&k"),
                               QStringLiteral("Stock list"), left, StockToggleWidth);
  return controls;
}

void AddSeriesItems(TSeriesPanelControls& panel, const TAddMenuItem& addItem) {
  for (std::size_t i = 0; i < SeriesTable.size(); ++i) {
    const TSeriesRow& series = SeriesTable[i];
    const QByteArray name = NameOf("PUM", series).toLatin1();
    // The cast works because Qt::Key gives digits and capital letters their character codes; the
    // access key has to be one of these.
    const auto key = static_cast<Qt::Key>(AccessKey(series.Caption));
    QAction* item = addItem(name.constData(), NameOf("", series), QKeySequence(Qt::ALT | key));
    item->setCheckable(true);
    panel.*SeriesControls[i].Item = item;
  }
}

QList<QToolButton*> SeriesToggles(const TSeriesPanelControls& panel) {
  QList<QToolButton*> toggles;
  for (const TSeriesControls& controls : SeriesControls) {
    if (controls.Toggle) toggles << panel.*controls.Toggle;
  }
  return toggles;
}

SeriesMask SelectedSeries(const TSeriesPanelControls& panel) {
  SeriesMask mask = panel.ItemsSelected;
  for (std::size_t i = 0; i < SeriesTable.size(); ++i) {
    const auto toggle = SeriesControls[i].Toggle;
    if (toggle && (panel.*toggle)->isChecked()) mask = static_cast<SeriesMask>(mask | SeriesTable[i].Bit);
  }
  return mask;
}

// `series` must equal one row's Bit; a value that equals none changes nothing. setChecked emits
// toggled but not clicked, and the menu items are not refreshed here, so ShowSelectedSeries has to
// follow.
void FlipSeries(TSeriesPanelControls& panel, SeriesMask series) {
  for (std::size_t i = 0; i < SeriesTable.size(); ++i) {
    if (SeriesTable[i].Bit != series) continue;
    if (const auto toggle = SeriesControls[i].Toggle) {
      (panel.*toggle)->setChecked(!(panel.*toggle)->isChecked());
    } else {
      panel.ItemsSelected = static_cast<SeriesMask>(panel.ItemsSelected ^ series);
    }
  }
}

// Marks are derived afresh from the selection; setChecked does not emit an action's triggered
// signal.
void ShowSelectedSeries(const TSeriesPanelControls& panel) {
  const SeriesMask selected = SelectedSeries(panel);
  for (std::size_t i = 0; i < SeriesTable.size(); ++i) {
    (panel.*SeriesControls[i].Item)->setChecked((selected & SeriesTable[i].Bit) != 0);
  }
}

} // namespace kelmora
