// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers

// Where the columns of the result lines start: every tab stop, and further
// after a column whose widest text would reach the next one; the text of a
// line's last column moves nothing and only makes the lines wider.

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>
#include <cmath>

#include "ui/results_view.h"

using kelmora::ResultsColumnGap;
using kelmora::ResultsTabStop;
using kelmora::TResultsColumns;

// Checks the layout that TResultsColumns::Of computes for a set of lines in one fixed font. Qt
// Test runs the font set-up once, then the row builder, then the check once per row. The rows
// derive the expected numbers from Width() with the same font, so they hold whatever the installed
// font's exact metrics are. The set-up must therefore come before the rows are built.
class TResultsColumnsTest : public QObject {
  Q_OBJECT

  QFont font_;
  // A text's width as the list measures it: whole pixels, rounded up.
  int Width(const QString& text) const { return int(std::ceil(QFontMetricsF(font_).horizontalAdvance(text))); }

private slots:
  // A failure here ends the run before any row, since the rows below presuppose both of these
  // widths.
  void initTestCase() {
    font_ = QFont(QStringLiteral("Liberation Sans"));
    font_.setPixelSize(11);
    QVERIFY2(Width(QStringLiteral("1400.00 ")) + ResultsColumnGap > ResultsTabStop, "a wide error to push with");
    QVERIFY2(Width(QStringLiteral("10.86-")) + ResultsColumnGap <= ResultsTabStop, "a usual error that fits");
  }

  void startsAndWidth_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<int>>("starts");
    QTest::addColumn<int>("width");
    const auto w = [this](const char* text) { return Width(QString::fromUtf8(text)); };
    // Where the second column starts once this text pushes it: the text's width plus the gap,
    // which the set-up has shown to be past the tab stop.
    const int wideError = w("1400.00 ") + ResultsColumnGap;
    // Even with no lines there is a first column, starting at 0.
    QTest::newRow("no lines") << QStringList{} << QList<int>{0} << 0;
    QTest::newRow("one column") << QStringList{QStringLiteral("Dummy")} << QList<int>{0} << w("Dummy");
    QTest::newRow("errors that fit keep the tab stop")
        << QStringList{QStringLiteral("2.76-\t1k2"), QStringLiteral("10.86-\t1k1")} << QList<int>{0, 36}
        << 36 + std::max(w("1k2"), w("1k1"));
    QTest::newRow("a wide error moves the next column on every line")
        << QStringList{QStringLiteral("2.76-\t1k2"), QStringLiteral("1400.00 \t1k+1k")} << QList<int>{0, wideError}
        << wideError + w("1k+1k");
    // Only the first column is too wide, so the later ones keep their 36 pixel steps, counted from
    // the moved start and not from the left edge.
    QTest::newRow("the columns after it move along")
        << QStringList{QStringLiteral("0.00-\t10k \t10k \t5k  "), QStringLiteral("1400.00 \t10k \t10k \t5k  ")}
        << QList<int>{0, wideError, wideError + 36, wideError + 72} << wideError + 72 + w("5k  ");
    // The third start is counted from the middle column's own start at 36, not rounded up to a
    // multiple of the tab stop.
    QTest::newRow("a wide middle column")
        << QStringList{QStringLiteral("1.00 \t123456789012\t1k")}
        << QList<int>{0, 36, 36 + w("123456789012") + ResultsColumnGap}
        << 36 + w("123456789012") + ResultsColumnGap + w("1k");
    // The wide text is last in its line, so the third column, which only the other line has, stays
    // at 72. The width is the larger of the two line ends.
    QTest::newRow("a line's wide last column moves nothing")
        << QStringList{QStringLiteral("1.00 \t((1k29+1k29)|1k29)+374R"), QStringLiteral("2.00 \t1k\t2k")}
        << QList<int>{0, 36, 72} << std::max(36 + w("((1k29+1k29)|1k29)+374R"), 72 + w("2k"));
    QTest::newRow("nor does a wide line of one column")
        << QStringList{QStringLiteral("0.00-\t10k \t10k \t5k  "), QStringLiteral("Ratio must be < 1")}
        << QList<int>{0, 36, 72, 108} << std::max(108 + w("5k  "), w("Ratio must be < 1"));
  }

  void startsAndWidth() {
    QFETCH(QStringList, lines);
    QFETCH(QList<int>, starts);
    QFETCH(int, width);
    const TResultsColumns columns = TResultsColumns::Of(lines, font_);
    QCOMPARE(columns.Starts, starts);
    QCOMPARE(columns.Width, width);
  }
};

int main(int argc, char* argv[]) {
  // Must precede the application object, which picks its platform on construction; a platform
  // already set in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  TResultsColumnsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "results_columns_test.moc"
