// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers

// The colour bands beside the results, read back from the rendered picture:
// each body found where the picture places it, its bands as runs of colour
// along a row through it, each run matched to the nearest colour of the band
// table. Lines are selected with real key presses and clicks.

#include <QAbstractItemModel>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/colour_bands.h"
#include "engine/network.h"
#include "engine/network_text.h"
#include "engine/pref_table.h"
#include "engine/value_text.h"
#include "ui/band_picture.h"
#include "modal_watchdog.h"
#include "test_settings.h"
#include "ui/main_form.h"
#include "ui/series_toggle.h"

using kelmora::TBandPicture;
using kelmora::TMainForm;

namespace {

// The window writes the locale's decimal separator; the cases are written with ".".
QString Dec(QString text) { return text.replace(QLatin1Char('.'), QLocale::system().decimalPoint()); }

enum TPage { Nearest, Series, Parallel, Divider };

// A rendered colour within this much of a band colour, in each channel, is that colour.
constexpr int ColourTolerance = 24;

// The band colour that the pixel shows: the table's nearest, when it lies within the tolerance.
QString BandName(QRgb pixel) {
  int best = -1;
  int bestDistance = 0;
  for (std::size_t i = 0; i < kelmora::BandColourCount; ++i) {
    const kelmora::TRgb rgb = kelmora::BandColourRgb[i];
    const int distance = std::max({std::abs(qRed(pixel) - rgb.Red), std::abs(qGreen(pixel) - rgb.Green),
                                   std::abs(qBlue(pixel) - rgb.Blue)});
    if (best < 0 || distance < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = distance;
    }
  }
  if (bestDistance > ColourTolerance) {
    return QStringLiteral("?(%1,%2,%3)").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
  }
  const std::string_view name = kelmora::BandColourNames[static_cast<std::size_t>(best)];
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QStringList Words(const char* text) { return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// One place of the picture as drawn.
struct TDrawn {
  bool Body = false;
  bool Code = false;                   // ink under the body
  QStringList Bands;                   // left to right
  std::vector<int> BandStarts;         // from the body's left end
  QRgb Paint = 0;                      // the body's own colour
  std::vector<std::pair<QRgb, QRgb>> BandEnds; // each band's outermost pixels, where it meets the body
};

// The picture as rendered: per place, whether a body is drawn there, its bands
// along the row a little below its middle (the leads run through the middle),
// and whether there is ink under it. The background is the top left pixel,
// where nothing is ever drawn.
std::vector<TDrawn> Drawn(TBandPicture* picture) {
  const QImage image = picture->grab().toImage();
  const qreal scale = image.devicePixelRatio();
  const auto at = [&](int x, int y) { return image.pixel(int(x * scale), int(y * scale)); };
  const QRgb background = image.pixel(0, 0);
  std::vector<TDrawn> drawn;
  for (int index = 0; index < TBandPicture::MaxResistors; ++index) {
    const QRect body = TBandPicture::BodyRect(index);
    TDrawn place;
    const int row = body.center().y() + 2;
    for (int x = body.left(); x <= body.right(); ++x) place.Body = place.Body || at(x, row) != background;
    for (int y = body.bottom() + 2; y < picture->height(); ++y) {
      for (int x = body.left() - 4; x <= body.right() + 4; ++x) {
        const QRgb ink = at(x, y);
        place.Code = place.Code || qGray(ink) + 96 < qGray(background);
      }
    }
    if (place.Body) {
      const QRgb paint = at(body.left() + 2, row);
      place.Paint = paint;
      for (int x = body.left() + 2; x <= body.right() - 2;) {
        if (at(x, row) == paint) {
          ++x;
          continue;
        }
        const int start = x;
        while (x <= body.right() - 2 && at(x, row) != paint) ++x;
        place.Bands << BandName(at((start + x - 1) / 2, row));
        place.BandStarts.push_back(start - body.left());
        place.BandEnds.emplace_back(at(start, row), at(x - 1, row));
      }
    }
    drawn.push_back(place);
  }
  return drawn;
}

bool NothingDrawn(TBandPicture* picture) {
  const QImage image = picture->grab().toImage();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != image.pixel(0, 0)) return false;
    }
  }
  return true;
}

