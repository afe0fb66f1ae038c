// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The Divider page: the ratio as a numerator over a divisor, and the range of
// the output resistance, read by its calculation as they stand.
//
// A "Parts" spin box chooses the dividers' parts: 2, the walk over every pair,
// or 3 and 4, the best dividers of networks over the selection's parts.
//
//   TMainForm::CalcDivider --CalcDividerPage: the four edits' texts, PartsCount(DivPartsSpin),
//       TNetworkSearchCache::For(the parts choice) for 3 and 4--> CalcDividerNetworks (calc/) --> Results

#include <QString>

#include "calc/calc_context.h"
#include "calc/network/network_search_cache.h"

class QLabel;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace kelmora {

struct TDividerPageControls {
  QLabel* RatioLabel;
  QLineEdit* RatioEdit;
  QLabel* SlashLabel;
  QLineEdit* RatioDivEdit;
  QLabel* RoMaxLabel;
  QLineEdit* RoMaxEdit;
  QLabel* RoMinLabel;
  QLineEdit* RoMinEdit;
  QLabel* DivPartsLabel;
  QSpinBox* DivPartsSpin;
};

// Builds the page's controls onto `page`, the edits in tab order, then the
// number of parts (2 to 4, at first 2) between the RO labels and edits. The ratio
// is written with `decimalSeparator`, the only one its conversion accepts.
TDividerPageControls BuildDividerPage(QWidget* page, const QString& decimalSeparator);

// Runs the Divider calculation on the page's texts and number of parts; the
// networks' search comes from `searches` and stays there for the next run.
void CalcDividerPage(const TCalcContext& calc, const TDividerPageControls& page, TNetworkSearchCache& searches);

} // namespace kelmora
