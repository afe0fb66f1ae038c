// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The Divider page: the ratio as a numerator over a divisor, and the range of
// the output resistance, read by its calculation as they stand.
//
//   TMainForm::CalcDivider --CalcDividerPage: the four edits' texts--> CalcDivider (calc/) --> Results

#include <QString>

#include "calc/calc_context.h"

class QLabel;
class QLineEdit;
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
};

// Builds the page's controls onto `page`, the edits in tab order. The ratio
// is written with `decimalSeparator`, the only one its conversion accepts.
TDividerPageControls BuildDividerPage(QWidget* page, const QString& decimalSeparator);

// Runs the Divider calculation on the page's texts.
void CalcDividerPage(const TCalcContext& calc, const TDividerPageControls& page);

} // namespace kelmora
