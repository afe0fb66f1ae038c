// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The Network page: the desired value (shared with the other value pages
// through LastValueText) where the other value pages have it, and the
// largest number of parts (1 to 4, at first 3) under it.
//
//   Calculate: NetValEdit's text, PartsCount(PartsSpin),
//       TPageContext::Search() --> CalcNetwork (calc/) --> Results

#include "ui/window_page.h"

class QLabel;
class QLineEdit;
class QSpinBox;

namespace kelmora {

class TNetworkPage : public TWindowPage {
public:
  explicit TNetworkPage(QWidget* parent);

  QLabel* NetValLabel;
  QLineEdit* NetValEdit;
  QLabel* PartsLabel;
  QSpinBox* PartsSpin;

  const TResultsHeader* ResultsHeader() const override;
  QLineEdit* DesiredValueEdit() const override { return NetValEdit; }
  QList<QWidget*> OtherValueEdits() const override;
  void Calculate(const TPageContext& context) override;
  // Slow with four parts, which may first build the table of every pair.
  std::optional<TPageJob> Job() override;
  // A network may run past the list's edge; its tooltip shows it whole.
  QString LineToolTipHead(const TLineParts& parts) const override;
};

} // namespace kelmora
