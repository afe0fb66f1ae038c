// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers

// The colours of a down series toggle, judged by WCAG's contrast as the test computes it.

#include <QColor>
#include <QPalette>
#include <QString>
#include <QTest>
#include <cmath>

#include "ui/series_toggle.h"
#include "wcag.h"

using namespace kelmora::testing;

// Checks the contrast formula first against known figures, then the colours chosen for a down
// toggle over many palettes. The second test measures with the helpers of wcag.h, not with
// kelmora::ContrastRatio, so an error in that function cannot hide a poor choice of colours.
// Failure messages name the colours tried and, for a contrast, the ratio found.
class TSeriesToggleTest : public QObject {
  Q_OBJECT

private slots:
  // Black and white come in both orders because the ratio must not depend on which colour is
  // passed first: (1 + 0.05) / (0 + 0.05) = 21 either way.
  void contrastRatioFollowsWcag() {
    struct TCase {
      QColor a, b;
      double ratio; // WCAG's published figures, to two decimals
    };
    const TCase cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::black, 21.0},
        {QColor(0x77, 0x77, 0x77), Qt::white, 4.48},
        {QColor(0x76, 0x76, 0x76), Qt::white, 4.54},
        {QColor(0x94, 0x94, 0x94), Qt::white, 3.03},
        {QColor(0xef, 0xef, 0xef), QColor(0xef, 0xef, 0xef), 1.0},
        {QColor(0x00, 0x00, 0xff), Qt::white, 8.59},
        {QColor(0xff, 0x00, 0x00), Qt::white, 4.0},
    };
    for (const TCase& c : cases) {
      const double ratio = kelmora::ContrastRatio(c.a, c.b);
      const QString where = c.a.name() + QLatin1Char('/') + c.b.name() + QStringLiteral(": ") + QString::number(ratio);
      // Half a unit of the second decimal: 0x777777 on white gives about 4.478, which passes as
      // 4.48.
      QVERIFY2(std::abs(ratio - c.ratio) < 0.005, qPrintable(where));
    }
  }

  // Tries 12 buttons by 12 highlights by 3 caption colours, 432 palettes, including those where
  // the highlight equals the button and so has a contrast of just 1 with it.
  void downToggleColoursStandOutInAnyPalette() {
    const QColor colours[] = {Qt::black, Qt::white, QColor(0x35, 0x35, 0x35), QColor(0x76, 0x76, 0x76),
                              QColor(0x80, 0x80, 0x80), QColor(0xef, 0xef, 0xef), QColor(0x30, 0x8c, 0xc6),
                              QColor(0x2a, 0x82, 0xda), QColor(0xff, 0xff, 0x00), QColor(0x00, 0x00, 0x80),
                              QColor(0xff, 0x00, 0x00), QColor(0x00, 0x80, 0x00)};
    for (const QColor& button : colours) {
      for (const QColor& highlight : colours) {
        // The third choice makes the caption the same colour as the highlight, unreadable if both
        // were used unchanged.
        for (const QColor& highlightedText : {QColor(Qt::white), QColor(Qt::black), highlight}) {
          QPalette palette;
          palette.setColor(QPalette::Button, button);
          palette.setColor(QPalette::Highlight, highlight);
          palette.setColor(QPalette::HighlightedText, highlightedText);
          const kelmora::TToggleColours down = kelmora::DownToggleColours(palette);
          const QString where =
              button.name() + QLatin1Char('/') + highlight.name() + QLatin1Char('/') + highlightedText.name();
          const auto contrast = [](const QColor& a, const QColor& b) {
            // These are the overloads on luminances from kelmora::testing, found through the using
            // directive.
            return ContrastRatio(Luminance(a.rgb()), Luminance(b.rgb()));
          };
          const double fill = contrast(down.Background, button);
          QVERIFY2(fill >= kelmora::DownToggleContrast, qPrintable(where + QStringLiteral(": ") + QString::number(fill)));
          const double caption = contrast(down.Caption, down.Background);
          QVERIFY2(caption >= kelmora::CaptionContrast, qPrintable(where + QStringLiteral(": ") + QString::number(caption)));
          // The palette's own colours wherever they serve.
          if (contrast(highlight, button) >= kelmora::DownToggleContrast) {
            QVERIFY2(down.Background == highlight, qPrintable(where));
          }
          // Measured against the background actually chosen, which need not be the highlight.
          if (contrast(highlightedText, down.Background) >= kelmora::CaptionContrast) {
            QVERIFY2(down.Caption == highlightedText, qPrintable(where));
          }
        }
      }
    }
  }
};

// QColor and QPalette work without a QGuiApplication here, so no platform or display is needed.
QTEST_GUILESS_MAIN(TSeriesToggleTest)

#include "series_toggle_test.moc"
