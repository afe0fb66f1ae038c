// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "ui/series_panel.h"

#include <QFrame>
#include <QString>

#include "ui/series_toggle.h"

namespace kelmora {
namespace {

constexpr int ToggleWidth = 38;
constexpr int ToggleHeight = 23;

struct TToggle {
  QToolButton* TSeriesPanelControls::*Button;
  const char* Name;
  const char* Caption;
  SeriesMask Bit;
};

const TToggle Toggles[] = {
    {&TSeriesPanelControls::SBE6, "SBE6", "E&6", Series::E6},
    {&TSeriesPanelControls::SBE12, "SBE12", "E&12", Series::E12},
    {&TSeriesPanelControls::SBE24, "SBE24", "E2&4", Series::E24},
    {&TSeriesPanelControls::SBE96, "SBE96", "E&96", Series::E96},
    {&TSeriesPanelControls::SBE192, "SBE192", "E19&2", Series::E192},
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
    button->setGeometry(left, 1, ToggleWidth, ToggleHeight);
    left += ToggleWidth;
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    controls.*toggle.Button = button;
  }
  return controls;
}

QList<QToolButton*> SeriesToggles(const TSeriesPanelControls& panel) {
  QList<QToolButton*> toggles;
  for (const TToggle& toggle : Toggles) toggles << panel.*toggle.Button;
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
