// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The Network page: the desired value (shared with the other value pages
// through LastValueText) and the largest number of parts, and the search that
// the page keeps between its runs.
//
//   TMainForm::CalcNetwork --CalcNetworkPage: NetValEdit's text, PartsCount(PartsSpin),
//       TNetworkSearchCache::For(SeriesMask)--> CalcNetwork (calc/) --> Results

#include <memory>

#include "calc/calc_context.h"
#include "calc/network/network_search.h"
#include "calc/network/parts_set.h"
#include "engine/pref_table.h"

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

// One TNetworkSearch for the parts of the selection last searched. Its tables
// depend on the parts alone and cost far more than a search, so they are
// built when a run first needs them and kept until the parts change.
class TNetworkSearchCache {
public:
  // The search over PartsFromSelection(mask, DefaultPartsMin, DefaultPartsMax);
  // a selection that gives the same parts (E6 added to E12) keeps it.
  TNetworkSearch& For(SeriesMask mask);

private:
  SeriesMask mask_ = 0;
  std::unique_ptr<TNetworkSearch> search_;
};

} // namespace kelmora
