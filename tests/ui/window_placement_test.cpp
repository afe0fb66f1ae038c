// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers

// Where the window goes on a screen that its place at start-up does not fit.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTest>

#include "ui/window_placement.h"

// Runs PlaceOnScreen over a table of window frames and available screen areas and compares the top
// left corner it returns. Each axis is judged on its own: a frame that fits stays, one that sticks
// out moves just to the edge it crosses, and one larger than the area starts at the area's top
// left.
class TWindowPlacementTest : public QObject {
  Q_OBJECT

private slots:
  void placeOnScreenMovesJustEnough() {
    struct TCase {
      const char* what;
      QRect frame;
      QRect available;
      QPoint placed;
    };
    const QSize size(381, 220);
    // At (380, 406) the frame ends at 380 + 381 = 761 and 406 + 220 = 626, so an area of 761 by
    // 626 just holds it. On 640 by 512 it moves to 640 - 381 = 259 and 512 - 220 = 292.
    const TCase cases[] = {
        {"fits", {{380, 406}, size}, {0, 0, 1280, 1024}, {380, 406}},
        {"fits exactly", {{380, 406}, size}, {0, 0, 761, 626}, {380, 406}},
        {"one pixel too low", {{380, 406}, size}, {0, 0, 761, 625}, {380, 405}},
        {"one pixel too far right", {{380, 406}, size}, {0, 0, 760, 626}, {379, 406}},
        {"scaled desktop", {{380, 406}, size}, {0, 0, 640, 512}, {259, 292}},
        {"laptop at 125 %", {{380, 406}, size}, {0, 0, 1093, 614}, {380, 394}},
        {"below a top panel", {{380, 10}, size}, {0, 32, 1280, 992}, {380, 32}},
        {"left of a screen on the right", {{380, 406}, size}, {1280, 0, 1920, 1080}, {1280, 406}},
        {"screen left of the origin", {{380, 406}, size}, {-1280, 0, 1280, 1024}, {-381, 406}},
        {"wider and taller than the screen", {{380, 406}, size}, {0, 24, 320, 200}, {0, 24}},
    };
    for (const TCase& c : cases) {
      const QPoint placed = kelmora::PlaceOnScreen(c.frame, c.available);
      const QString where = QStringLiteral("%1: (%2, %3)").arg(QString::fromLatin1(c.what)).arg(placed.x()).arg(placed.y());
      QVERIFY2(placed == c.placed, qPrintable(where));
    }
  }
};

QTEST_GUILESS_MAIN(TWindowPlacementTest)

#include "window_placement_test.moc"
