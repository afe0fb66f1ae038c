// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "ui/series_toggle.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <algorithm>
#include <cmath>

namespace kelmora {
namespace {

double Luminance(const QColor& colour) {
  const auto linear = [](float channel) {
    return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  const QColor rgb = colour.toRgb();
  return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

// Black or white, whichever stands further from the colour: at least 4.58
// apart from any colour.
QColor StarkestAgainst(const QColor& colour) {
  return ContrastRatio(Qt::white, colour) > ContrastRatio(Qt::black, colour) ? QColor(Qt::white) : QColor(Qt::black);
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TToggleColours DownToggleColours(const QPalette& palette) {
  const QColor button = palette.color(QPalette::Button);
  const QColor highlight = palette.color(QPalette::Highlight);
  // The walk's last step, and so a fill that serves whatever the palette.
  const QColor end = StarkestAgainst(button);
  constexpr int Steps = 20;
  QColor fill = highlight;
  for (int step = 1; step <= Steps && ContrastRatio(fill, button) < DownToggleContrast; ++step) {
    // In whole 8-bit steps, as the fill is painted.
    const auto mix = [step](int from, int to) { return from + (to - from) * step / Steps; };
    fill = QColor(mix(highlight.red(), end.red()), mix(highlight.green(), end.green()),
                  mix(highlight.blue(), end.blue()));
  }
  QColor caption = palette.color(QPalette::HighlightedText);
  if (ContrastRatio(caption, fill) < CaptionContrast) caption = StarkestAgainst(fill);
  return {fill, caption};
}

void TSeriesToggle::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  if (!isChecked()) {
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    return;
  }
  // The style's own sunken panel, filled inside its frame; the caption as the style places it.
  const TToggleColours colours = DownToggleColours(option.palette);
  painter.drawPrimitive(QStyle::PE_PanelButtonTool, option);
  const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
  const QRect inside = rect().adjusted(frame, frame, -frame, -frame);
  painter.fillRect(inside, colours.Background);
  option.rect = inside;
  option.palette.setColor(QPalette::ButtonText, colours.Caption);
  painter.drawControl(QStyle::CE_ToolButtonLabel, option);
}

} // namespace kelmora
