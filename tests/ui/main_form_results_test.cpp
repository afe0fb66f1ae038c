// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers

// The results: the headers over the list and the columns under them, the
// selected line as Ctrl+C and the menu copy it, its worst case as a tooltip,
// and the list's behaviour as a list box.

#include <QClipboard>
#include <QHelpEvent>
#include <QImage>
#include <QMenu>
#include <QToolButton>
#include <QToolTip>

#include "main_form_fixture.h"

using namespace kelmora::testing;

class TMainFormResultsTest : public TMainFormFixture {
  Q_OBJECT

private slots:
  void headersShowTheirSections() {
    struct THeader {
      TPage page;
      QHeaderView* header;
      QStringList sections;
      bool enabled;
      bool lastStretches; // to the header's width: a text that runs past its tab stop
    };
    const THeader headers[] = {
        {Nearest, form->NearResHeader, {QStringLiteral("%err"), QStringLiteral("R")}, true, false},
        {Divider, form->DivResHeader, {QStringLiteral("%err"), QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("RO")}, false, false},
        {Series, form->SPResHeader, {QStringLiteral("%err"), QStringLiteral("R1"), QStringLiteral("R2")}, false, false},
        {Network, form->NetResHeader, {QStringLiteral("%err"), QStringLiteral("Network")}, false, true},
    };
    for (const THeader& expected : headers) {
      ClickTab(expected.page);
      QHeaderView* header = expected.header;
      QVERIFY(header->isVisible());
      QCOMPARE(header->count(), expected.sections.size());
      for (int i = 0; i < header->count(); ++i) {
        QCOMPARE(header->model()->headerData(i, Qt::Horizontal).toString(), expected.sections[i]);
        const bool last = i == header->count() - 1;
        QCOMPARE(header->sectionSize(i), last && expected.lastStretches ? header->width() - 36 * i : 36);
        QCOMPARE(header->sectionPosition(i), 36 * i);
      }
      QCOMPARE(header->isEnabled(), expected.enabled);
    }
  }

