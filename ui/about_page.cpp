// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "ui/about_page.h"

#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include "ui/form_controls.h"

namespace kelmora {

TAboutPageControls BuildAboutPage(QWidget* page) {
  TAboutPageControls controls{};
  auto* emblem = new QLabel(page);
  emblem->setObjectName(QStringLiteral("EmblemImage"));
  emblem->setGeometry(8, 8, 33, 33);
  emblem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  emblem->setPixmap(QPixmap(QStringLiteral(":/kelmora/kelmora.png")));
  emblem->setAccessibleName(QStringLiteral("Kelmora emblem"));
  controls.EmblemImage = emblem;
  controls.TitleLabel = MakeLabel(page, "TitleLabel", QStringLiteral("Kelmora Dev 2.0"), {56, 16});
  QFont titleFont = page->font();
  titleFont.setPixelSize(16);
  controls.TitleLabel->setFont(titleFont);
  controls.TitleLabel->setGeometry(56, 16, 155, 20);
  controls.NoticeLabel1 = MakeLabel(page, "NoticeLabel1",
                                    QStringLiteral("Copyright \u00A9 2024-2026 The Kelmora developers"), {56, 64});
  controls.NoticeLabel2 = MakeLabel(page, "NoticeLabel2", QStringLiteral("Made by the Kelmora developers"),
                                    {56, 83});
  return controls;
}

} // namespace kelmora
