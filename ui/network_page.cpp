// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "ui/network_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "calc/network/network_calc.h"
#include "engine/network_text.h"
#include "ui/form_controls.h"

namespace kelmora {
namespace {

// The network's text runs on past its tab stop; its caption spans what the text may fill.
const TResultsHeader NetworkHeader{"NetResHeader", {QStringLiteral("%err"), QStringLiteral("Network")}, false, true};

} // namespace

TNetworkPage::TNetworkPage(QWidget* parent)
    : TWindowPage(parent, {"TSNetwork", QStringLiteral("Net&work"), "Network1", QKeySequence(Qt::ALT | Qt::Key_W)}),
      NetValLabel(MakeValueLabel(this, "NetValLabel")),
      NetValEdit(MakeValueEdit(this, "NetValEdit", QStringLiteral("1k"))) {
  NetValLabel->setBuddy(NetValEdit);

  // Alt+R: P, A and S are the menu's; no other control of the page takes R.
  PartsLabel = MakeLabel(this, "PartsLabel", QStringLiteral("Pa&rts"), {3, 70});
  PartsSpin = MakePartsSpin(this, "PartsSpin", PartsLabel, {119, 67, 65, 21}, 1, TNetworkSearch::MaxPartCount,
                            DefaultMaxParts);
}

const TResultsHeader* TNetworkPage::ResultsHeader() const { return &NetworkHeader; }

QList<QWidget*> TNetworkPage::OtherValueEdits() const { return {PartsSpin}; }

void TNetworkPage::Calculate(const TPageContext& context) { Job()->Run(context); }

std::optional<TPageJob> TNetworkPage::Job() {
  const int parts = PartsCount(PartsSpin);
  return TPageJob{[text = Utf8Text(NetValEdit), parts](const TPageContext& context) {
                    CalcNetwork(context.Calc, text, context.Search(), parts);
                  },
                  parts == TNetworkSearch::MaxPartCount};
}

QString TNetworkPage::LineToolTipHead(const TLineParts& parts) const {
  if (parts.Kind != TLineParts::TKind::Network) return {};
  return QString::fromStdString(NetworkText(parts.Network));
}

} // namespace kelmora
