// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers

// The summed widths against Qt's own measure of the whole text: every text of
// one to three characters of the alphabet, every column of the longest lists
// the calculations write, and texts beyond the alphabet, in several fonts.

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>
#include <string>

#include "calc/calculations.h"
#include "calc/network/network_calc.h"
#include "calc/parts_set.h"
#include "ui/text_widths.h"

using kelmora::TTextWidths;

class TTextWidthsTest : public QObject {
  Q_OBJECT

  // Each column of the lines of a run of `calculation`.
  template <typename Calculation>
  static QStringList Columns(const char* separator, Calculation calculation) {
    kelmora::TResultsList results;
    const kelmora::SeriesMask mask = kelmora::Series::E192;
    calculation(kelmora::TCalcContext{results, mask, kelmora::ListingLimit(mask, 9.99f), separator});
    QStringList columns;
    for (const std::string& line : results.Lines()) columns << QString::fromStdString(line).split(QLatin1Char('\t'));
    return columns;
  }

  // The texts of the longest lists: the Divider's widest run (16,704 lines,
  // values over 29 decades), four-part networks, a series run with a comma.
  static const QStringList& WrittenTexts() {
    static const QStringList texts = [] {
      QStringList all = Columns(".", [](const kelmora::TCalcContext& calc) {
        kelmora::CalcDivider(calc, {"0.5", "1", "99999T", "1p"});
      });
      all += Columns(",", [](const kelmora::TCalcContext& calc) { kelmora::CalcSeries(calc, "200R8"); });
      kelmora::TNetworkSearch search(kelmora::PartsFromSelection(kelmora::Series::E24, kelmora::DefaultPartsMin,
                                                                 kelmora::DefaultPartsMax));
      for (const char* value : {"1k234", "100m", "1T", "3p3"}) {
        all += Columns(".", [&](const kelmora::TCalcContext& calc) { kelmora::CalcNetwork(calc, value, search, 4); });
      }
      return all;
    }();
    return texts;
  }

private slots:
  void sumsEqualTheWholeMeasure_data() {
    QTest::addColumn<QFont>("font");
    QFont window(QStringLiteral("Liberation Sans"));
    window.setPixelSize(11);
    QTest::newRow("Liberation Sans, 11 px") << window;
    for (const char* family : {"Liberation Serif", "DejaVu Sans"}) {
      if (!QFontDatabase::hasFamily(QString::fromLatin1(family))) continue;
      QFont font{QString::fromLatin1(family)};
      font.setPointSize(13);
      QTest::newRow(family) << font;
    }
  }

  void sumsEqualTheWholeMeasure() {
    QFETCH(QFont, font);
    const QFontMetricsF metrics(font);
    TTextWidths widths(font);
    const auto check = [&](const QString& text) {
      const qreal whole = metrics.horizontalAdvance(text);
      const qreal summed = widths.Width(text);
      if (summed != whole) {
        QFAIL(qPrintable(QStringLiteral("'%1': %2 summed, %3 whole").arg(text).arg(summed).arg(whole)));
      }
    };
    const QString alphabet = QString::fromLatin1(TTextWidths::Alphabet.data(), qsizetype(TTextWidths::Alphabet.size()));
    check(QString());
    for (const QChar a : alphabet) {
      check(QString(a));
      for (const QChar b : alphabet) {
        check(QString(a) + b);
        for (const QChar c : alphabet) check(QString(a) + b + c);
      }
    }
    const QStringList& written = WrittenTexts();
    QVERIFY(written.size() > 50000);
    for (const QString& text : written) check(text);
    for (const char* text : {"Dummy", "Ratio must be < 1", "1k\u00b5", "fifl", "AVAT."}) check(QString::fromUtf8(text));
  }
};

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  TTextWidthsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "text_widths_test.moc"
