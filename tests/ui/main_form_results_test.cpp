// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers

// The results: the headers over the list and the columns under them, the
// selected line as Ctrl+C and the menu copy it, its worst case as a tooltip,
// and the list's behaviour as a list box.

#include <QClipboard>
#include <QHelpEvent>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QToolButton>
#include <QToolTip>

#include "main_form_fixture.h"
#include "ui/results_view.h"

using namespace kelmora::testing;

// Drives the main form through synthetic mouse and key events and checks what the results panel
// then shows, copies and explains. Slots ending in _data fill a table of rows, and Qt Test runs
// the slot of the same name once per row, where QFETCH reads the columns by name. The usual path
// is to choose a page, type a value, read the rebuilt list through Lines(), then act on a selected
// line and inspect the clipboard, the tooltip or the scroll position. Some slots count on the
// form's opening state, such as two result lines and 1k23 in the Nearest edit. The clipboard and
// the tooltip are shared by the whole application, so slots preset or hide them where an old value
// could pass for a new one.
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
      bool wideErrors;    // the fine error column: its section as wide as its widest text needs
    };
    // Only the Nearest header is expected to be enabled, the one whose border the drag test below
    // moves; the others only label their columns.
    const THeader headers[] = {
        {Nearest, Header("NearResHeader"), {QStringLiteral("%err"), QStringLiteral("R")}, true, false, false},
        {Divider, Header("DivResHeader"),
         {QStringLiteral("%err"), QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("RO")}, false, false, false},
        {Series, Header("SPResHeader"), {QStringLiteral("%err"), QStringLiteral("R1"), QStringLiteral("R2")}, false, false,
         false},
        {Network, Header("NetResHeader"), {QStringLiteral("%err"), QStringLiteral("Network")}, false, true, true},
    };
    for (const THeader& expected : headers) {
      ClickTab(expected.page);
      QHeaderView* header = expected.header;
      QVERIFY(header->isVisible());
      QCOMPARE(header->count(), expected.sections.size());
      // The Network page's lines at 1k (E6) reach "0.000878-", wider than a tab stop.
      const int firstWidth = expected.wideErrors ? kelmora::TResultsColumns::Of(Lines(), form->ResultsLB->font()).Starts.value(1) : 36;
      // Makes sure the lines really need more than a tab stop. With a width of 36 the checks below
      // could not tell a fitted error column from a fixed one.
      if (expected.wideErrors) QVERIFY2(firstWidth > 36, qPrintable(Lines().join(QLatin1Char('|'))));
      for (int i = 0; i < header->count(); ++i) {
        QCOMPARE(header->model()->headerData(i, Qt::Horizontal).toString(), expected.sections[i]);
        const bool last = i == header->count() - 1;
        // Section 0 starts at the left edge, section 1 after the error column, and each later one
        // 36 pixels on. The Divider header's four sections therefore start at 0, 36, 72 and 108.
        const int position = i == 0 ? 0 : firstWidth + 36 * (i - 1);
        // The stretching last section is decided first and takes whatever the header has left
        // after its start; otherwise section 0 has the error width and the others one tab stop.
        QCOMPARE(header->sectionSize(i), last && expected.lastStretches ? header->width() - position : i == 0 ? firstWidth : 36);
        QCOMPARE(header->sectionPosition(i), position);
      }
      QCOMPARE(header->isEnabled(), expected.enabled);
    }
  }

  // The first section ends at 36, so a press at 35 takes hold of its border, and the release at 55
  // leaves it some 20 pixels wider. The lines must stay as they were, and the page must not
  // change.
  void draggingNearResHeaderBorderChangesOnlyTheHeader() {
    QHeaderView* header = Header("NearResHeader");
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

  // An empty setup keeps the page as it opens. Otherwise the first word is the value to type, and
  // the words E192 and scrolled switch on further steps in the test, which looks for them by text.
  void columnsStandUnderHeaderSections_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("setup");
    QTest::newRow("Nearest") << int(Nearest) << QString();
    QTest::newRow("Series") << int(Series) << QString();
    QTest::newRow("Divider") << int(Divider) << QString();
    QTest::newRow("Network") << int(Network) << QString();
    // Errors of 100 % and more, wider than a tab stop: "900.00 \t1R", "1400.00 \t1R5".
    QTest::newRow("Network, E6, four parts, 100m") << int(Network) << QStringLiteral("100m");
    // Scrolled to the end of the widest line, "((1k29+1k29)|1k29)+374R": the header scrolls along.
    QTest::newRow("Network, E192, four parts, 1k234, scrolled") << int(Network) << QStringLiteral("1k234 E192 scrolled");
  }

  // Compares header and list by their pixels: the panel is grabbed as one image, and for each tab
  // in a line the text after it must begin just right of the matching header section's start.
  void columnsStandUnderHeaderSections() {
    QFETCH(int, page);
    QFETCH(QString, setup);
    ClickTab(TPage(page));
    QListView* list = form->ResultsLB;
    if (!setup.isEmpty()) {
      if (setup.contains(QLatin1String("E192"))) {
        Key(Qt::Key_2, Qt::AltModifier);
        Key(Qt::Key_6, Qt::AltModifier);
      }
      // One step up in the spin box gives the four parts that the row names speak of. The count of
      // 20 lines then confirms that the new search has filled the list.
      form->TSNetwork->PartsSpin->setFocus();
      Key(Qt::Key_Up);
      Type(form->TSNetwork->NetValEdit, setup.section(QLatin1Char(' '), 0, 0), true);
      QCOMPARE(Lines().size(), 20);
      if (setup.endsWith(QLatin1String("scrolled"))) {
        QScrollBar* bar = list->horizontalScrollBar();
        QTRY_VERIFY(bar->isVisible() && bar->maximum() > 0); // laid out from the event loop
        // The limit of 100 clicks ends the loop if the arrow stops moving the bar; the comparison
        // after it then fails instead of the test hanging.
        for (int click = 0; click < 100 && bar->value() < bar->maximum(); ++click) {
          ClickScrollArrow(bar, QStyle::SC_ScrollBarAddLine);
        }
        QCOMPARE(bar->value(), bar->maximum());
      }
    }
    QHeaderView* header = ShownHeaders().value(0);
    QVERIFY(header);
    const QStringList lines = Lines();
    QVERIFY(!lines.isEmpty());
    QVERIFY(list->selectionModel()->selectedIndexes().isEmpty()); // dark text on light
    QCoreApplication::processEvents(); // the view lays out a new model's rows from the event loop
    // The header subtracts its offset from the section positions used below, so it has to equal
    // the list's scroll value for the two to line up when scrolled.
    QCOMPARE(header->offset(), list->horizontalScrollBar()->value());
    // Grabbing the parent panel puts header and list into one image, so positions in both can be
    // mapped to the same coordinates.
    const QImage image = form->ResPanel->grab().toImage();
    // Widget positions are logical pixels while the image holds device pixels: at a ratio of 2, x
    // = 36 is read at image column 72.
    const qreal scale = image.devicePixelRatio();
    const QPoint listOrigin = list->viewport()->mapTo(form->ResPanel, QPoint(0, 0));
    const int headerOrigin = header->viewport()->mapTo(form->ResPanel, QPoint(0, 0)).x();
    // Gray runs from 0 for black to 255 for white. Below 110 counts as text, so the faint edges of
    // smoothed letters don't.
    const auto ink = [&](int x, int y) { return qGray(image.pixel(int(x * scale), int(y * scale))) < 110; };
    // Eight rows of 13 pixels take 104, which keeps the scan to rows near the top of the list.
    for (int row = 0; row < lines.size() && row < 8; ++row) {
      const QRect rect = list->visualRect(list->model()->index(row, 0)).translated(listOrigin);
      const auto inkIn = [&](int from, int to) {
        for (int x = from; x <= to; ++x) {
          for (int y = rect.top(); y <= rect.bottom(); ++y) {
            if (ink(x, y)) return true;
          }
        }
        return false;
      };
      // Column 0 has no tab before it and is left out. A line with two tabs is checked at columns
      // 1 and 2, a line without tabs not at all.
      for (int column = 1; column < lines[row].count(QLatin1Char('\t')) + 1; ++column) {
        const int start = headerOrigin + header->sectionViewportPosition(column);
        // For a section starting at 36, pixels 35 and 36 must be blank and some pixel from 37 to
        // 45 must be dark. The first check catches text running over from the left, the second
        // text that starts too far right or is absent.
        QVERIFY2(!inkIn(start - 1, start), qPrintable(QStringLiteral("gap before column %1 of %2").arg(column).arg(lines[row])));
        QVERIFY2(inkIn(start + 1, start + 9), qPrintable(QStringLiteral("column %1 of %2").arg(column).arg(lines[row])));
      }
    }
  }

  void listRowsAreThirteenPixelsHigh() {
    QCOMPARE(form->ResultsLB->visualRect(form->ResultsLB->model()->index(0, 0)).height(), 13);
    QCOMPARE(form->ResultsLB->selectionMode(), QAbstractItemView::SingleSelection);
  }

  // All of the edit's text is selected first, so an ordinary copy would put 1k23 on the clipboard.
  // Finding the result line there shows that the form's Ctrl+C goes before the edit's own.
  void ctrlCInEditCopiesSelectedResultLine() {
    SelectRow(1);
    QClipboard* clipboard = QApplication::clipboard();
    // A known text beforehand shows that the copy really happened, as the clipboard may still hold
    // something from elsewhere.
    clipboard->setText(QStringLiteral("before"));
    form->TSNearest->NearValEdit->setFocus();
    QTest::keyClick(form->TSNearest->NearValEdit, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(form->TSNearest->NearValEdit->hasSelectedText());
    QTest::keyClick(form->TSNearest->NearValEdit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), Dec(QStringLiteral("21.95 \t1k5 ")));
    QCOMPARE(form->TSNearest->NearValEdit->text(), QStringLiteral("1k23"));
  }

  // The edit again has selected text, yet with no result line selected neither the key nor the
  // menu action may touch the clipboard.
  void ctrlCWithoutSelectedLineLeavesTheClipboard() {
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText(QStringLiteral("before"));
    form->TSNearest->NearValEdit->setFocus();
    QTest::keyClick(form->TSNearest->NearValEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form->TSNearest->NearValEdit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("before"));
    // Triggering a disabled action does nothing, so this holds whether the form disables Copy or
    // lets it run without effect.
    form->Copy1->trigger();
    QCOMPARE(clipboard->text(), QStringLiteral("before"));
  }

  void ctrlCInTheListCopiesTheLine() {
    ClickTab(Divider);
    SelectRow(3);
    QCOMPARE(QApplication::focusWidget(), form->ResultsLB);
    Key(Qt::Key_C, Qt::ControlModifier);
    // The copied line keeps its tabs, one between each two of the header's four columns: the
    // error, the two 3k3 resistors and 1k65, which is both of them in parallel.
    QCOMPARE(QApplication::clipboard()->text(), Dec(QStringLiteral("0.00-\t3k3 \t3k3 \t1k65")));
  }

  // Resting the mouse on a line shows its worst case with the parts of the
  // selected series; a line without parts shows none.
  void tooltipShowsTheWorstCaseOfTheLine() {
    QTest::mouseClick(form->SBE24, Qt::LeftButton);
    QTest::mouseClick(form->SBE6, Qt::LeftButton);
    ClickTab(Series);
    Type(form->TSSeries->SerValEdit, QStringLiteral("1k23"), true);
    // 1k2 and 30R in series make exactly 1k23, hence the error of 0.00. The row is looked up by
    // its text, so its place in the list doesn't matter.
    const qsizetype row = Lines().indexOf(Dec(QStringLiteral("0.00 \t1k2 \t30R ")));
    QVERIFY2(row >= 0, qPrintable(Lines().join(QLatin1Char('|'))));
    QListView* list = form->ResultsLB;
    const QPoint at = list->visualRect(list->model()->index(static_cast<int>(row), 0)).center();
    QTest::mouseMove(list->viewport(), at);
    // Sending the help event directly spares the wait for the hover delay. It carries the point
    // twice, in viewport and in screen coordinates.
    QHelpEvent hover(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &hover);
    // 1230 less 5 % is 1168.5, shown as 1k17, and plus 5 % is 1291.5, shown as 1k29. The minus
    // sign stands after the number, as in the error column.
    const QString expected = Dec(QStringLiteral("With 5 % parts: 1k17 \u2026 1k29 (5.00- \u2026 5.00)"));
    QTRY_COMPARE(QToolTip::text(), expected);
    QVERIFY(QToolTip::isVisible());
    QToolTip::hideText();

    // Text that gives no value leaves the single line Dummy. Its tooltip data must be an invalid
    // variant, not merely an empty result on screen.
    Type(form->TSSeries->SerValEdit, QStringLiteral("abc"), true);
    QCOMPARE(Lines(), QStringList{QStringLiteral("Dummy")});
    QVERIFY(!list->model()->index(0, 0).data(Qt::ToolTipRole).isValid());
  }

  // For the keyboard, Ctrl+W or the menu's "Worst case" shows the selected
  // line's tooltip under the line, wherever the focus is; without a selected
  // line, or for a line without parts, nothing.
  void ctrlWShowsTheSelectedLinesTooltip_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("line"); // selected with Down; empty: none
    QTest::addColumn<QString>("from"); // "list", "edit" or "menu"
    QTest::addColumn<QString>("tip");
    const QString series = QStringLiteral("0.00 \t1k2 \t30R ");
    const QString seriesTip = QStringLiteral("With 5 % parts: 1k17 \u2026 1k29 (5.00- \u2026 5.00)");
    QTest::newRow("Series, in the list") << int(Series) << QStringLiteral("1k23") << series << QStringLiteral("list")
                                         << seriesTip;
    QTest::newRow("Series, in the edit") << int(Series) << QStringLiteral("1k23") << series << QStringLiteral("edit")
                                         << seriesTip;
    QTest::newRow("Series, from the menu") << int(Series) << QStringLiteral("1k23") << series << QStringLiteral("menu")
                                           << seriesTip;
    // 3k9 parallel to 1k8 is about 1231.58, which is 0.128 % above 1k23. Its limits, 1170 and
    // 1293.16, therefore lie 4.88 % below and 5.13 % above the value asked for, not an even 5 %.
    QTest::newRow("Network: the network above its worst case")
        << int(Network) << QStringLiteral("1k23") << QStringLiteral("0.128 \t3k9|1k8") << QStringLiteral("list")
        << QStringLiteral("3k9|1k8\nWith 5 % parts: 1k17 \u2026 1k29 (4.88- \u2026 5.13)");
    QTest::newRow("no line selected") << int(Series) << QStringLiteral("1k23") << QString() << QStringLiteral("list")
                                      << QString();
    QTest::newRow("Dummy") << int(Series) << QStringLiteral("abc") << QStringLiteral("Dummy") << QStringLiteral("list")
                           << QString();
  }

  // Selects the line by keyboard, asks for its tooltip from the list, the edit or the menu, then
  // checks both the text and where the tip stands on the screen.
  void ctrlWShowsTheSelectedLinesTooltip() {
    QFETCH(int, page);
    QFETCH(QString, value);
    QFETCH(QString, line);
    QFETCH(QString, from);
    QFETCH(QString, tip);
    QTest::mouseClick(form->SBE24, Qt::LeftButton);
    QTest::mouseClick(form->SBE6, Qt::LeftButton);
    ClickTab(TPage(page));
    if (page == Network) {
      form->TSNetwork->PartsSpin->setFocus();
      Key(Qt::Key_Down);
    }
    QLineEdit* edit = ValueEdit(TPage(page));
    Type(edit, value, true);
    QListView* list = form->ResultsLB;
    list->setFocus();
    if (!line.isEmpty()) {
      const qsizetype row = Lines().indexOf(Dec(line));
      QVERIFY2(row >= 0, qPrintable(Lines().join(QLatin1Char('|'))));
      for (qsizetype step = 0; step <= row; ++step) Key(Qt::Key_Down);
      QCOMPARE(list->selectionModel()->selectedIndexes().value(0).row(), int(row));
    }
    QToolTip::hideText();
    // Hiding may take effect only after a delay. Waiting for it makes sure that a tip seen later
    // comes from this request.
    QTRY_VERIFY(!QToolTip::isVisible());
    if (from == QLatin1String("menu")) {
      RightClick(form.get(), QPoint(60, 100));
      QTRY_VERIFY(form->PopupMenu->isVisible());
      // The action's rectangle is in the menu's own coordinates, so the click lands on the entry
      // as a user's would, and the menu has to close before the tip is checked.
      QTest::mouseClick(form->PopupMenu, Qt::LeftButton, {}, form->PopupMenu->actionGeometry(form->WorstCase1).center());
      QTRY_VERIFY(!form->PopupMenu->isVisible());
    } else {
      if (from == QLatin1String("edit")) edit->setFocus();
      Key(Qt::Key_W, Qt::ControlModifier);
    }
    if (tip.isEmpty()) {
      // Polling for a hidden tip would succeed at once, before a wrong one had time to appear;
      // hence a fixed wait first and a single check after it.
      QTest::qWait(50);
      QVERIFY(!QToolTip::isVisible());
      return;
    }
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), Dec(tip));
    if (from == QLatin1String("edit")) QCOMPARE(edit->text(), value); // the key reached no edit
    // Just under the selected line, from the list's left at the most (a screen's edge may move it further left).
    QWidget* label = nullptr;
    // QToolTip offers its text but not its widget, so the label is found among the top-level
    // windows by the name of Qt's internal class.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->inherits("QTipLabel") && widget->isVisible()) label = widget;
    }
    QVERIFY(label);
    const QRect lineRect = list->visualRect(list->selectionModel()->selectedIndexes().value(0));
    const QPoint lineBottom = list->viewport()->mapToGlobal(lineRect.bottomLeft());
    // The tip's top may lie from one pixel above the line's bottom to 32 below it: with the bottom
    // at 400, from 399 to 432.
    QVERIFY2(label->y() >= lineBottom.y() - 1 && label->y() <= lineBottom.y() + 32, qPrintable(QString::number(label->y())));
    const QPoint listLeft = list->viewport()->mapToGlobal(QPoint(0, 0));
    QVERIFY2(label->x() <= listLeft.x() + 2 * kelmora::ResultsTextInset + 2, qPrintable(QString::number(label->x())));
    QToolTip::hideText();
  }

  // The numbers pick the branches in the test below. Its last branch takes whatever is not 0 to 3,
  // so a new way needs a branch of its own.
  void rebuiltListShowsItsFirstLine_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("Enter in RatioEdit") << 0;
    QTest::newRow("Divider chosen again with Alt+D") << 1;
    QTest::newRow("Divider chosen again from the menu") << 2;
    QTest::newRow("a series toggled") << 3;
    QTest::newRow("Enter on the window itself") << 4;
  }

  // Scrolls a long list to its end, has it rebuilt in one of five ways and expects row 0 back at
  // the top.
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
    // Without this the final check would prove nothing, since a list that had never scrolled shows
    // row 0 at the top anyway.
    QVERIFY2(topRow() > 0, "the last line is scrolled into view");
    if (way == 0) {
      form->TSDivider->RatioEdit->setFocus();
      Key(Qt::Key_Return);
    } else if (way == 1) {
      Key(Qt::Key_D, Qt::AltModifier);
    } else if (way == 2) {
      RightClick(list->viewport(), list->viewport()->rect().center());
      QTRY_VERIFY(form->PopupMenu->isVisible());
      QTest::mouseClick(form->PopupMenu, Qt::LeftButton, {},
                        form->PopupMenu->actionGeometry(form->TSDivider->MenuItem).center());
      QTRY_VERIFY(!form->PopupMenu->isVisible());
    } else if (way == 3) {
      QTest::mouseClick(form->SBE24, Qt::LeftButton);
    } else {
      // With the focus on the form itself no edit receives Enter, so the window has to handle the
      // key.
      form->setFocus();
      Key(Qt::Key_Return);
    }
    // A list short enough to fit would have row 0 at the top however the rebuild treats scrolling.
    QVERIFY(Lines().size() > 13); // more lines than the list shows at once
    QCOMPARE(topRow(), 0);
  }

  // Tab brings the focus frame to the first line; a list box selects that line
  // on the first Down or Up instead of stepping past it.
  void firstStepIntoTheListSelectsTheFramedLine_data() {
    // The keys are words parted by spaces and pressed in order. "down down down up" goes through
    // rows 0, 1 and 2 and back to 1; End reaches 14, the last of 15 lines.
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
    Type(form->TSNetwork->NetValEdit, QStringLiteral("1k234"), true);
    QCOMPARE(Lines().size(), 15);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    QListView* list = form->ResultsLB;
    QCOMPARE(QApplication::focusWidget(), list);
    // Qt keeps the current item and the selection apart: here row 0 carries the frame while
    // nothing is selected yet, and Ctrl+C goes by the selection.
    QCOMPARE(list->currentIndex().row(), 0); // the focus frame
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText(QStringLiteral("before"));
    // Skipping empty parts turns an empty string into no steps at all, which the row without keys
    // needs; otherwise it would end in QFAIL.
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
    // Frame and selection must have moved together, or the next arrow key would start from another
    // line than the one copied.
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
    // Two lines of 13 pixels fill only the top of the list, so a point four pixels above the lower
    // edge is meant to hit no line; the next check confirms it.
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
    // Checked after the copy, so neither the click on the blank area nor the way through the menu
    // may have dropped or moved the selection.
    QCOMPARE(list->selectionModel()->selectedIndexes().size(), 1);
    QCOMPARE(list->selectionModel()->selectedIndexes().first().row(), 1);
    QCOMPARE(clipboard->text(), Dec(StartLines[1]));
  }
};

int main(int argc, char* argv[]) { return RunWindowTest<TMainFormResultsTest>(argc, argv); }

#include "main_form_results_test.moc"
