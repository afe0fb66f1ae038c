// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The Form page: a divider's two legs R1 and R2 asked for a regulator's
// output (Feedback), an amplifier's gain (Gain) or a ratio R1 / R2 (Ratio).
// A choice at the top picks the form; the page shows the inputs that form
// reads and hides the others, and the last column of its results header
// names what the lines achieve. Under them the range of RO, as on the Divider
// page, and the number of parts (2 to 4, at first 2).
//
//   Calculate: the chosen form's texts, PartsCount(FormPartsSpin),
//       TPageContext::Search() --> CalcLegForm (calc/) --> Results

#include <QString>
#include <optional>

#include "calc/leg_form.h"
#include "ui/window_page.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace kelmora {

class TFormPage : public TWindowPage {
public:
  // The numbers are written with `decimalSeparator`, the only one their
  // conversion accepts.
  TFormPage(QWidget* parent, const QString& decimalSeparator);

  QLabel* FormKindLabel;
  // Feedback, Gain, Ratio, in that order; at first Feedback.
  QComboBox* FormKindCombo;
  QLabel* FormPartsLabel;
  QSpinBox* FormPartsSpin;
  // What each form is asked for, at one place; only the chosen form's shows.
  QLabel* VoutLabel;
  QLineEdit* VoutEdit;
  QLabel* GainLabel;
  QLineEdit* GainEdit;
  QLabel* RatioKLabel;
  QLineEdit* RatioKEdit;
  // The regulator's reference, its pin current (empty is 0) and the
  // reference's tolerance in percent (empty is 0): Feedback only.
  QLabel* VrefLabel;
  QLineEdit* VrefEdit;
  QLabel* PinCurrentLabel;
  QLineEdit* PinCurrentEdit;
  QLabel* VrefTolLabel;
  QLineEdit* VrefTolEdit;
  QLabel* FormRoMaxLabel;
  QLineEdit* FormRoMaxEdit;
  QLabel* FormRoMinLabel;
  QLineEdit* FormRoMinEdit;

  TLegFormKind Kind() const;

  const TResultsHeader* ResultsHeader() const override;
  void KeepResultsHeader(QHeaderView* strip) override;
  QList<QWidget*> OtherValueEdits() const override;
  void Calculate(const TPageContext& context) override;
  // Every part count uses the networks' search; 3 and 4 parts are slow.
  std::optional<TPageJob> Job() override;

private:
  // The chosen form's inputs shown, the others hidden, and its achieved column named.
  void ShowKind();

  QHeaderView* header_ = nullptr;
};

} // namespace kelmora
