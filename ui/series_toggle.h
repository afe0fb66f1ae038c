// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// A series toggle whose down state can be told at a glance: the styles draw
// a down tool button a shade or two off its up state, so the inside of a down
// toggle is filled with the palette's highlight colour, moved towards black
// or white until it stands DownToggleContrast apart from the button colour,
// and its caption takes a colour that reads on that fill.

#include <QColor>
#include <QPalette>
#include <QToolButton>

namespace kelmora {

// WCAG asks 3:1 of a control's states; the margin covers the styles' shading
// of the up state around the button colour.
inline constexpr double DownToggleContrast = 4.5;
// WCAG's minimum for text.
inline constexpr double CaptionContrast = 4.5;

// WCAG's contrast ratio of two colours, from 1 (the same) to 21 (black and white).
//   ContrastRatio(Qt::black, Qt::white) -> 21;  ContrastRatio(QColor(0x77, 0x77, 0x77), Qt::white) -> 4.48
double ContrastRatio(const QColor& a, const QColor& b);

struct TToggleColours {
  QColor Background;
  QColor Caption;
};

// The fill and the caption colour of a down toggle in this palette.
TToggleColours DownToggleColours(const QPalette& palette);

class TSeriesToggle : public QToolButton {
  Q_OBJECT

public:
  using QToolButton::QToolButton;

protected:
  void paintEvent(QPaintEvent* event) override;
};

} // namespace kelmora
