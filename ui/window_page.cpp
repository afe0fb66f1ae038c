// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "ui/window_page.h"

namespace kelmora {
namespace {

QAction* MakeMenuItem(QWidget* page, const TPageItem& item) {
  auto* action = new QAction(item.Caption, page);
  action->setObjectName(QString::fromLatin1(item.MenuItemName));
  action->setShortcut(item.Shortcut);
  // Shown in the menu; the key itself is routed by the window's key filter.
  action->setShortcutContext(Qt::WidgetShortcut);
  return action;
}

} // namespace

TNetworkSearch& TPageContext::Search() const {
  return NetworkSearch.For(PartsChoiceOf(Calc));
}

TWindowPage::TWindowPage(QWidget* parent, const TPageItem& item)
    : QWidget(parent), MenuItem(MakeMenuItem(this, item)), caption_(item.Caption) {
  setObjectName(QString::fromLatin1(item.Name));
  setAccessibleName(QString(item.Caption).remove(QLatin1Char('&')));
}

void TWindowPage::Calculate(const TPageContext&) {}

QString TWindowPage::LineToolTipHead(const TLineParts&) const { return {}; }

} // namespace kelmora
