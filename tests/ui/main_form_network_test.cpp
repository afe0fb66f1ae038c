// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers

// The Network page: its lines for the desired value, the series and the
// number of parts, whichever way each is set, and the search it keeps while
// the parts stay.

#include <QClipboard>
#include <QHelpEvent>
#include <QImage>
#include <QScrollBar>
#include <QToolButton>
#include <QToolTip>

#include "ui/network_page.h"
#include "main_form_fixture.h"

using namespace kelmora::testing;

// The expected lines come mostly from NetworkLines, called with the same series, value and parts
// as the page should be using, so the tests check what the page passes on and shows. ResetsOf
// counts how often the list is rebuilt, which tells a recalculation from a mere change of focus.
class TMainFormNetworkTest : public TMainFormFixture {
  Q_OBJECT

private slots:
  void altWFromAnotherPageShowsTheNetworkPage_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("focus");
    // The page is kept as an int so that the column needs no meta-type of its own; the test casts
    // it back to TPage.
    QTest::newRow("Series, in its edit") << int(Series) << QStringLiteral("SerValEdit");
    QTest::newRow("Divider, in RoMinEdit") << int(Divider) << QStringLiteral("RoMinEdit");
    QTest::newRow("Nearest, in the list") << int(Nearest) << QStringLiteral("ResultsLB");
    QTest::newRow("About, on the window") << int(About) << QStringLiteral("MainForm");
  }

  void altWFromAnotherPageShowsTheNetworkPage() {
    QFETCH(int, page);
    QFETCH(QString, focus);
    // Nearest is the page that is open at the start, so there is no tab to click.
    if (page != Nearest) ClickTab(TPage(page));
    // findChild looks only below the form, so the form's own name has to be handled apart.
    QWidget* focused = focus == form->objectName() ? form.get() : form->findChild<QWidget*>(focus);
    QVERIFY(focused);
    focused->setFocus();
    // Null for the list and the window; the comparison of the text is then skipped.
    auto* edit = qobject_cast<QLineEdit*>(focused);
    const QString text = edit ? edit->text() : QString();
    QTest::keyClick(focused, Qt::Key_W, Qt::AltModifier);
    QCOMPARE(form->PCMain->currentWidget(), form->TSNetwork);
    QCOMPARE(ShownHeaders(), QList<QHeaderView*>{Header("NetResHeader")});
    QVERIFY(form->ResPanel->isVisible() && form->ERBtnPanel->isVisible());
    if (edit) QCOMPARE(edit->text(), text); // the key did not reach the edit
    QCOMPARE(form->TSNetwork->NetValEdit->text(), QStringLiteral("1k23"));
    QCOMPARE(Lines(), Dec(NetworkLines(kelmora::Series::E6, QStringLiteral("1k23"), kelmora::DefaultMaxParts)));
  }

  // The masks add up one bit per series: E6 is 1, E12 2, E24 4 and E192 16. The window starts with
  // E6 down, so a row lists the toggles to click from there: SBE24 then SBE6 goes 1, 5, 4, which
  // leaves E24 alone without passing through an empty selection.
  void enterOnTheNetworkPage_data() {
    QTest::addColumn<QStringList>("toggles");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("parts"); // set with the Down and Up keys
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("lines"); // empty: those of the calculation itself
    const QStringList e24{QStringLiteral("SBE24"), QStringLiteral("SBE6")};
    QTest::newRow("1k234, E24, one part") << e24 << 4 << QStringLiteral("1k234") << 1 << int(Qt::Key_Return)
                                          << Network1k234E24OnePart;
    QTest::newRow("1k234, E24, two parts") << e24 << 4 << QStringLiteral("1k234") << 2 << int(Qt::Key_Return)
                                           << Network1k234E24TwoParts;
    QTest::newRow("1k234, E24, three parts") << e24 << 4 << QStringLiteral("1k234") << 3 << int(Qt::Key_Return)
                                             << QStringList{};
    QTest::newRow("4k7, E6, keypad Enter") << QStringList{} << 1 << QStringLiteral("4k7") << 3 << int(Qt::Key_Enter)
                                           << QStringList{};
    QTest::newRow("33R, E6 and E12, two parts") << QStringList{QStringLiteral("SBE12")} << 3 << QStringLiteral("33R") << 2
                                                << int(Qt::Key_Return) << QStringList{};
    QTest::newRow("100k, E192, four parts") << QStringList{QStringLiteral("SBE192"), QStringLiteral("SBE6")} << 16
                                            << QStringLiteral("100k") << 4 << int(Qt::Key_Return) << QStringList{};
    // A text without a number counts as zero, for which the page shows one fixed line.
    QTest::newRow("zero") << QStringList{} << 1 << QStringLiteral("abc") << 3 << int(Qt::Key_Return)
                          << QStringList{QStringLiteral("Dummy")};
  }

  void enterOnTheNetworkPage() {
    QFETCH(QStringList, toggles);
    QFETCH(int, mask);
    QFETCH(QString, value);
    QFETCH(int, parts);
    QFETCH(int, key);
    QFETCH(QStringList, lines);
    Key(Qt::Key_W, Qt::AltModifier);
    for (const QString& name : toggles) QTest::mouseClick(form->findChild<QToolButton*>(name), Qt::LeftButton);
    QCOMPARE(int(form->SeriesMask), mask);
    form->TSNetwork->PartsSpin->setFocus();
    // The range is 1 to 4, so three steps are enough from anywhere; the bound ends the loop if a
    // key has no effect, and the comparison after it then fails.
    for (int step = 0; step < 4 && form->TSNetwork->PartsSpin->value() != parts; ++step) {
      Key(form->TSNetwork->PartsSpin->value() > parts ? Qt::Key_Down : Qt::Key_Up);
    }
    QCOMPARE(form->TSNetwork->PartsSpin->value(), parts);
    Type(form->TSNetwork->NetValEdit, value, false);
    // Counts the Enter presses that arrive in the edit. Calculating on Enter must not swallow the
    // key, nor deliver it twice.
    QSignalSpy reachedEdit(form->TSNetwork->NetValEdit, &QLineEdit::returnPressed);
    // The keypad's Enter is sent with its modifier, as a real keyboard does, so code that looks at
    // the modifiers is tested too.
    QTest::keyClick(form->TSNetwork->NetValEdit, Qt::Key(key),
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    const QStringList expected = lines.isEmpty() ? NetworkLines(kelmora::SeriesMask(mask), value, parts) : lines;
    QCOMPARE(Lines(), Dec(expected));
    // The page lists five lines for each number of parts up to the limit: 5 for one part, 15 for
    // three, 20 for four. Zero gives a single line and is left out.
    if (value != QLatin1String("abc")) QCOMPARE(Lines().size(), 5 * parts);
    QCOMPARE(QString::fromStdString(form->LastValueText), value);
    QCOMPARE(reachedEdit.count(), 1);
    QVERIFY(reports.isEmpty());
  }

  // Each row starts at 3 parts, and "runs" counts the calculations. A step that cannot move the
  // value costs none: three Downs go 3, 2, 1, 1 and make two runs.
  void partsSpinBoxSetsTheNumberOfLines_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("parts");
    QTest::addColumn<int>("runs");
    QTest::newRow("Down key") << QStringLiteral("down") << 2 << 1;
    QTest::newRow("Down key twice") << QStringLiteral("down down") << 1 << 2;
    QTest::newRow("Down key at 1") << QStringLiteral("down down down") << 1 << 2;
    QTest::newRow("Up key") << QStringLiteral("up") << 4 << 1;
    QTest::newRow("Up key at 4") << QStringLiteral("up up") << 4 << 1;
    // A page step is ten single steps, so it goes from 3 straight to the minimum and calculates
    // once, not once for each value between.
    QTest::newRow("Page Down") << QStringLiteral("pagedown") << 1 << 1;
    QTest::newRow("down arrow clicked") << QStringLiteral("click-down") << 2 << 1;
    QTest::newRow("down arrow clicked twice") << QStringLiteral("click-down click-down") << 1 << 2;
    QTest::newRow("up arrow clicked") << QStringLiteral("click-up") << 4 << 1;
    QTest::newRow("up arrow clicked at 4") << QStringLiteral("click-up click-up") << 4 << 1;
    QTest::newRow("1 typed, Enter") << QStringLiteral("type-1 enter") << 1 << 1;
    QTest::newRow("2 typed, keypad Enter") << QStringLiteral("type-2 keypad-enter") << 2 << 1;
    // Enter calculates even when the number typed is the one already set.
    QTest::newRow("3 typed, Enter") << QStringLiteral("type-3 enter") << 3 << 1;
    // Digits alone change neither the value nor the lines; they wait for Enter.
    QTest::newRow("1 typed without Enter") << QStringLiteral("type-1") << 3 << 0;
    // 5 is above the maximum, so the box goes back to 3, but Enter still calculates once.
    QTest::newRow("5 typed, Enter") << QStringLiteral("type-5 enter") << 3 << 1;
  }

  void partsSpinBoxSetsTheNumberOfLines() {
    QFETCH(QString, action);
    QFETCH(int, parts);
    QFETCH(int, runs);
    Key(Qt::Key_W, Qt::AltModifier);
    QTest::mouseClick(form->SBE24, Qt::LeftButton);
    QTest::mouseClick(form->SBE6, Qt::LeftButton);
    Type(form->TSNetwork->NetValEdit, QStringLiteral("1k234"), false);
    // Measures how many list resets one calculation causes, so that the comparison below holds
    // whether that is one or several. It must be more than zero, or any number of runs would pass.
    const int oneRun = ResetsOf([this] { Key(Qt::Key_Return); });
    QVERIFY(oneRun > 0);
    QCOMPARE(Lines().size(), 15);
    QSpinBox* spin = form->TSNetwork->PartsSpin;
    spin->setFocus();
    const int resets = ResetsOf([&] { SpinSteps(spin, action); });
    QCOMPARE(resets, runs * oneRun);
    QCOMPARE(spin->value(), parts);
    const QStringList shown = Lines();
    QCOMPARE(shown.size(), 5 * parts);
    QCOMPARE(shown, Dec(NetworkLines(kelmora::Series::E24, QStringLiteral("1k234"), parts)));
    QCOMPARE(form->TSNetwork->NetValEdit->text(), QStringLiteral("1k234"));
    QVERIFY(reports.isEmpty());
  }

  // Alt+R, the label's access key, takes the focus to the spin box from
  // anywhere on the page; the key reaches no edit and changes nothing else.
  void altRFocusesThePartsSpinBox_data() {
    // Each start is a different kind of receiver: an edit that could take the letter as input, a
    // list that could search by it, and the bare window.
    QTest::addColumn<QString>("from");
    QTest::newRow("the value edit") << QStringLiteral("NetValEdit");
    QTest::newRow("the list") << QStringLiteral("ResultsLB");
    QTest::newRow("the window") << QStringLiteral("MainForm");
  }

  void altRFocusesThePartsSpinBox() {
    QFETCH(QString, from);
    Key(Qt::Key_W, Qt::AltModifier);
    QWidget* start = from == form->objectName() ? form.get() : form->findChild<QWidget*>(from);
    QVERIFY(start);
    start->setFocus();
    const QStringList before = Lines();
    // Moving the focus must not calculate, so not a single reset is allowed.
    QCOMPARE(ResetsOf([&] { QTest::keyClick(start, Qt::Key_R, Qt::AltModifier); }), 0);
    QCOMPARE(QApplication::focusWidget(), form->TSNetwork->PartsSpin);
    QCOMPARE(form->PCMain->currentWidget(), form->TSNetwork);
    QCOMPARE(form->TSNetwork->NetValEdit->text(), QStringLiteral("1k23"));
    QCOMPARE(Lines(), before);
    // Shows that the focus is of use: one Up takes the parts from 3 to 4 and recalculates at once.
    Key(Qt::Key_Up);
    QCOMPARE(form->TSNetwork->PartsSpin->value(), 4);
    QCOMPARE(Lines(), Dec(NetworkLines(kelmora::Series::E6, QStringLiteral("1k23"), 4)));
    QVERIFY(reports.isEmpty());
  }

  // A network wider than the list brings a horizontal scroll bar, and only
  // then; the keyboard's Left and Right and the bar's arrows move it, the
  // header along, until the whole network stands in view.
  void aWideNetworkCanBeScrolledIntoView() {
    Key(Qt::Key_W, Qt::AltModifier);
    QListView* list = form->ResultsLB;
    QScrollBar* bar = list->horizontalScrollBar();
    // E6, two parts, 1k23: every line fits (of three, "0.000878-\t(6k8+33R)|1k5" does not)
    form->TSNetwork->PartsSpin->setFocus();
    Key(Qt::Key_Down);
    QTRY_COMPARE(Lines().size(), 10);
    // The bar's visibility is settled from the event loop. Without this, the check for no bar
    // could pass only because the layout had not run yet.
    QCoreApplication::processEvents();
    QVERIFY(!bar->isVisible());
    // Alt+2 is the access key of "E19&2" and Alt+6 that of "E&6". E192 goes down before E6 comes
    // up, so a series is selected throughout.
    Key(Qt::Key_2, Qt::AltModifier);
    Key(Qt::Key_6, Qt::AltModifier);
    form->TSNetwork->PartsSpin->setFocus();
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    Type(form->TSNetwork->NetValEdit, QStringLiteral("1k234"), true);
    QTRY_VERIFY(bar->isVisible() && bar->maximum() > 0); // laid out from the event loop
    QCOMPARE(bar->value(), 0);
    // The network is exact: 1k29 + 1k29 = 2k58, in parallel with 1k29 gives 860, and 374 more
    // makes 1234. It uses four parts, hence the two Up keys from 2.
    const int row = int(Lines().indexOf(Dec(QStringLiteral("0.00 \t((1k29+1k29)|1k29)+374R"))));
    QVERIFY2(row >= 0, qPrintable(Lines().join(QLatin1Char('|'))));
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), list);
    const QModelIndex index = list->model()->index(row, 0);
    // Brings the whole row into view by the vertical bar alone, so the list stays at its left end
    // for the check of the cut-off text. The limit of 40 clicks stops the loop if the arrow does
    // nothing.
    for (int click = 0; click < 40 && list->visualRect(index).bottom() >= list->viewport()->height(); ++click) {
      ClickScrollArrow(list->verticalScrollBar(), QStyle::SC_ScrollBarAddLine);
    }
    // The rightmost dark pixel of the row, -1 for none.
    const auto rightmostInk = [&] {
      // Grabs the viewport anew at each call, so the same lambda serves before and after
      // scrolling. Positions are logical and are scaled to the image's device pixels.
      const QImage image = list->viewport()->grab().toImage();
      const qreal scale = image.devicePixelRatio();
      const QRect rect = list->visualRect(index);
      for (int x = list->viewport()->width() - 1; x >= 0; --x) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
          // Below 110 of 255 counts as ink. This takes dark text on a light list for granted, and
          // the scan from the right can stop at the first hit.
          if (qGray(image.pixel(int(x * scale), int(y * scale))) < 110) return x;
        }
      }
      return -1;
    };
    const int width = list->viewport()->width();
    QVERIFY2(rightmostInk() >= width - 3, qPrintable(QString::number(rightmostInk()))); // cut off at the edge

    // At most 100 presses; if Right does not move the bar, the next comparison fails instead of
    // the loop running on.
    for (int step = 0; step < 100 && bar->value() < bar->maximum(); ++step) Key(Qt::Key_Right);
    QCOMPARE(bar->value(), bar->maximum());
    QHeaderView* header = Header("NetResHeader");
    // The header is a separate widget above the list, so its offset has to follow the bar or its
    // captions would no longer stand over their columns.
    QCOMPARE(header->offset(), bar->value());
    // "Network" still reaches the right edge of the results.
    QVERIFY(header->sectionViewportPosition(1) + header->sectionSize(1) >= form->ResPanel->width() - 1);
    QVERIFY(list->selectionModel()->selectedIndexes().isEmpty()); // scrolled, nothing selected
    // At the far right the text must end inside the view: beyond the middle, so that the row is
    // not scrolled away, and short of the last two columns, so that nothing is cut off.
    const int end = rightmostInk();
    QVERIFY2(end > width / 2 && end < width - 2, qPrintable(QString::number(end))); // the whole network, a margin after it
    Key(Qt::Key_Left);
    QVERIFY(bar->value() < bar->maximum());
    QCOMPARE(Header("NetResHeader")->offset(), bar->value());
    // One click on the arrow must make up for one Left key.
    ClickScrollArrow(bar, QStyle::SC_ScrollBarAddLine);
    QCOMPARE(bar->value(), bar->maximum());
    QCOMPARE(Header("NetResHeader")->offset(), bar->value());

    // A rebuilt list starts at the left; a page whose lines fit has no bar.
    form->TSNetwork->NetValEdit->setFocus();
    // Enter with the same value still rebuilds the list, and the list and its header must both
    // return to 0.
    Key(Qt::Key_Return);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(Header("NetResHeader")->offset(), 0);
    ClickTab(Nearest);
    QTRY_VERIFY(!bar->isVisible());
    QVERIFY(reports.isEmpty());
  }

  // Resting the mouse on a network line shows the network whole above its worst case.
  void tooltipShowsTheWholeNetworkAboveItsWorstCase() {
    Key(Qt::Key_W, Qt::AltModifier);
    Key(Qt::Key_2, Qt::AltModifier);
    Key(Qt::Key_6, Qt::AltModifier);
    form->TSNetwork->PartsSpin->setFocus();
    Key(Qt::Key_Up);
    Type(form->TSNetwork->NetValEdit, QStringLiteral("1k234"), true);
    const int row = int(Lines().indexOf(Dec(QStringLiteral("0.00 \t((1k29+1k29)|1k29)+374R"))));
    QVERIFY(row >= 0);
    QListView* list = form->ResultsLB;
    list->scrollTo(list->model()->index(row, 0));
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    QTest::mouseMove(list->viewport(), at);
    // Sent by hand, which spares the test the delay before a real tooltip. The event needs the
    // position both in the viewport and on the screen.
    QHelpEvent hover(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &hover);
    // If all parts are off by 0.5 % the same way, so is the network: 1234 × 0.995 = 1227.8 shows
    // as 1k23 and 1234 × 1.005 = 1240.2 as 1k24.
    QTRY_COMPARE(QToolTip::text(),
                 Dec(QStringLiteral("((1k29+1k29)|1k29)+374R\nWith 0.5 % parts: 1k23 \u2026 1k24 (0.500- \u2026 0.500)")));
    // A tooltip left open would still be there for the next test.
    QToolTip::hideText();
  }

  // Selecting all first makes the typed 1 replace the 3 instead of joining it. The 15 lines show
  // that the digit is still pending; the toggle then has to take it in before it calculates,
  // giving one part for E6 and E24.
  void digitsTypedInThePartsSpinBoxCountOnAToggle() {
    Key(Qt::Key_W, Qt::AltModifier);
    form->TSNetwork->PartsSpin->setFocus();
    Key(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(form->TSNetwork->PartsSpin, QStringLiteral("1"));
    QCOMPARE(Lines().size(), 15);
    Key(Qt::Key_4, Qt::AltModifier);
    QCOMPARE(form->TSNetwork->PartsSpin->value(), 1);
    QCOMPARE(Lines(), Dec(NetworkLines(kelmora::Series::E6 | kelmora::Series::E24, QStringLiteral("1k23"), 1)));
    // Taken in already: leaving the spin box changes nothing more.
    QCOMPARE(ResetsOf([this] { form->TSNetwork->NetValEdit->setFocus(); }), 0);
  }

  void seriesTogglesRecalculateTheNetworkPage() {
    Key(Qt::Key_W, Qt::AltModifier);
    struct TStep {
      const char* button;
      kelmora::SeriesMask mask;
    };
    // E6 added to E12 and taken away again keeps the parts, E24 changes them.
    const TStep steps[] = {{"SBE12", 3}, {"SBE6", 2}, {"SBE6", 3}, {"SBE24", 7}, {"SBE12", 5},
                           {"SBE6", 4},  {"SBE24", 0}, {"SBE96", 8}, {"SBE12", 10}};
    // Each step goes on from the last, so the order matters: the mask runs 1, 3, 2, 3, 7, 5, 4, 0,
    // 8, 10. The step to 0 takes away the last series and must leave the list empty; the one after
    // it starts from nothing.
    for (const TStep& step : steps) {
      QTest::mouseClick(form->findChild<QToolButton*>(QString::fromLatin1(step.button)), Qt::LeftButton);
      const QString where = QString::fromLatin1(step.button) + QStringLiteral(" to ") + QString::number(step.mask);
      // A loop has no row tags, so the message names the button and the mask expected.
      QVERIFY2(form->SeriesMask == step.mask, qPrintable(where));
      const QStringList expected =
          step.mask == 0 ? QStringList{} : NetworkLines(step.mask, QStringLiteral("1k23"), kelmora::DefaultMaxParts);
      QVERIFY2(Lines() == Dec(expected), qPrintable(where));
    }
    QVERIFY(reports.isEmpty());
  }

  void networkPageWithNoSeriesCalculatesNothing() {
    Key(Qt::Key_6, Qt::AltModifier);
    QCOMPARE(form->SeriesMask, kelmora::SeriesMask(0));
    // One reset is the clearing alone; a calculation would add to it.
    QCOMPARE(ResetsOf([this] { Key(Qt::Key_W, Qt::AltModifier); }), 1); // cleared, nothing calculated
    QVERIFY(Lines().isEmpty());
    QCOMPARE(ShownHeaders(), QList<QHeaderView*>{Header("NetResHeader")});
    Type(form->TSNetwork->NetValEdit, QStringLiteral("4k7"), true);
    QVERIFY(Lines().isEmpty());
    form->TSNetwork->PartsSpin->setFocus();
    Key(Qt::Key_Down);
    QVERIFY(Lines().isEmpty());
    // Nothing was calculated, so the last value is still the one from the start although the edit
    // now holds 4k7.
    QCOMPARE(QString::fromStdString(form->LastValueText), QStringLiteral("1k23"));
    // Selecting a series again uses what was entered in the meantime: 4k7 from the edit and 2 from
    // the spin box.
    Key(Qt::Key_6, Qt::AltModifier);
    QCOMPARE(Lines(), Dec(NetworkLines(kelmora::Series::E6, QStringLiteral("4k7"), 2)));
  }

  void ctrlCCopiesANetworkLine() {
    Key(Qt::Key_W, Qt::AltModifier);
    Key(Qt::Key_4, Qt::AltModifier);
    Key(Qt::Key_6, Qt::AltModifier);
    form->TSNetwork->PartsSpin->setFocus();
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Type(form->TSNetwork->NetValEdit, QStringLiteral("1k234"), true);
    QCOMPARE(Lines(), Dec(Network1k234E24OnePart));
    SelectRow(2);
    QClipboard* clipboard = QApplication::clipboard();
    // Known text in the clipboard, so that a copy that does not happen cannot pass on what an
    // earlier test left there.
    clipboard->setText(QStringLiteral("before"));
    form->TSNetwork->NetValEdit->setFocus();
    // With the edit focused and its text selected, Ctrl+C must still copy the selected line of the
    // list. That line is 1k1 against 1k234: 134 / 1234 = 10.86 %, with the minus after the number.
    QTest::keyClick(form->TSNetwork->NetValEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form->TSNetwork->NetValEdit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), Dec(QStringLiteral("10.86-\t1k1")));
    QCOMPARE(form->TSNetwork->NetValEdit->text(), QStringLiteral("1k234"));

    // A longer network, from the list itself.
    form->TSNetwork->PartsSpin->setFocus();
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    // With three parts again the last line is a combination, which the check for + or | confirms;
    // a single resistor would not test a longer text.
    SelectRow(int(Lines().size()) - 1);
    Key(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), Lines().last());
    QVERIFY2(clipboard->text().contains(QLatin1Char('+')) || clipboard->text().contains(QLatin1Char('|')),
             qPrintable(clipboard->text()));
  }

  void networkOverflowIsReportedAndTheWindowStaysUsable() {
    Key(Qt::Key_W, Qt::AltModifier);
    Key(Qt::Key_4, Qt::AltModifier);
    Type(form->TSNetwork->NetValEdit, QStringLiteral("4k7"), true);
    // 45 nines come to about 1e45, well past the 3.4e38 that a float can hold.
    const QString huge(45, QLatin1Char('9'));
    Type(form->TSNetwork->NetValEdit, huge, true);
    QCOMPARE(reports, QStringList{QStringLiteral("Floating point overflow.")});
    QVERIFY(Lines().isEmpty());
    QCOMPARE(form->TSNetwork->NetValEdit->text(), huge);
    // A failed calculation leaves the last good value, the series (5 is E6 with E24), the limit
    // and the parts as they were. Only the list is emptied, and the edit keeps what was typed so
    // that it can be corrected.
    QCOMPARE(QString::fromStdString(form->LastValueText), QStringLiteral("4k7"));
    QCOMPARE(int(form->SeriesMask), 5);
    QCOMPARE(form->ErrLimit, 8.0f);
    QCOMPARE(form->TSNetwork->PartsSpin->value(), 3);
    QVERIFY(form->isVisible() && form->isEnabled());

    // The real report: one critical box, and the page answers again afterwards.
    const TShownBoxes shown = BoxesOnEnter(form->TSNetwork->NetValEdit);
    QCOMPARE(shown.count, 1);
    QCOMPARE(shown.title, QStringLiteral("Kelmora"));
    QCOMPARE(shown.text, QStringLiteral("Floating point overflow."));
    QCOMPARE(shown.icon, QMessageBox::Critical);
    Type(form->TSNetwork->NetValEdit, QStringLiteral("1k234"), true);
    QCOMPARE(Lines(), Dec(NetworkLines(kelmora::Series::E6 | kelmora::Series::E24, QStringLiteral("1k234"), 3)));
    // Down still works after the error: 3 becomes 2, which gives 2 × 5 = 10 lines.
    QTest::keyClick(form->TSNetwork->PartsSpin, Qt::Key_Down);
    QCOMPARE(Lines().size(), 10);
    ClickTab(Nearest);
    // The value entered last goes along to the other page, which would not hold if the overflow
    // had left the window in a half-finished state.
    QCOMPARE(form->TSNearest->NearValEdit->text(), QStringLiteral("1k234"));
    // Still one: the message box above was counted by BoxesOnEnter and added nothing to the
    // reports.
    QCOMPARE(reports.size(), 1);
  }
};

int main(int argc, char* argv[]) { return RunWindowTest<TMainFormNetworkTest>(argc, argv); }

#include "main_form_network_test.moc"
