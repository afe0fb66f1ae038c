// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The Network page: the desired value (shared with the other value pages
// through LastValueText) and the largest number of parts.
//
//   TMainForm::CalcNetwork --CalcNetworkPage: NetValEdit's text, PartsCount(PartsSpin),
//       TNetworkSearchCache::For(the parts choice)--> CalcNetwork (calc/) --> Results

#include "calc/calc_context.h"
#include "calc/network/network_search.h"

class QLabel;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace kelmora {

struct TNetworkPageControls {
  QLabel* NetValLabel;
  QLineEdit* NetValEdit;
  QLabel* PartsLabel;
  QSpinBox* PartsSpin;
};

// Builds the page's controls onto `page`: the desired value where the other
// value pages have it, the number of parts (1 to 4, at first 3) under it.
TNetworkPageControls BuildNetworkPage(QWidget* page);

// Runs the Network calculation on the page's desired value and number of parts.
void CalcNetworkPage(const TCalcContext& calc, const TNetworkPageControls& page, TNetworkSearch& search);

} // namespace kelmora
