// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The Nearest, Series and Parallel pages: each asks for a desired value alone,
// with the "Desired Value" label and edit at the same places. The window
// carries the text confirmed on one of them to the others (LastValueText).
// The edits hold the layout's texts ("1k23", "1k", "1k") until the window
// shows LastValueText in them.
//
//   Calculate: the edit's text --> CalcNearest | CalcSeries | CalcParallel (calc/) --> Results

#include "ui/window_page.h"

class QLabel;
class QLineEdit;

namespace kelmora {

class TNearestPage : public TWindowPage {
public:
  explicit TNearestPage(QWidget* parent);

  QLabel* NearValLabel;
  QLineEdit* NearValEdit;

  const TResultsHeader* ResultsHeader() const override;
  QLineEdit* DesiredValueEdit() const override { return NearValEdit; }
  void Calculate(const TPageContext& context) override;
};

class TSeriesPage : public TWindowPage {
public:
  explicit TSeriesPage(QWidget* parent);

  QLabel* SerValLabel;
  QLineEdit* SerValEdit;

  const TResultsHeader* ResultsHeader() const override;
  QLineEdit* DesiredValueEdit() const override { return SerValEdit; }
  void Calculate(const TPageContext& context) override;
};

class TParallelPage : public TWindowPage {
public:
  explicit TParallelPage(QWidget* parent);

  QLabel* ParValLabel;
  QLineEdit* ParValEdit;

  // The Series page's: the same columns, one strip.
  const TResultsHeader* ResultsHeader() const override;
  QLineEdit* DesiredValueEdit() const override { return ParValEdit; }
  void Calculate(const TPageContext& context) override;
};

} // namespace kelmora
