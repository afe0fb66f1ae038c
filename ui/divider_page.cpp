// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "ui/divider_page.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <string>

#include "calc/network/divider_calc.h"
#include "ui/form_controls.h"

namespace kelmora {
namespace {

// Lays out the divider inputs and turns them into a calculation. Calculate asks Job first: with
// the default number of parts there is no job, and the edits are read and calculated on the spot;
// with more parts the job carries its own copies of the texts and can run later. Both paths end in
// CalcDividerNetworks with the same four texts, so a change to the inputs has to be made in both.
const TResultsHeader DividerHeader{
    "DivResHeader", {QStringLiteral("%err"), QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("RO")}};

} // namespace

TDividerPage::TDividerPage(QWidget* parent, const QString& decimalSeparator)
    : TWindowPage(parent, {"TSDivider", QStringLiteral("&Divider"), "Divider1", QKeySequence(Qt::ALT | Qt::Key_D)}) {
  // Four rows, each a label and its box, fitted between the tabs and the band
  // picture under the page; a label stands a little lower than its box's top.
  constexpr int Row[] = {3, 27, 51, 75};
  constexpr int LabelDrop = 3;
  RatioLabel = MakeLabel(this, "RatioLabel", QStringLiteral("Ratio"), {0, Row[0] + LabelDrop});
  // With a comma as separator the page starts with "0,5".
  RatioEdit = MakeEdit(this, "RatioEdit", QStringLiteral("0") + decimalSeparator + QStringLiteral("5"),
                       {31, Row[0], 65, 21}, QStringLiteral("Ratio"));
  SlashLabel = MakeLabel(this, "SlashLabel", QStringLiteral("/"), {107, Row[0]});
  QFont slashFont = font();
  slashFont.setPixelSize(19);
  SlashLabel->setFont(slashFont);
  // MakeLabel fitted the label to the smaller font, so it is fitted again after the font changes,
  // or the slash could be cut off.
  SlashLabel->adjustSize();
  // Replaces the "/" that MakeLabel took over as the accessible name.
  SlashLabel->setAccessibleName(QStringLiteral("divided by"));
  RatioDivEdit = MakeEdit(this, "RatioDivEdit", QStringLiteral("1"), {120, Row[0], 65, 21},
                          QStringLiteral("Ratio divisor"));
  RoMaxLabel = MakeLabel(this, "RoMaxLabel", QStringLiteral("Output R Max"), {0, Row[1] + LabelDrop});
  RoMaxEdit = MakeEdit(this, "RoMaxEdit", QStringLiteral("10k"), {120, Row[1], 65, 21}, QStringLiteral("Output R Max"));
  // Overrides the unlimited length MakeEdit sets; a longer paste is cut to six characters.
  RoMaxEdit->setMaxLength(6);
  RoMinLabel = MakeLabel(this, "RoMinLabel", QStringLiteral("Output R Min"), {0, Row[2] + LabelDrop});
  RoMinEdit = MakeEdit(this, "RoMinEdit", QStringLiteral("1k"), {120, Row[2], 64, 21}, QStringLiteral("Output R Min"));
  RoMinEdit->setMaxLength(6);
  RatioLabel->setBuddy(RatioEdit);
  RoMaxLabel->setBuddy(RoMaxEdit);
  RoMinLabel->setBuddy(RoMinEdit);
  QWidget::setTabOrder(RatioEdit, RatioDivEdit);
  QWidget::setTabOrder(RatioDivEdit, RoMaxEdit);
  QWidget::setTabOrder(RoMaxEdit, RoMinEdit);

  // Alt+T: P, A and R are taken by the menu and the Network page.
  DivPartsLabel = MakeLabel(this, "DivPartsLabel", QStringLiteral("Par&ts"), {0, Row[3] + LabelDrop});
  // The default is also the lowest value, so a count that differs from it in Job is always a
  // larger one.
  DivPartsSpin = MakePartsSpin(this, "DivPartsSpin", DivPartsLabel, {120, Row[3], 65, 21}, DefaultDividerParts,
                               TNetworkSearch::MaxPartCount, DefaultDividerParts);
  // Continues the chain above, so it has to wait until the spin box exists.
  QWidget::setTabOrder(RoMinEdit, DivPartsSpin);
}

const TResultsHeader* TDividerPage::ResultsHeader() const { return &DividerHeader; }

QList<QWidget*> TDividerPage::OtherValueEdits() const {
  return {RatioEdit, RatioDivEdit, RoMaxEdit, RoMinEdit, DivPartsSpin};
}

void TDividerPage::Calculate(const TPageContext& context) {
  if (std::optional<TPageJob> job = Job()) {
    job->Run(context);
    return;
  }
  const std::string ratio = Utf8Text(RatioEdit);
  const std::string divisor = Utf8Text(RatioDivEdit);
  const std::string roMax = Utf8Text(RoMaxEdit);
  const std::string roMin = Utf8Text(RoMinEdit);
  const TDividerTexts texts{ratio, divisor, roMax, roMin};
  // The search is passed as a callback, so it is fetched only if the calculation asks for it. The
  // count is the default here, since Job returned nothing.
  CalcDividerNetworks(
      context.Calc, texts, [&context]() -> TNetworkSearch& { return context.Search(); }, PartsCount(DivPartsSpin));
}

std::optional<TPageJob> TDividerPage::Job() {
  // Takes in a typed but unconfirmed digit first: a 3 typed over the 2 already yields a job.
  const int parts = PartsCount(DivPartsSpin);
  if (parts == DefaultDividerParts) return std::nullopt;
  // The texts as they stand now, owned by the job.
  return TPageJob{[ratio = Utf8Text(RatioEdit), divisor = Utf8Text(RatioDivEdit), roMax = Utf8Text(RoMaxEdit),
                   roMin = Utf8Text(RoMinEdit), parts](const TPageContext& context) {
                    CalcDividerNetworks(
                        context.Calc, {ratio, divisor, roMax, roMin},
                        [&context]() -> TNetworkSearch& { return context.Search(); }, parts);
                  },
                  true};
}

} // namespace kelmora
