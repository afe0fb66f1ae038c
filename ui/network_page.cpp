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

  // Alt+R: P, A and S are the menu's; no other control of the page takes R.
  controls.PartsLabel = MakeLabel(page, "PartsLabel", QStringLiteral("Pa&rts"), {3, 70});
  controls.PartsSpin = MakePartsSpin(page, "PartsSpin", controls.PartsLabel, {119, 67, 65, 21}, 1,
                                     TNetworkSearch::MaxPartCount, DefaultMaxParts);
  return controls;
}

void CalcNetworkPage(const TCalcContext& calc, const TNetworkPageControls& page, TNetworkSearch& search) {
  CalcNetwork(calc, Utf8Text(page.NetValEdit), search, PartsCount(page.PartsSpin));
}

} // namespace kelmora
