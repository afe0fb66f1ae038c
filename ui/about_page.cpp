// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "ui/about_page.h"

#include <QFont>
#include <QLabel>
#include <QPixmap>

#include "ui/form_controls.h"

namespace kelmora {

// Sets up the whole page once, in the constructor: an emblem, a title and two notice lines at
// fixed pixel positions, each a child of the page, which deletes them with itself.
TAboutPage::TAboutPage(QWidget* parent)
    : TWindowPage(parent, {"TSAbout", QStringLiteral("&About"), "About1", QKeySequence(Qt::ALT | Qt::Key_A)}) {
  EmblemImage = new QLabel(this);
  EmblemImage->setObjectName(QStringLiteral("EmblemImage"));
  EmblemImage->setGeometry(8, 8, 33, 33);
  // The pixmap is not scaled, so an image larger than 33 by 33 shows its top left part.
  EmblemImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  EmblemImage->setPixmap(QPixmap(QStringLiteral(":/kelmora/kelmora.png")));
  EmblemImage->setAccessibleName(QStringLiteral("Kelmora emblem"));
  TitleLabel = MakeLabel(this, "TitleLabel", QStringLiteral("Kelmora Dev 2.0"), {56, 16});
  QFont titleFont = font();
  titleFont.setPixelSize(16);
  TitleLabel->setFont(titleFont);
  // MakeLabel sized the label for the page's own font; the larger one needs this new size.
  TitleLabel->setGeometry(56, 16, 155, 20);
  NoticeLabel1 = MakeLabel(this, "NoticeLabel1", QStringLiteral("Copyright \u00A9 2024-2026 The Kelmora developers"),
                           {56, 64});
  NoticeLabel2 = MakeLabel(this, "NoticeLabel2", QStringLiteral("Made by the Kelmora developers"), {56, 83});
}

} // namespace kelmora