// Digit and multiplier bands evenly spaced; a tolerance band, the last of four
// or five, further apart.
QString MisplacedBands(const TDrawn& place) {
  const std::vector<int>& at = place.BandStarts;
  if (at.size() < 3) return {};
  const std::size_t valueBands = at.size() > 3 ? at.size() - 1 : at.size();
  const int pitch = at[1] - at[0];
  for (std::size_t i = 1; i < valueBands; ++i) {
    if (at[i] - at[i - 1] != pitch) return QStringLiteral("uneven digit bands");
  }
  if (valueBands < at.size() && at.back() - at[valueBands - 1] <= pitch) return QStringLiteral("tolerance band not apart");
  return {};
}

} // namespace

class TBandPictureTest : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<TMainForm> form;
  QStringList reports;
  kelmora::testing::TModalWatchdog watchdog;

  TBandPicture* Picture() const { return form->BandPicture; }
  QWidget* Page(TPage page) const { return form->PCMain->widget(page); }
  QLineEdit* ValueEdit(TPage page) const {
    return page == Nearest  ? form->TSNearest->NearValEdit
           : page == Series ? form->TSSeries->SerValEdit
                            : form->TSParallel->ParValEdit;
  }
  QAbstractItemModel* Model() const { return form->ResultsLB->model(); }
  QString LineAt(int row) const { return Model()->index(row, 0).data().toString(); }
  int RowOf(const QString& line) const {
    for (int row = 0; row < Model()->rowCount(); ++row) {
      if (LineAt(row) == line) return row;
    }
    return -1;
  }
  int SelectedRow() const {
    const QModelIndexList selected = form->ResultsLB->selectionModel()->selectedIndexes();
    return selected.size() == 1 ? selected.front().row() : -1;
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : form.get(), key, modifiers);
  }
  void ClickTab(int page) {
    QTabBar* bar = form->PCMain->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
  }
  // Clicks the toggles whose state differs from the mask, as a user would.
  void ChooseSeries(kelmora::SeriesMask mask) {
    const std::pair<QToolButton*, kelmora::SeriesMask> toggles[] = {
        {form->SBE6, kelmora::Series::E6}, {form->SBE12, kelmora::Series::E12}, {form->SBE24, kelmora::Series::E24},
        {form->SBE96, kelmora::Series::E96}, {form->SBE192, kelmora::Series::E192}};
    // Turned on first, so that the selection is never empty on the way.
    for (const bool on : {true, false}) {
      for (const auto& [button, bit] : toggles) {
        if (button->isChecked() != on && ((mask & bit) != 0) == on) QTest::mouseClick(button, Qt::LeftButton);
      }
    }
    QCOMPARE(form->SeriesMask, mask);
  }
  void Type(QLineEdit* edit, const QString& text, bool enter) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    if (enter) QTest::keyClick(edit, Qt::Key_Return);
  }
  void Calculate(TPage page, const QString& value) {
    ClickTab(page);
    Type(ValueEdit(page), value, true);
  }
  void CalculateDivider(const char* ratio, const char* roMax, const char* roMin) {
    ClickTab(Divider);
    Type(form->TSDivider->RatioEdit, Dec(QString::fromLatin1(ratio)), false);
    Type(form->TSDivider->RatioDivEdit, QStringLiteral("1"), false);
    Type(form->TSDivider->RoMaxEdit, QString::fromLatin1(roMax), false);
    Type(form->TSDivider->RoMinEdit, QString::fromLatin1(roMin), true);
    // Three and four parts run beside the window's thread.
    QVERIFY(QTest::qWaitFor([this] { return !form->CalcRun.Awaited(); }));
  }
  void ClickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QListView* list = form->ResultsLB;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualRect(Model()->index(row, 0)).center());
  }
  // Tab from the edit into the list, whose first line is then current but not
  // selected; End and Home select it, the arrow keys go on to the row.
  void KeyToRow(int row) {
    Key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->ResultsLB);
    Key(Qt::Key_End);
    Key(Qt::Key_Home);
    for (int i = 0; i < row; ++i) Key(Qt::Key_Down);
  }
  // Through the window, as the platform delivers it, so that Qt finds the widget under the point.
  void ClickWindow(Qt::MouseButton button, QPoint at) { QTest::mouseClick(form->windowHandle(), button, {}, at); }

  // The picture for the selected line, worked out from the line as the user
  // reads it: one body per resistor column (the divider's RO left out), each
  // with the bands its letter code is marked with under the window's selection.
  void VerifyPictureOfSelectedLine(bool divider) {
    const int row = SelectedRow();
    QVERIFY(row >= 0);
    const QString line = LineAt(row);
    QStringList columns = line.split(QLatin1Char('\t')).mid(1);
    if (divider) columns.removeLast();
    // A network column holds its parts joined by + and |.
    QStringList codes;
    for (const QString& column : columns) codes << column.split(QRegularExpression(QStringLiteral("[+|()]")), Qt::SkipEmptyParts);
    const std::vector<TDrawn> drawn = Drawn(Picture());
    QStringList described;
    for (int i = 0; i < TBandPicture::MaxResistors; ++i) {
      const TDrawn& place = drawn[static_cast<std::size_t>(i)];
      const QString where = line + QStringLiteral(", place ") + QString::number(i);
      QVERIFY2(place.Body == (i < codes.size()), qPrintable(where));
      QVERIFY2(place.Code == (i < codes.size()), qPrintable(where));
      if (i >= codes.size()) continue;
      const QString code = codes[i].trimmed();
      const auto bands = kelmora::BandColours(kelmora::ParseValue(code.toStdString()), form->SeriesMask);
      const QStringList expected = bands ? QString::fromStdString(kelmora::BandText(*bands)).split(QLatin1Char(' '))
                                         : QStringList{};
      QVERIFY2(place.Bands == expected, qPrintable(where + QStringLiteral(": ") + place.Bands.join(QLatin1Char(' '))));
      const QString misplaced = MisplacedBands(place);
      QVERIFY2(misplaced.isEmpty(), qPrintable(where + QStringLiteral(": ") + misplaced));
      described << code + QStringLiteral(": ") + (bands ? expected.join(QLatin1Char(' ')) : QStringLiteral("no colour code"));
    }
    QCOMPARE(Picture()->accessibleDescription(), described.join(QStringLiteral(", ")));
  }

