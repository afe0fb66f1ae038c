// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The Nearest, Series and Parallel pages: each asks for a desired value alone,
// with the "Desired Value" label and edit at the same places. The window
// carries the text confirmed on one of them to the others (LastValueText).

class QLabel;
class QLineEdit;
class QWidget;

namespace kelmora {

struct TValuePagesControls {
  QLabel* NearValLabel;
  QLabel* SerValLabel;
  QLabel* ParValLabel;
  QLineEdit* NearValEdit;
  QLineEdit* SerValEdit;
  QLineEdit* ParValEdit;
};

// Builds the three pages' controls onto their pages. The edits hold the
// layout's texts ("1k23", "1k", "1k") until the window shows LastValueText in them.
TValuePagesControls BuildValuePages(QWidget* nearest, QWidget* series, QWidget* parallel);

} // namespace kelmora
