// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The About page: the emblem, the program's name and version, and the
// maker's notice. It has no results and calculates nothing; the window hides
// the results and the series toggles while it shows.

#include "ui/window_page.h"

class QLabel;

namespace kelmora {

class TAboutPage : public TWindowPage {
public:
  explicit TAboutPage(QWidget* parent);

  QLabel* EmblemImage;
  QLabel* TitleLabel;
  QLabel* NoticeLabel1;
  QLabel* NoticeLabel2;
};

} // namespace kelmora
