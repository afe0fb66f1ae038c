// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "ui/network_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "calc/network/network_calc.h"
#include "ui/form_controls.h"

namespace kelmora {

TNetworkPageControls BuildNetworkPage(QWidget* page) {
  TNetworkPageControls controls{};
  controls.NetValLabel = MakeValueLabel(page, "NetValLabel");
  controls.NetValEdit = MakeValueEdit(page, "NetValEdit", QStringLiteral("1k"));
  controls.NetValLabel->setBuddy(controls.NetValEdit);

  const QString parts = QStringLiteral("Parts");
  // Alt+R: P, A and S are the menu's; no other control of the page takes R.
  controls.PartsLabel = MakeLabel(page, "PartsLabel", QStringLiteral("Pa&rts"), {3, 70});
  controls.PartsLabel->setAccessibleName(parts);
  auto* spin = new QSpinBox(page);
  spin->setObjectName(QStringLiteral("PartsSpin"));
  spin->setGeometry(119, 67, 65, 21);
  spin->setRange(1, TNetworkSearch::MaxPartCount);
  spin->setValue(DefaultMaxParts);
  // A typed digit is a change once confirmed, as an edit's text is; the arrows change it at once.
  spin->setKeyboardTracking(false);
  spin->setAccessibleName(parts);
  controls.PartsLabel->setBuddy(spin);
  controls.PartsSpin = spin;
  return controls;
}

void CalcNetworkPage(const TCalcContext& calc, const TNetworkPageControls& page, TNetworkSearch& search) {
  CalcNetwork(calc, Utf8Text(page.NetValEdit), search, PartsCount(page.PartsSpin));
}

} // namespace kelmora
