// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "ui/series_panel.h"

#include <QFrame>
#include <QString>

#include "ui/series_toggle.h"

namespace kelmora {
namespace {

constexpr int ToggleHeight = 23;

struct TToggle {
  QToolButton* TSeriesPanelControls::*Button;
  const char* Name;
  const char* Caption;
  const char* AccessibleName;
  SeriesMask Bit; // none for the stock list
  int Width;      // the six fill the row's 191 pixels inside its frame
};

const TToggle Toggles[] = {
    {&TSeriesPanelControls::SBE6, "SBE6", "E&6", "E6", Series::E6, 31},
    {&TSeriesPanelControls::SBE12, "SBE12", "E&12", "E12", Series::E12, 31},
    {&TSeriesPanelControls::SBE24, "SBE24", "E2&4", "E24", Series::E24, 31},
    {&TSeriesPanelControls::SBE96, "SBE96", "E&96", "E96", Series::E96, 31},
    {&TSeriesPanelControls::SBE192, "SBE192", "E19&2", "E192", Series::E192, 31},
    {&TSeriesPanelControls::SBStock, "SBStock", "Stock", "Stock list", 0, 36},
};

} // namespace

TSeriesPanelControls BuildSeriesPanel(QWidget* window) {
  TSeriesPanelControls controls{};
  controls.ERBtnPanel = new QFrame(window);
  controls.ERBtnPanel->setObjectName(QStringLiteral("ERBtnPanel"));
  controls.ERBtnPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  controls.ERBtnPanel->setGeometry(8, 144, 193, 25);
  controls.ERBtnPanel->setAccessibleName(QStringLiteral("Series"));

  int left = 1;
  for (const TToggle& toggle : Toggles) {
    auto* button = new TSeriesToggle(controls.ERBtnPanel);
    const QString caption = QString::fromLatin1(toggle.Caption);
    button->setObjectName(QString::fromLatin1(toggle.Name));
    button->setText(caption);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(left, 1, toggle.Width, ToggleHeight);
    left += toggle.Width;
    button->setAccessibleName(QString::fromLatin1(toggle.AccessibleName));
    controls.*toggle.Button = button;
  }
  return controls;
}

QList<QToolButton*> SeriesToggles(const TSeriesPanelControls& panel) {
  QList<QToolButton*> toggles;
  for (const TToggle& toggle : Toggles) {
    if (toggle.Bit != 0) toggles << panel.*toggle.Button;
  }
  return toggles;
}

SeriesMask SelectedSeries(const TSeriesPanelControls& panel) {
  SeriesMask mask = 0;
  for (const TToggle& toggle : Toggles) {
    if ((panel.*toggle.Button)->isChecked()) mask = static_cast<SeriesMask>(mask | toggle.Bit);
  }
  return mask;
}

} // namespace kelmora
