// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers

// The window's Stock toggle, its popup item "Stock" (the toggle's click from
// the keyboard) and the popup item "Stock list…": the stock
// list is asked for, read and named here; series_panel.cpp builds the toggle
// in the row of series toggles, stock_list.h holds the list.

#include <QFileDialog>
#include <QFileInfo>
#include <QToolButton>

#include "ui/main_form.h"

namespace kelmora {

QString TMainForm::StockFileDialog() {
  const QString start = StockList.Path().isEmpty() ? QString() : QFileInfo(StockList.Path()).absolutePath();
  return QFileDialog::getOpenFileName(this, QStringLiteral("Stock list"), start,
                                      QStringLiteral("Stock lists (*.txt);;All files (*)"));
}

void TMainForm::SBStockClick() {
  if (SBStock->isChecked() && !StockList.Parts()) {
    // Up again unless a list is read; a failed read reports its error with the toggle up.
    SBStock->setChecked(false);
    if (!ReadChosenStockList()) return;
    SBStock->setChecked(true);
  }
  SBE6Click();
}

void TMainForm::PUMStockToggleClick() {
  SBStock->setChecked(!SBStock->isChecked());
  SBStockClick();
}

void TMainForm::PUMStockClick() {
  if (!ReadChosenStockList()) return;
  // A list just chosen is one to use.
  SBStock->setChecked(true);
  SBE6Click();
}

bool TMainForm::ReadChosenStockList() {
  const QString path = ChooseStockFile();
  if (path.isEmpty()) return false;
  StockList.Load(path);
  ShowStockList();
  return true;
}

void TMainForm::ShowStockList() { SBStock->setToolTip(StockList.ToolTip()); }

} // namespace kelmora
