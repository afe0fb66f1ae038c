// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "ui/divider_page.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QWidget>
#include <string>

#include "calc/network/divider_calc.h"
#include "ui/form_controls.h"

namespace kelmora {

TDividerPageControls BuildDividerPage(QWidget* page, const QString& decimalSeparator) {
  TDividerPageControls controls{};
  controls.RatioLabel = MakeLabel(page, "RatioLabel", QStringLiteral("Ratio"), {0, 19});
  controls.RatioEdit = MakeEdit(page, "RatioEdit", QStringLiteral("0") + decimalSeparator + QStringLiteral("5"),
                                {31, 16, 65, 21}, QStringLiteral("Ratio"));
  controls.SlashLabel = MakeLabel(page, "SlashLabel", QStringLiteral("/"), {107, 11});
  QFont slashFont = page->font();
  slashFont.setPixelSize(19);
  controls.SlashLabel->setFont(slashFont);
  controls.SlashLabel->adjustSize();
  controls.SlashLabel->setAccessibleName(QStringLiteral("divided by"));
  controls.RatioDivEdit = MakeEdit(page, "RatioDivEdit", QStringLiteral("1"), {120, 16, 65, 21},
                                   QStringLiteral("Ratio divisor"));
  controls.RoMaxLabel = MakeLabel(page, "RoMaxLabel", QStringLiteral("Output R Max"), {0, 51});
  controls.RoMaxEdit = MakeEdit(page, "RoMaxEdit", QStringLiteral("10k"), {120, 48, 65, 21},
                                QStringLiteral("Output R Max"));
  controls.RoMaxEdit->setMaxLength(6);
  controls.RoMinLabel = MakeLabel(page, "RoMinLabel", QStringLiteral("Output R Min"), {0, 78});
  controls.RoMinEdit = MakeEdit(page, "RoMinEdit", QStringLiteral("1k"), {120, 75, 64, 21},
                                QStringLiteral("Output R Min"));
  controls.RoMinEdit->setMaxLength(6);
  controls.RatioLabel->setBuddy(controls.RatioEdit);
  controls.RoMaxLabel->setBuddy(controls.RoMaxEdit);
  controls.RoMinLabel->setBuddy(controls.RoMinEdit);
  QWidget::setTabOrder(controls.RatioEdit, controls.RatioDivEdit);
  QWidget::setTabOrder(controls.RatioDivEdit, controls.RoMaxEdit);
  QWidget::setTabOrder(controls.RoMaxEdit, controls.RoMinEdit);

  // In the free column between the RO labels and their edits, the label over
  // the box. Alt+T: P, A and R are taken by the menu and the Network page.
  controls.DivPartsLabel = MakeLabel(page, "DivPartsLabel", QStringLiteral("Par&ts"), {76, 51});
  controls.DivPartsSpin = MakePartsSpin(page, "DivPartsSpin", controls.DivPartsLabel, {74, 75, 40, 21},
                                        DefaultDividerParts, TNetworkSearch::MaxPartCount, DefaultDividerParts);
  QWidget::setTabOrder(controls.RoMinEdit, controls.DivPartsSpin);
  return controls;
}

void CalcDividerPage(const TCalcContext& calc, const TDividerPageControls& page, TNetworkSearchCache& searches) {
  const std::string ratio = Utf8Text(page.RatioEdit);
  const std::string divisor = Utf8Text(page.RatioDivEdit);
  const std::string roMax = Utf8Text(page.RoMaxEdit);
  const std::string roMin = Utf8Text(page.RoMinEdit);
  const TDividerTexts texts{ratio, divisor, roMax, roMin};
  const auto search = [&]() -> TNetworkSearch& { return searches.For(PartsChoiceOf(calc)); };
  CalcDividerNetworks(calc, texts, search, PartsCount(page.DivPartsSpin));
}

} // namespace kelmora