  void draggingNearResHeaderBorderChangesOnlyTheHeader() {
    QHeaderView* header = form->NearResHeader;
    const QStringList before = Lines();
    const int y = header->height() / 2;
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(35, y));
    QTest::mouseMove(header->viewport(), QPoint(45, y));
    QTest::mouseMove(header->viewport(), QPoint(55, y));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(55, y));
    QVERIFY2(header->sectionSize(0) > 36, "the border follows the mouse");
    QCOMPARE(Lines(), before);
    QCOMPARE(form->PCMain->currentWidget(), form->TSNearest);
  }

  void columnsStandUnderHeaderSections_data() {
    QTest::addColumn<int>("page");
    QTest::newRow("Nearest") << int(Nearest);
    QTest::newRow("Series") << int(Series);
    QTest::newRow("Divider") << int(Divider);
    QTest::newRow("Network") << int(Network);
  }

  void columnsStandUnderHeaderSections() {
    QFETCH(int, page);
    ClickTab(TPage(page));
    QHeaderView* header = ShownHeaders().value(0);
    QVERIFY(header);
    const QStringList lines = Lines();
    QVERIFY(!lines.isEmpty());
    QVERIFY(form->ResultsLB->selectionModel()->selectedIndexes().isEmpty()); // dark text on light
    QCoreApplication::processEvents(); // the view lays out a new model's rows from the event loop
    const QImage image = form->ResPanel->grab().toImage();
    const qreal scale = image.devicePixelRatio();
    const QPoint listOrigin = form->ResultsLB->viewport()->mapTo(form->ResPanel, QPoint(0, 0));
    const int headerOrigin = header->viewport()->mapTo(form->ResPanel, QPoint(0, 0)).x();
    const auto ink = [&](int x, int y) { return qGray(image.pixel(int(x * scale), int(y * scale))) < 110; };
    for (int row = 0; row < lines.size() && row < 8; ++row) {
      const QRect rect = form->ResultsLB->visualRect(form->ResultsLB->model()->index(row, 0)).translated(listOrigin);
      const auto inkIn = [&](int from, int to) {
        for (int x = from; x <= to; ++x) {
          for (int y = rect.top(); y <= rect.bottom(); ++y) {
            if (ink(x, y)) return true;
          }
        }
        return false;
      };
      for (int column = 1; column < lines[row].count(QLatin1Char('\t')) + 1; ++column) {
        const int start = headerOrigin + header->sectionPosition(column);
        QVERIFY2(!inkIn(start - 1, start), qPrintable(QStringLiteral("gap before column %1 of %2").arg(column).arg(lines[row])));
        QVERIFY2(inkIn(start + 1, start + 9), qPrintable(QStringLiteral("column %1 of %2").arg(column).arg(lines[row])));
      }
    }
  }

  void listRowsAreThirteenPixelsHigh() {
    QCOMPARE(form->ResultsLB->visualRect(form->ResultsLB->model()->index(0, 0)).height(), 13);
    QCOMPARE(form->ResultsLB->selectionMode(), QAbstractItemView::SingleSelection);
  }

  void ctrlCInEditCopiesSelectedResultLine() {
    SelectRow(1);
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText(QStringLiteral("before"));
    form->NearValEdit->setFocus();
    QTest::keyClick(form->NearValEdit, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(form->NearValEdit->hasSelectedText());
    QTest::keyClick(form->NearValEdit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), Dec(QStringLiteral("21.95 \t1k5 ")));
    QCOMPARE(form->NearValEdit->text(), QStringLiteral("1k23"));
  }

  void ctrlCWithoutSelectedLineLeavesTheClipboard() {
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText(QStringLiteral("before"));
    form->NearValEdit->setFocus();
    QTest::keyClick(form->NearValEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form->NearValEdit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("before"));
    form->Copy1->trigger();
    QCOMPARE(clipboard->text(), QStringLiteral("before"));
  }

  void ctrlCInTheListCopiesTheLine() {
    ClickTab(Divider);
    SelectRow(3);
    QCOMPARE(QApplication::focusWidget(), form->ResultsLB);
    Key(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), Dec(QStringLiteral("0.00-\t3k3 \t3k3 \t1k65")));
  }

  // Resting the mouse on a line shows its worst case with the parts of the
  // selected series; a line without parts shows none.
  void tooltipShowsTheWorstCaseOfTheLine() {
    QTest::mouseClick(form->SBE24, Qt::LeftButton);
    QTest::mouseClick(form->SBE6, Qt::LeftButton);
    ClickTab(Series);
    Type(form->SerValEdit, QStringLiteral("1k23"), true);
    const qsizetype row = Lines().indexOf(Dec(QStringLiteral("0.00 \t1k2 \t30R ")));
    QVERIFY2(row >= 0, qPrintable(Lines().join(QLatin1Char('|'))));
    QListView* list = form->ResultsLB;
    const QPoint at = list->visualRect(list->model()->index(static_cast<int>(row), 0)).center();
    QTest::mouseMove(list->viewport(), at);
    QHelpEvent hover(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &hover);
    const QString expected = Dec(QStringLiteral("With 5 % parts: 1k17 \u2026 1k29 (5.00- \u2026 5.00)"));
    QTRY_COMPARE(QToolTip::text(), expected);
    QVERIFY(QToolTip::isVisible());
    QToolTip::hideText();

    Type(form->SerValEdit, QStringLiteral("abc"), true);
    QCOMPARE(Lines(), QStringList{QStringLiteral("Dummy")});
    QVERIFY(!list->model()->index(0, 0).data(Qt::ToolTipRole).isValid());
  }

  void rebuiltListShowsItsFirstLine_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("Enter in RatioEdit") << 0;
    QTest::newRow("Divider chosen again with Alt+D") << 1;
    QTest::newRow("Divider chosen again from the menu") << 2;
    QTest::newRow("a series toggled") << 3;
    QTest::newRow("Enter on the window itself") << 4;
  }

  void rebuiltListShowsItsFirstLine() {
    QFETCH(int, way);
    QListView* list = form->ResultsLB;
    const auto topRow = [list] {
      QCoreApplication::processEvents(); // the view lays out a new model's rows from the event loop
      return list->indexAt(QPoint(1, 1)).row();
    };
    ClickTab(Divider);
    QTest::mouseClick(form->SBE12, Qt::LeftButton);
    QCOMPARE(Lines().size(), 28);
    SelectRow(0);
    Key(Qt::Key_End);
    QVERIFY2(topRow() > 0, "the last line is scrolled into view");
    if (way == 0) {
      form->RatioEdit->setFocus();
      Key(Qt::Key_Return);
    } else if (way == 1) {
      Key(Qt::Key_D, Qt::AltModifier);
    } else if (way == 2) {
      RightClick(list->viewport(), list->viewport()->rect().center());
      QTRY_VERIFY(form->PopupMenu->isVisible());
      QTest::mouseClick(form->PopupMenu, Qt::LeftButton, {}, form->PopupMenu->actionGeometry(form->Divider1).center());
      QTRY_VERIFY(!form->PopupMenu->isVisible());
    } else if (way == 3) {
      QTest::mouseClick(form->SBE24, Qt::LeftButton);
    } else {
      form->setFocus();
      Key(Qt::Key_Return);
    }
    QVERIFY(Lines().size() > 13); // more lines than the list shows at once
    QCOMPARE(topRow(), 0);
  }

  // Tab brings the focus frame to the first line; a list box selects that line
  // on the first Down or Up instead of stepping past it.
  void firstStepIntoTheListSelectsTheFramedLine_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("row"); // the line selected and copied, -1 for none
    QTest::newRow("Down") << QStringLiteral("down") << 0;
    QTest::newRow("keypad Down") << QStringLiteral("keypad-down") << 0;
    QTest::newRow("Up") << QStringLiteral("up") << 0;
    QTest::newRow("Down twice") << QStringLiteral("down down") << 1;
    QTest::newRow("Down three times, Up") << QStringLiteral("down down down up") << 1;
    QTest::newRow("End") << QStringLiteral("end") << 14;
    QTest::newRow("no key: nothing to copy") << QString() << -1;
  }

  void firstStepIntoTheListSelectsTheFramedLine() {
    QFETCH(QString, keys);
    QFETCH(int, row);
    Key(Qt::Key_W, Qt::AltModifier);
    Type(form->NetValEdit, QStringLiteral("1k234"), true);
    QCOMPARE(Lines().size(), 15);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    QListView* list = form->ResultsLB;
    QCOMPARE(QApplication::focusWidget(), list);
    QCOMPARE(list->currentIndex().row(), 0); // the focus frame
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText(QStringLiteral("before"));
    for (const QString& step : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      if (step == QLatin1String("down")) Key(Qt::Key_Down);
      else if (step == QLatin1String("keypad-down")) Key(Qt::Key_Down, Qt::KeypadModifier);
      else if (step == QLatin1String("up")) Key(Qt::Key_Up);
      else if (step == QLatin1String("end")) Key(Qt::Key_End);
      else QFAIL(qPrintable(step));
    }
    Key(Qt::Key_C, Qt::ControlModifier);
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    if (row < 0) {
      QVERIFY(selected.isEmpty());
      QCOMPARE(clipboard->text(), QStringLiteral("before"));
      return;
    }
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().row(), row);
    QCOMPARE(list->currentIndex().row(), row);
    QCOMPARE(clipboard->text(), Lines().at(row));
  }

  void clickBelowTheLastLineKeepsTheSelection_data() {
    QTest::addColumn<int>("button");
    QTest::newRow("left click") << int(Qt::LeftButton);
    QTest::newRow("right click, then Copy from the menu") << int(Qt::RightButton);
  }

  void clickBelowTheLastLineKeepsTheSelection() {
    QFETCH(int, button);
    QListView* list = form->ResultsLB;
    QCOMPARE(Lines().size(), 2);
    SelectRow(1);
    const QPoint blank(list->viewport()->width() / 2, list->viewport()->height() - 4);
    QVERIFY(!list->indexAt(blank).isValid());
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText(QStringLiteral("before"));
    if (button == Qt::LeftButton) {
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, blank);
      QCOMPARE(QApplication::focusWidget(), list);
      Key(Qt::Key_C, Qt::ControlModifier);
    } else {
      RightClick(list->viewport(), blank);
      QTRY_VERIFY(form->PopupMenu->isVisible());
      QTest::mouseClick(form->PopupMenu, Qt::LeftButton, {}, form->PopupMenu->actionGeometry(form->Copy1).center());
      QTRY_VERIFY(!form->PopupMenu->isVisible());
    }
    QCOMPARE(list->selectionModel()->selectedIndexes().size(), 1);
    QCOMPARE(list->selectionModel()->selectedIndexes().first().row(), 1);
    QCOMPARE(clipboard->text(), Dec(StartLines[1]));
  }
};

int main(int argc, char* argv[]) { return RunWindowTest<TMainFormResultsTest>(argc, argv); }

#include "main_form_results_test.moc"