private slots:
  void init() {
    reports.clear();
    form = std::make_unique<TMainForm>();
    form->ReportError = [this](const QString& text) { reports << text; };
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    watchdog.Start();
  }

  void cleanup() {
    const QStringList unexpectedBoxes = watchdog.Stop();
    form.reset();
    QVERIFY2(unexpectedBoxes.isEmpty(), qPrintable(unexpectedBoxes.join(QStringLiteral(" | "))));
    QVERIFY2(reports.isEmpty(), qPrintable(reports.join(QStringLiteral(" | "))));
  }

  void nearestLineShowsItsBands_data() {
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("byKeyboard");
    QTest::addColumn<QStringList>("bands");
    using namespace kelmora::Series;
    const auto row = [](const char* name, int mask, const char* bands) {
      QTest::newRow((name + QStringLiteral(", mouse")).toLatin1()) << mask << false << Words(bands);
      QTest::newRow((name + QStringLiteral(", keyboard")).toLatin1()) << mask << true << Words(bands);
    };
    row("E6: no tolerance band", E6, "yellow violet red");
    row("E12: silver", E12, "yellow violet red silver");
    row("E24: gold", E24, "yellow violet red gold");
    row("E6 and E24: the tighter one marks it", E6 | E24, "yellow violet red gold");
    row("E192: three digits and green", E192, "yellow violet black brown green");
  }

  void nearestLineShowsItsBands() {
    QFETCH(int, mask);
    QFETCH(bool, byKeyboard);
    QFETCH(QStringList, bands);
    ChooseSeries(kelmora::SeriesMask(mask));
    Calculate(Nearest, QStringLiteral("4k7"));
    QVERIFY(NothingDrawn(Picture()));
    const int row = RowOf(Dec(QStringLiteral("0.00 \t4k7 ")));
    QVERIFY(row >= 0);
    if (byKeyboard) KeyToRow(row);
    else ClickRow(row);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(SelectedRow(), row);

    const std::vector<TDrawn> drawn = Drawn(Picture());
    QVERIFY(drawn[0].Body && drawn[0].Code);
    QCOMPARE(drawn[0].Bands, bands);
    QVERIFY2(MisplacedBands(drawn[0]).isEmpty(), qPrintable(MisplacedBands(drawn[0])));
    for (std::size_t i = 1; i < drawn.size(); ++i) QVERIFY(!drawn[i].Body && !drawn[i].Code);
    QCOMPARE(Picture()->accessibleDescription(), QStringLiteral("4k7: ") + bands.join(QLatin1Char(' ')));
  }

  void pairLinesShowBothPartsInTheLinesOrder_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    using namespace kelmora::Series;
    QTest::newRow("series 1k2 + 22R") << int(Series) << int(E24) << QStringLiteral("1k222")
                                      << QStringLiteral("0.00 \t1k2 \t22R ") << Words("brown red red gold")
                                      << Words("red red black gold");
    // R1 is the smaller of a parallel pair: the line's order, not largest first.
    QTest::newRow("parallel 1k5 | 3k3") << int(Parallel) << int(E6) << QStringLiteral("1k")
                                        << QStringLiteral("3.13 \t1k5 \t3k3 ") << Words("brown green red")
                                        << Words("orange orange red");
  }

  void pairLinesShowBothPartsInTheLinesOrder() {
    QFETCH(int, page);
    QFETCH(int, mask);
    QFETCH(QString, value);
    QFETCH(QString, line);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    ChooseSeries(kelmora::SeriesMask(mask));
    Calculate(TPage(page), value);
    const int row = RowOf(Dec(line));
    QVERIFY(row >= 0);
    ClickRow(row);
    const std::vector<TDrawn> drawn = Drawn(Picture());
    QCOMPARE(drawn[0].Bands, first);
    QCOMPARE(drawn[1].Bands, second);
    QVERIFY(drawn[0].Code && drawn[1].Code);
    QVERIFY(!drawn[2].Body && !drawn[3].Body && !drawn[2].Code);
    VerifyPictureOfSelectedLine(false);
  }

  void dividerLineShowsR1AndR2ButNotRO() {
    CalculateDivider("0.3", "5k", "2k");
    const int row = RowOf(Dec(QStringLiteral("3.98 \t15k \t6k8 \t4k68")));
    QVERIFY(row >= 0);
    ClickRow(row);
    const std::vector<TDrawn> drawn = Drawn(Picture());
    QCOMPARE(drawn[0].Bands, Words("brown green orange"));
    QCOMPARE(drawn[1].Bands, Words("blue grey red"));
    QVERIFY(!drawn[2].Body && !drawn[2].Code);
    QVERIFY(!drawn[3].Body && !drawn[3].Code);
    QCOMPARE(Picture()->accessibleDescription(), QStringLiteral("15k: brown green orange, 6k8: blue grey red"));
    for (int other = 0; other < Model()->rowCount(); ++other) {
      ClickRow(other);
      VerifyPictureOfSelectedLine(true);
      if (QTest::currentTestFailed()) return;
    }
  }

  // Four parts: R1's two, then R2's two, each with its own bands.
  void dividerOfNetworksShowsEveryPartOfBothLegs() {
    ChooseSeries(kelmora::Series::E24);
    ClickTab(Divider);
    form->TSDivider->DivPartsSpin->setFocus();
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    QCOMPARE(form->TSDivider->DivPartsSpin->value(), 4);
    CalculateDivider("0.3", "5k", "2k");
    QCOMPARE(Model()->rowCount(), 15);
    for (int row = 10; row < 15; ++row) {
      ClickRow(row);
      const QStringList columns = LineAt(row).split(QLatin1Char('\t'));
      QVERIFY2(columns[1].contains(QRegularExpression(QStringLiteral("[+|]"))) &&
                   columns[2].contains(QRegularExpression(QStringLiteral("[+|]"))),
               qPrintable(LineAt(row)));
      const std::vector<TDrawn> drawn = Drawn(Picture());
      for (const TDrawn& place : drawn) QVERIFY(place.Body && place.Code);
      VerifyPictureOfSelectedLine(true);
      if (QTest::currentTestFailed()) return;
    }
    ClickRow(0); // two parts again
    const std::vector<TDrawn> drawn = Drawn(Picture());
    QVERIFY(drawn[1].Body && !drawn[2].Body && !drawn[3].Body);
  }

  // A part beyond the colour code keeps its place, plain, with its letter code.
  void partWithoutBandCodeIsAPlainBody() {
    Calculate(Series, QStringLiteral("150G"));
    const int row = RowOf(Dec(QStringLiteral("2.00-\t100G\t47G ")));
    QVERIFY(row >= 0);
    ClickRow(row);
    const std::vector<TDrawn> drawn = Drawn(Picture());
    QVERIFY(drawn[0].Body && drawn[0].Code);
    QCOMPARE(drawn[0].Bands, QStringList{});
    QCOMPARE(drawn[1].Bands, Words("yellow violet white"));
    QCOMPARE(Picture()->accessibleDescription(), QStringLiteral("100G: no colour code, 47G: yellow violet white"));
  }

  void lineWithoutResistorsShowsNothing_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("line");
    QTest::newRow("Dummy") << int(Nearest) << QStringLiteral("Dummy");
    QTest::newRow("ratio of 1") << int(Divider) << QStringLiteral("Ratio must be < 1");
  }

  void lineWithoutResistorsShowsNothing() {
    QFETCH(int, page);
    QFETCH(QString, line);
    // A line with bands first, so that the picture has something to give up.
    Calculate(Nearest, QStringLiteral("4k7"));
    ClickRow(0);
    QVERIFY(!NothingDrawn(Picture()));
    if (page == Divider) CalculateDivider("1", "10k", "1k");
    else Calculate(Nearest, QStringLiteral("abc"));
    QCOMPARE(Model()->rowCount(), 1);
    QCOMPARE(LineAt(0), line);
    ClickRow(0);
    QCOMPARE(SelectedRow(), 0);
    QVERIFY(NothingDrawn(Picture()));
    QCOMPARE(Picture()->accessibleDescription(), QString());
  }

  // A network line's parts in the order its text writes them, inner groups
  // included, and no more than four.
  void networkPartsInTheirWrittenOrderUpToFour_data() {
    QTest::addColumn<QString>("network");
    QTest::addColumn<QString>("described");
    QTest::newRow("group in a group") << QStringLiteral("(4k7|1k2)+33R")
                                      << QStringLiteral("4k7: yellow violet red gold, 1k2: brown red red gold, "
                                                        "33R: orange orange black gold");
    QTest::newRow("four parts") << QStringLiteral("1k|1k|1k|1k")
                                << QStringLiteral("1k: brown black red gold, 1k: brown black red gold, "
                                                  "1k: brown black red gold, 1k: brown black red gold");
    QTest::newRow("five parts: the first four") << QStringLiteral("2k2+1k+1k+470R+220R")
                                                << QStringLiteral("2k2: red red red gold, 1k: brown black red gold, "
                                                                  "1k: brown black red gold, 470R: yellow violet brown gold");
  }

  void networkPartsInTheirWrittenOrderUpToFour() {
    QFETCH(QString, network);
    QFETCH(QString, described);
    ChooseSeries(kelmora::Series::E24);
    Calculate(Nearest, QStringLiteral("1k"));
    const auto parts = kelmora::TLineParts::OfNetwork(kelmora::ReadNetwork(network.toStdString()), 1000);
    Picture()->ShowLine(parts, form->SeriesMask);
    QCOMPARE(Picture()->accessibleDescription(), described);
    const QStringList each = described.split(QStringLiteral(", "));
    const std::vector<TDrawn> drawn = Drawn(Picture());
    for (int i = 0; i < TBandPicture::MaxResistors; ++i) {
      const TDrawn& place = drawn[static_cast<std::size_t>(i)];
      const bool shown = i < each.size();
      QVERIFY(place.Body == shown && place.Code == shown);
      if (shown) QCOMPARE(place.Bands.join(QLatin1Char(' ')), each[i].section(QStringLiteral(": "), 1));
    }
  }

  // White, silver, yellow, gold and pink lie close to the body's beige: every
  // band, in every colour, meets the body at 1.5:1 or more, and shows its
  // own colour in its middle.
  void everyBandStandsOutFromTheBody() {
    ChooseSeries(kelmora::Series::E24);
    Calculate(Nearest, QStringLiteral("1k"));
    QSet<QString> seen;
    for (const char* network : {"4R7+0R47+82R+68m", "91k+5k1"}) {
      const auto parts = kelmora::TLineParts::OfNetwork(kelmora::ReadNetwork(network), 1000);
      Picture()->ShowLine(parts, form->SeriesMask);
      const std::vector<float> values = kelmora::Resistors(parts);
      const std::vector<TDrawn> drawn = Drawn(Picture());
      for (std::size_t i = 0; i < values.size(); ++i) {
        const TDrawn& place = drawn[i];
        const QString where = QString::fromStdString(kelmora::LetterCode(values[i]));
        const QStringList expected =
            QString::fromStdString(kelmora::BandText(*kelmora::BandColours(values[i], form->SeriesMask))).split(QLatin1Char(' '));
        QVERIFY2(place.Bands == expected, qPrintable(where + QStringLiteral(": ") + place.Bands.join(QLatin1Char(' '))));
        for (std::size_t b = 0; b < place.BandEnds.size(); ++b) {
          const QString band = where + QStringLiteral(" ") + place.Bands[static_cast<qsizetype>(b)];
          for (const QRgb end : {place.BandEnds[b].first, place.BandEnds[b].second}) {
            const double contrast = kelmora::ContrastRatio(QColor(end), QColor(place.Paint));
            QVERIFY2(contrast >= 1.5, qPrintable(band + QStringLiteral(": ") + QString::number(contrast)));
          }
          seen.insert(place.Bands[static_cast<qsizetype>(b)]);
        }
      }
    }
    QCOMPARE(seen.size(), qsizetype(kelmora::BandColourCount));
  }

  void followsTheKeyboardThroughTheList() {
    ChooseSeries(kelmora::Series::E96);
    Calculate(Series, QStringLiteral("1k"));
    QVERIFY(Model()->rowCount() > 20); // more than a page
    // Tab brings the focus from the edit to the list, whose first line becomes current, not selected.
    Key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->ResultsLB);
    QCOMPARE(SelectedRow(), -1);
    QVERIFY(NothingDrawn(Picture()));
    const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up,     Qt::Key_End,
                            Qt::Key_Home, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Down};
    QImage before = Picture()->grab().toImage();
    int previous = -1;
    for (const Qt::Key key : keys) {
      Key(key);
      const int row = SelectedRow();
      const QString where = QKeySequence(key).toString() + QStringLiteral(" to row ") + QString::number(row);
      QVERIFY2(row >= 0 && row != previous, qPrintable(where));
      VerifyPictureOfSelectedLine(false);
      if (QTest::currentTestFailed()) return;
      const QImage after = Picture()->grab().toImage();
      QVERIFY2(after != before, qPrintable(where));
      before = after;
      previous = row;
    }
    QCOMPARE(previous, SelectedRow());
  }

  void clearedWhenTheListIsRebuiltOrTheSelectionCleared() {
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"Enter in the edit", [this] { Type(form->TSNearest->NearValEdit, QStringLiteral("4k7"), true); }},
        {"a series toggle", [this] { QTest::mouseClick(form->SBE12, Qt::LeftButton); }},
        {"a page change", [this] { ClickTab(Series); }},
        {"Ctrl+click on the selected line", [this] { ClickRow(SelectedRow(), Qt::ControlModifier); }},
    };
    for (const auto& [what, action] : actions) {
      ClickTab(Nearest);
      Type(form->TSNearest->NearValEdit, QStringLiteral("4k7"), true);
      ClickRow(0);
      QVERIFY2(!NothingDrawn(Picture()), what);
      action();
      QVERIFY2(SelectedRow() == -1, what);
      QVERIFY2(NothingDrawn(Picture()), what);
      QVERIFY2(Picture()->accessibleDescription().isEmpty(), what);
    }
  }

  void takesNoFocusAndLetsClicksThrough() {
    Calculate(Nearest, QStringLiteral("4k7"));
    ClickRow(0);
    const QString description = Picture()->accessibleDescription();
    QVERIFY(!description.isEmpty());
    QTest::mouseClick(form->TSNearest->NearValEdit, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), form->TSNearest->NearValEdit);

    const QPoint inPicture = Picture()->geometry().center();
    Picture()->hide();
    QWidget* beneath = form->childAt(inPicture);
    Picture()->show();
    QCOMPARE(beneath, Page(Nearest));
    QList<QObject*> pressed;
    struct TPressWatch : QObject {
      QList<QObject*>* Pressed;
      bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) *Pressed << watched;
        return false;
      }
    } pressWatch;
    pressWatch.Pressed = &pressed;
    qApp->installEventFilter(&pressWatch);
    QSignalSpy resets(Model(), &QAbstractItemModel::modelReset);
    for (const QPoint at : {inPicture, Picture()->geometry().topLeft() + QPoint(14, 12)}) {
      pressed.clear();
      ClickWindow(Qt::LeftButton, at);
      QVERIFY(!pressed.isEmpty());
      QCOMPARE(pressed.front(), static_cast<QObject*>(beneath));
      QVERIFY(!pressed.contains(Picture()));
      QCOMPARE(QApplication::focusWidget(), form->TSNearest->NearValEdit);
      QCOMPARE(SelectedRow(), 0);
      QCOMPARE(Picture()->accessibleDescription(), description);
    }
    qApp->removeEventFilter(&pressWatch);
    QCOMPARE(resets.count(), 0);
    QCOMPARE(form->PCMain->currentWidget(), Page(Nearest));

    // Tab goes round the window's stops and never to the picture.
    for (int i = 0; i < 6; ++i) {
      Key(Qt::Key_Tab);
      QVERIFY(QApplication::focusWidget() != Picture());
    }

    // A right click on it is a right click on the window: the menu.
    ClickWindow(Qt::RightButton, inPicture);
    QTRY_VERIFY(form->PopupMenu->isVisible());
    form->PopupMenu->close();
  }

  // The longest codes side by side, in exponent form beyond the letters, in
  // the window's font and in larger ones: each label whole, within its slot
  // clear of its ends, none meeting another, and, as rendered, no ink where
  // one slot meets the next.
  void labelsNeverRunIntoTheirNeighbours_data() {
    QTest::addColumn<QString>("values");
    QTest::addColumn<int>("pixels"); // the font's size, 0 for the window's own
    for (const int pixels : {0, 13, 16, 22}) {
      const QByteArray size = pixels ? " at " + QByteArray::number(pixels) + " px" : QByteArray();
      QTest::newRow("far above" + size) << QStringLiteral("1e15 1e18 1e33 3e38") << pixels;
      QTest::newRow("far below" + size) << QStringLiteral("2.5e-13 1e-20 1.5e-30 1.4e-45") << pixels;
      QTest::newRow("mixed" + size) << QStringLiteral("1e3 1.5e15 0.999e-12 1e18") << pixels;
      QTest::newRow("widest letter codes" + size) << QStringLiteral("0.999e-12 888e12 0.888 0.999e12") << pixels;
    }
  }

  void labelsNeverRunIntoTheirNeighbours() {
    QFETCH(QString, values);
    QFETCH(int, pixels);
    if (pixels) {
      // A larger font, as a desktop's settings give it.
      QFont font = Picture()->font();
      font.setPixelSize(pixels);
      Picture()->setFont(font);
    }
    ChooseSeries(kelmora::Series::E24);
    Calculate(Nearest, QStringLiteral("1k"));
    std::vector<kelmora::TNetwork> members;
    for (const QString& value : values.split(QLatin1Char(' '))) members.push_back(kelmora::TNetwork::OfPart(value.toFloat()));
    const auto parts = kelmora::TLineParts::OfNetwork(
        kelmora::TNetwork::Group(kelmora::TNetworkKind::Series, std::move(members)), 1000);
    Picture()->ShowLine(parts, form->SeriesMask);
    const std::vector<float> resistors = kelmora::Resistors(parts);
    const int slot = TBandPicture::BodyRect(1).left() - TBandPicture::BodyRect(0).left();
    std::vector<QRect> rects;
    for (int i = 0; i < TBandPicture::MaxResistors; ++i) {
      const auto label = Picture()->Label(i);
      QVERIFY(label);
      const QString code = QString::fromStdString(kelmora::LetterCode(resistors[static_cast<std::size_t>(i)]));
      QCOMPARE(label->Text, code);
      QVERIFY2(QFontMetrics(label->Font).horizontalAdvance(label->Text) <= label->Rect.width(), qPrintable(code));
      QVERIFY2(label->Rect.left() > i * slot && label->Rect.right() < (i + 1) * slot - 1, qPrintable(code));
      QVERIFY2(Picture()->rect().contains(label->Rect.topLeft()), qPrintable(code));
      for (const QRect& other : rects) QVERIFY2(!other.intersects(label->Rect), qPrintable(code));
      rects.push_back(label->Rect);
    }
    QVERIFY(!Picture()->Label(TBandPicture::MaxResistors));
    const QImage image = Picture()->grab().toImage();
    const qreal scale = image.devicePixelRatio();
    const QRgb background = image.pixel(0, 0);
    const auto inkIn = [&](int x) {
      for (int y = TBandPicture::BodyRect(0).bottom() + 1; y < Picture()->height(); ++y) {
        if (qGray(image.pixel(int(x * scale), int(y * scale))) + 96 < qGray(background)) return true;
      }
      return false;
    };
    // No ink on the two columns where one slot meets the next.
    for (int i = 1; i < TBandPicture::MaxResistors; ++i) {
      for (const int x : {i * slot - 1, i * slot}) {
        QVERIFY2(!inkIn(x), qPrintable(QStringLiteral("labels %1 and %2 run together at %3").arg(i - 1).arg(i).arg(x)));
      }
    }
  }

  void overlapsNoControlAndIsHiddenOnAbout() {
    for (int page = 0; page < form->PCMain->count(); ++page) {
      ClickTab(page);
      QWidget* shown = form->PCMain->currentWidget();
      if (shown == form->TSAbout) {
        QVERIFY(!Picture()->isVisible());
        continue;
      }
      QVERIFY2(Picture()->isVisible(), qPrintable(shown->objectName()));
      const QRect picture = Picture()->geometry();
      QVERIFY(form->rect().contains(picture));
      for (QWidget* widget : form->findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->window() != form.get() || widget == Picture()) continue;
        // The page and what holds it lie under everything.
        if (widget == shown || widget->isAncestorOf(shown)) continue;
        const QRect place(widget->mapTo(form.get(), QPoint(0, 0)), widget->size());
        QVERIFY2(!place.intersects(picture), qPrintable(shown->objectName() + QStringLiteral(": ") + widget->objectName() +
                                                        QStringLiteral(" ") + widget->metaObject()->className()));
      }
    }
  }
};

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const kelmora::testing::TTestSettings settings;
  TBandPictureTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "band_picture_test.moc"
