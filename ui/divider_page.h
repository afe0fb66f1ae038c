// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The Divider page: the ratio as a numerator over a divisor, and the range of
// the output resistance, read by its calculation as they stand.
//
// A "Parts" spin box chooses the dividers' parts: 2, the walk over every pair,
// or 3 and 4, the best dividers of networks over the selection's parts.
//
//   Calculate: the four edits' texts, PartsCount(DivPartsSpin),
//       TPageContext::Search() when needed --> CalcDividerNetworks (calc/) --> Results

#include <QString>

#include "ui/window_page.h"

class QLabel;
class QLineEdit;
class QSpinBox;

namespace kelmora {

class TDividerPage : public TWindowPage {
public:
  // The edits in tab order, then the number of parts (2 to 4, at first 2)
  // on a row of its own under them. The ratio is written with
  // `decimalSeparator`, the only one its conversion accepts.
  TDividerPage(QWidget* parent, const QString& decimalSeparator);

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

  const TResultsHeader* ResultsHeader() const override;
  QList<QWidget*> OtherValueEdits() const override;
  // The networks' search, for 3 and 4 parts, stays in the context's cache for the next run.
  void Calculate(const TPageContext& context) override;
  // 3 and 4 parts, slow: a ratio near 1 over a wide range of RO takes most of a second.
  std::optional<TPageJob> Job() override;
};

} // namespace kelmora
