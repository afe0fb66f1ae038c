// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The About page: the emblem, the program's name and version, and the
// maker's notice. It calculates nothing; the window hides the results and
// the series toggles while it shows.

class QLabel;
class QWidget;

namespace kelmora {

struct TAboutPageControls {
  QLabel* EmblemImage;
  QLabel* TitleLabel;
  QLabel* NoticeLabel1;
  QLabel* NoticeLabel2;
};

// Builds the page's controls onto `page`.
TAboutPageControls BuildAboutPage(QWidget* page);

} // namespace kelmora
