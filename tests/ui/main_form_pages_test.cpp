// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers

// The pages and the keys: what Enter, the series toggles, the tabs, the menu
// and its shortcuts do on each page, and the text a value page carries to the
// others.

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QWindow>

#include "main_form_fixture.h"

using namespace kelmora::testing;

// Drives the main window through simulated clicks and keys and compares what it then shows with
// fixed expectations. The tests share the fixture's form and count on its starting state: the
// Nearest page, E6 as the only series and "1k23" as the last confirmed value. Data functions
// (_data) feed rows to the test of the same name. Two measures recur: Lines() gives the results
// list as text, and ResetsOf() counts the list's resets during an action, which tells one
// recalculation or page change from two. Expected lines carry the error in percent with its minus
// sign behind the number.
class TMainFormPagesTest : public TMainFormFixture {
  Q_OBJECT

private slots:
  // Ties three orders together: the tab captions, the page constants used as tab indexes, and the
  // path of the Tab key within a page. Other tests cast a loop index or a data column to TPage, so
  // they break if a page moves without its constant.
  void pagesTabOrderAndFocus() {
    QStringList captions;
    for (int i = 0; i < form->PCMain->count(); ++i) captions << form->PCMain->tabText(i);
    QCOMPARE(captions, (QStringList{QStringLiteral("&Nearest"), QStringLiteral("&Series"), QStringLiteral("&Parallel"),
                                    QStringLiteral("&Divider"), QStringLiteral("Net&work"), QStringLiteral("&Form"),
                                    QStringLiteral("&About")}));
    QCOMPARE(form->PCMain->widget(Nearest), form->TSNearest);
    QCOMPARE(form->PCMain->widget(Series), form->TSSeries);
    QCOMPARE(form->PCMain->widget(Parallel), form->TSParallel);
    QCOMPARE(form->PCMain->widget(Divider), form->TSDivider);
    QCOMPARE(form->PCMain->widget(Network), form->TSNetwork);
    QCOMPARE(form->PCMain->widget(Form)->objectName(), QStringLiteral("TSForm"));
    QCOMPARE(form->PCMain->widget(About), form->TSAbout);
    // Neither the tab bar nor the Close button takes the focus, so a click on them leaves it
    // elsewhere and the Tab key does not stop there.
    QCOMPARE(form->PCMain->tabBar()->focusPolicy(), Qt::NoFocus);
    QCOMPARE(form->CloseBtn->focusPolicy(), Qt::NoFocus);

    form->TSDivider->MenuItem->trigger();
    form->TSDivider->RatioEdit->setFocus();
    QCOMPARE(QApplication::focusWidget(), form->TSDivider->RatioEdit);
    // The casts give the braced list a single element type, which the range loop needs. Each press
    // of Tab must move on by one edit, so the order in the list is the order being tested.
    for (QWidget* next :
         {static_cast<QWidget*>(form->TSDivider->RatioDivEdit), static_cast<QWidget*>(form->TSDivider->RoMaxEdit),
          static_cast<QWidget*>(form->TSDivider->RoMinEdit)}) {
      Key(Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }

    form->TSNetwork->MenuItem->trigger();
    form->TSNetwork->NetValEdit->setFocus();
    Key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->TSNetwork->PartsSpin);
  }

  // The window's width holds every tab whole, without scroll buttons.
  void everyTabShowsWhole() {
    // A QTabBar too narrow for its tabs cuts them off or brings up scroll buttons, which are tool
    // button children of the bar. Both signs are checked: each tab's rectangle lies inside the
    // bar, and no such button is visible.
    QTabBar* bar = form->PCMain->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
      QVERIFY2(bar->rect().contains(bar->tabRect(i)), qPrintable(bar->tabText(i)));
    }
    for (const QToolButton* button : bar->findChildren<QToolButton*>()) QVERIFY(!button->isVisible());
  }

  // A label's access key is its own: no menu shortcut and no other label of
  // its page has it, and on its page it takes the focus to the label's control.
  void labelAccessKeysAreTheirOwn() {
    // Menu shortcuts work on all pages, so they are gathered once, while the labels' keys are
    // gathered anew for each page: two labels may share a letter as long as they are on different
    // pages.
    QList<QKeySequence> menuKeys;
    for (QAction* action : form->PopupMenu->actions()) menuKeys << action->shortcut();
    for (int page = Nearest; page <= About; ++page) {
      ClickTab(TPage(page));
      QList<QKeySequence> pageKeys;
      for (QLabel* label : form->PCMain->widget(page)->findChildren<QLabel*>()) {
        // QKeySequence::mnemonic turns the letter after "&" in the text into Alt+letter and gives
        // an empty sequence when there is none, so labels without an access key are skipped below.
        const QKeySequence key = QKeySequence::mnemonic(label->text());
        // A label of an input that the page's form does not use stands hidden.
        if (key.isEmpty() || !label->isVisible()) continue;
        const QString where = label->objectName() + QStringLiteral(": ") + key.toString();
        QVERIFY2(!menuKeys.contains(key), qPrintable(where));
        QVERIFY2(!pageKeys.contains(key), qPrintable(where));
        pageKeys << key;
        // A QLabel's access key works only through its buddy, the control that gets the focus;
        // without one the key would be dead.
        QVERIFY2(label->buddy(), qPrintable(where));
        // From another edit of the page, or the window.
        form->setFocus();
        // Puts the focus on the first other visible edit, if the page has one. Otherwise it stays
        // with the window. The key press has to start away from the buddy, or the check after it
        // would pass without the key doing anything.
        for (QLineEdit* edit : form->PCMain->widget(page)->findChildren<QLineEdit*>()) {
          if (edit != label->buddy() && edit->isVisible()) {
            edit->setFocus();
            break;
          }
        }
        QVERIFY2(QApplication::focusWidget() != label->buddy(), qPrintable(where));
        // The sequence holds one key combination, so key[0] yields both the letter and its Alt
        // modifier. The press goes to the widget that has the focus, as a user's would.
        QTest::keyClick(Focused(), key[0].key(), key[0].keyboardModifiers());
        QVERIFY2(QApplication::focusWidget() == label->buddy(), qPrintable(where));
      }
    }
  }

  // Every Alt+letter on every page, from each of its edits (the window on
  // About): a menu shortcut triggers its item, a label's access key takes the
  // focus to its control, and any other letter does nothing at all; no edit
  // ever takes the letter as text, with Shift or without.
  void altLettersTypeNothing_data() {
    QTest::addColumn<int>("page");
    QTest::newRow("Nearest") << int(Nearest);
    QTest::newRow("Series") << int(Series);
    QTest::newRow("Parallel") << int(Parallel);
    QTest::newRow("Divider") << int(Divider);
    QTest::newRow("Network") << int(Network);
    QTest::newRow("Form") << int(Form);
    QTest::newRow("About") << int(About);
  }

  // Presses each of the 26 letters with Alt and with Alt+Shift, and sorts each press into one of
  // three cases: it belongs to a menu item, to a visible label, or to nothing. The expected
  // outcome follows from the live menu and labels, so a new shortcut needs no change here.
  void altLettersTypeNothing() {
    QFETCH(int, page);
    // Alt+L asks for a stock list: none is chosen.
    form->ChooseStockFile = [] { return QString(); };
    // Holds the edits of all pages, hidden and read-only ones included, so a letter that lands in
    // an edit on another page is noticed too.
    const QList<QLineEdit*> edits = form->findChildren<QLineEdit*>();
    const QString value = QStringLiteral("1k23");
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      const auto key = Qt::Key(Qt::Key_A + (letter - 'A'));
      for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::AltModifier), Qt::AltModifier | Qt::ShiftModifier}) {
        // With Shift the sequence is Alt+Shift+letter, which equals neither a menu shortcut nor a
        // label's mnemonic, both being compared in full. Item and label then stay null and the
        // press must do nothing, even for a letter such as N that works without Shift.
        const QKeySequence pressed(QKeyCombination(modifiers, key));
        QAction* item = nullptr;
        for (QAction* action : form->PopupMenu->actions()) {
          if (action->shortcut() == pressed) item = action;
        }
        ClickTab(TPage(page));
        QList<QWidget*> starts;
        for (QLineEdit* edit : form->PCMain->currentWidget()->findChildren<QLineEdit*>()) {
          if (edit->isVisible() && !edit->isReadOnly()) starts << edit;
        }
        // A page without a visible, writable edit, as About, starts from the window itself. This
        // also keeps the list from being empty when it is cut to one entry below.
        if (starts.isEmpty()) starts << form.get();
        // Shift or not, once from the first place; from every other one without Shift.
        if (modifiers.testFlag(Qt::ShiftModifier)) starts.resize(1);
        for (QWidget* start : starts) {
          const QString where = form->PCMain->tabText(page) + QStringLiteral(" ") + start->objectName() +
                                QStringLiteral(" Alt+") + (modifiers.testFlag(Qt::ShiftModifier) ? "Shift+" : "") +
                                QLatin1Char(letter);
          // The page is chosen again for each start, because the press before it may have been a
          // menu shortcut that went to another page.
          ClickTab(TPage(page));
          // The last confirmed value and the value edits are set to the same text. A page shortcut
          // writes the confirmed value into those edits, so with differing texts a rightful page
          // change would look like typed input.
          form->LastValueText = value.toStdString();
          for (QLineEdit* edit : ValueEdits()) edit->setText(value);
          QStringList texts;
          for (QLineEdit* edit : edits) texts << edit->text();
          QLabel* label = nullptr;
          for (QLabel* candidate : form->PCMain->currentWidget()->findChildren<QLabel*>()) {
            if (candidate->isVisible() && QKeySequence::mnemonic(candidate->text()) == pressed) label = candidate;
          }
          start->setFocus();
          // Reads back who really has the focus after setFocus, since a focus proxy can pass it on
          // to another widget. This is the widget expected to keep it when the letter does
          // nothing.
          QWidget* focused = Focused();
          QSignalSpy triggered(form->PopupMenu, &QMenu::triggered);
          // The press is made inside ResetsOf so that a recalculation is caught even if it leaves
          // the same lines in the list.
          const int resets = ResetsOf([&] { QTest::keyClick(start, key, modifiers); });
          QStringList after;
          for (QLineEdit* edit : edits) after << edit->text();
          QVERIFY2(after == texts, qPrintable(where + QStringLiteral(": ") + after.join(QLatin1Char(' '))));
          if (item) {
            // One signal and the right action are both asked for: a shortcut handled twice would
            // give a count of 2, and a clash of two items could trigger the wrong one.
            QVERIFY2(triggered.count() == 1 && triggered.at(0).at(0).value<QAction*>() == item, qPrintable(where));
            // Alt+C hides the window. It has to be shown and active again before the loop goes on,
            // as the remaining letters need a window that takes keys.
            if (item == form->Close1) {
              QTRY_VERIFY(!form->isVisible());
              form->show();
              form->activateWindow();
              QVERIFY(QTest::qWaitForWindowActive(form.get()));
            }
            // A menu item may change the page, the focus and the list, so the checks below, which
            // demand that these stay as they were, do not apply to it.
            continue;
          }
          QVERIFY2(triggered.isEmpty(), qPrintable(where));
          QVERIFY2(form->PCMain->currentIndex() == page, qPrintable(where));
          QVERIFY2(resets == 0, qPrintable(where));
          // A label's key moves the focus to its buddy; with no label the focus must not have
          // moved at all.
          QWidget* focus = label ? label->buddy() : focused;
          QVERIFY2(Focused() == focus, qPrintable(where + QStringLiteral(": focus on ") + Focused()->objectName()));
        }
      }
    }
  }

  // Fixes the whole menu, item by item: name, caption, shortcut and place. An item added, moved or
  // renamed has to be entered in the table at the same position.
  void menuItemsInOrder() {
    struct TItem {
      const char* name;
      const char* caption;
      QKeySequence shortcut;
    };
    // Each series shortcut uses one digit of the series' name, picked so that no two are alike:
    // E12 has 1, E24 has 4, E48 has 8, E96 has 9 and E192 has 2.
    const TItem expected[] = {
        {"Nearest1", "&Nearest", QKeySequence(Qt::ALT | Qt::Key_N)},
        {"Series1", "&Series", QKeySequence(Qt::ALT | Qt::Key_S)},
        {"Parallel1", "&Parallel", QKeySequence(Qt::ALT | Qt::Key_P)},
        {"Divider1", "&Divider", QKeySequence(Qt::ALT | Qt::Key_D)},
        {"Network1", "Net&work", QKeySequence(Qt::ALT | Qt::Key_W)},
        {"Form1", "&Form", QKeySequence(Qt::ALT | Qt::Key_F)},
        {"About1", "&About", QKeySequence(Qt::ALT | Qt::Key_A)},
        {"PUME3", "E3", QKeySequence(Qt::ALT | Qt::Key_3)},
        {"PUME6", "E6", QKeySequence(Qt::ALT | Qt::Key_6)},
        {"PUME12", "E12", QKeySequence(Qt::ALT | Qt::Key_1)},
        {"PUME24", "E24", QKeySequence(Qt::ALT | Qt::Key_4)},
        {"PUME48", "E48", QKeySequence(Qt::ALT | Qt::Key_8)},
        {"PUME96", "E96", QKeySequence(Qt::ALT | Qt::Key_9)},
        {"PUME192", "E192", QKeySequence(Qt::ALT | Qt::Key_2)},
        {"PUMStockToggle", "Stock", QKeySequence(Qt::ALT | Qt::Key_K)},
        {"PUMStock", "Stock &list\u2026", QKeySequence(Qt::ALT | Qt::Key_L)},
        {"Close1", "&Close", QKeySequence(Qt::ALT | Qt::Key_C)},
        {"Copy1", "C&opy", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"WorstCase1", "Wors&t case", QKeySequence(Qt::CTRL | Qt::Key_W)},
    };
    const QList<QAction*> actions = form->PopupMenu->actions();
    // The sizes are compared first, and a failed QCOMPARE leaves the test, so expected[i] below
    // cannot run past the table.
    QCOMPARE(actions.size(), static_cast<qsizetype>(std::size(expected)));
    for (qsizetype i = 0; i < actions.size(); ++i) {
      const TItem& item = expected[i];
      QCOMPARE(actions[i]->objectName(), QString::fromLatin1(item.name));
      QCOMPARE(actions[i]->text(), QString::fromUtf8(item.caption));
      QCOMPARE(actions[i]->shortcut(), item.shortcut);
      QVERIFY(!actions[i]->isSeparator());
      // A toggle's item shows a check mark while the toggle is down.
      const QString name = QString::fromLatin1(item.name);
      // The prefix is "PUME" and not "PUM", because PUMStock, which opens the stock list, is a
      // plain command without a check mark.
      QCOMPARE(actions[i]->isCheckable(), name.startsWith(QLatin1String("PUME")) || name == QLatin1String("PUMStockToggle"));
    }
  }

  void enterRecalculatesTheValuePage_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("lines");
    // With E6 and 1k the neighbours are 680R, (680 - 1000) / 1000 = -32 %, and 1k5, +50 %. The
    // lines are ordered by the size of the error regardless of its sign, so the exact 1k comes
    // first.
    QTest::newRow("Nearest, Return") << int(Nearest) << QStringLiteral("1k") << int(Qt::Key_Return)
                                     << QStringList{QStringLiteral("0.00 \t1k  "), QStringLiteral("32.00-\t680R"), QStringLiteral("50.00 \t1k5 ")};
    QTest::newRow("Nearest, keypad Enter") << int(Nearest) << QStringLiteral("4k7") << int(Qt::Key_Enter)
                                           << QStringList{QStringLiteral("0.00 \t4k7 "), QStringLiteral("29.79-\t3k3 "), QStringLiteral("44.68 \t6k8 ")};
    // Text that gives no number is not refused: the list shows the single line "Dummy", and the
    // text is still kept as the last value like any other.
    QTest::newRow("Nearest, zero") << int(Nearest) << QStringLiteral("abc") << int(Qt::Key_Return)
                                   << QStringList{QStringLiteral("Dummy")};
    // The error is that of the sum: 680 + 330 = 1010, which is 1 % above 1k. For 4k7 in the next
    // row, 3k3 + 1k5 = 4800 is 2.13 % above.
    QTest::newRow("Series") << int(Series) << QStringLiteral("1k") << int(Qt::Key_Return)
                            << QStringList{QStringLiteral("1.00 \t680R\t330R")};
    QTest::newRow("Series 4k7") << int(Series) << QStringLiteral("4k7") << int(Qt::Key_Return)
                                << QStringList{QStringLiteral("2.13 \t3k3 \t1k5 ")};
    // Here the pair's parallel value counts: 1500 * 3300 / 4800 = 1031.25, or 3.13 % above 1k. In
    // the next row 6k8 and 15k give about 4679, which is 0.45 % below 4k7.
    QTest::newRow("Parallel") << int(Parallel) << QStringLiteral("1k") << int(Qt::Key_Return)
                              << QStringList{QStringLiteral("3.13 \t1k5 \t3k3 ")};
    QTest::newRow("Parallel 4k7") << int(Parallel) << QStringLiteral("4k7") << int(Qt::Key_Enter)
                                  << QStringList{QStringLiteral("0.45-\t6k8 \t15k ")};
  }

  void enterRecalculatesTheValuePage() {
    QFETCH(int, page);
    QFETCH(QString, value);
    QFETCH(int, key);
    QFETCH(QStringList, lines);
    ClickTab(TPage(page));
    QLineEdit* edit = ValueEdit(TPage(page));
    // The text is entered without Enter, so the press below is the only one and can be sent as
    // either of the two keys.
    Type(edit, value, false);
    // Watches that Enter also arrives at the edit, once. The window acts on the key but must not
    // swallow it on the way.
    QSignalSpy reachedEdit(edit, &QLineEdit::returnPressed);
    // Real keypad presses carry KeypadModifier. A handler that compares modifiers strictly would
    // pass with a bare Key_Enter and fail for a user.
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(edit, Qt::Key(key), modifiers);
    QCOMPARE(Lines(), Dec(lines));
    QCOMPARE(QString::fromStdString(form->LastValueText), value);
    QCOMPARE(reachedEdit.count(), 1);
    QVERIFY(reports.isEmpty());
  }

  // The Divider page has inputs of its own, and Enter in one of them takes all three: the ratio
  // and the upper and lower bound of the output resistance are typed one after another, and only
  // the last carries Enter.
  void enterOnTheDividerPage() {
    ClickTab(Divider);
    QCOMPARE(ShownHeaders(), QList<QHeaderView*>{Header("DivResHeader")});
    QCOMPARE(Lines(), Dec(DividerStartLines));
    Type(form->TSDivider->RatioEdit, Dec(QStringLiteral("0.3")), false);
    Type(form->TSDivider->RoMaxEdit, QStringLiteral("5k"), false);
    QCOMPARE(Lines(), Dec(DividerStartLines)); // nothing runs before Enter
    Type(form->TSDivider->RoMinEdit, QStringLiteral("2k"), true);
    // First line worked through: 6.8 / (15 + 6.8) = 0.3119, which is 3.98 % above 0.3, and 15k
    // parallel to 6k8 gives 4k68. The last column of all three lines lies between the typed bounds
    // of 2k and 5k.
    QCOMPARE(Lines(), Dec(QStringList{QStringLiteral("3.98 \t15k \t6k8 \t4k68"), QStringLiteral("6.58 \t10k \t4k7 \t3k2 "),
                                      QStringLiteral("8.91 \t6k8 \t3k3 \t2k22")}));
    // Enter on this page leaves the value shared by the other pages alone.
    QCOMPARE(QString::fromStdString(form->LastValueText), QStringLiteral("1k23"));
  }

  // Enter must work with no edit focused too: the window itself takes the key and uses the text
  // standing in the current page's edit.
  void enterOnTheWindowItselfRecalculates() {
    form->TSNearest->NearValEdit->setText(QStringLiteral("1k"));
    form->setFocus();
    QCOMPARE(QApplication::focusWidget(), form.get());
    QTest::keyClick(form.get(), Qt::Key_Return);
    QCOMPARE(Lines().size(), 3);
    QCOMPARE(Lines().first(), Dec(QStringLiteral("0.00 \t1k  ")));
  }

  // A page change writes the last confirmed value into all value edits, so "4k7" typed without
  // Enter is replaced by "1k23" both on the page left and on the page entered.
  void textTypedWithoutEnterIsLostOnPageChange() {
    ClickTab(Series);
    Type(form->TSSeries->SerValEdit, QStringLiteral("4k7"), false);
    ClickTab(Network);
    for (QLineEdit* edit : ValueEdits()) QCOMPARE(edit->text(), QStringLiteral("1k23"));
    Type(form->TSNetwork->NetValEdit, QStringLiteral("4k7"), false);
    ClickTab(Parallel);
    for (QLineEdit* edit : ValueEdits()) QCOMPARE(edit->text(), QStringLiteral("1k23"));
    // Results for 1k23, not for the lost 4k7: 1k5 parallel to 6k8 is about 1229, 0.09 % below, and
    // 2k2 parallel to 3k3 is 1320, 7.32 % above.
    QCOMPARE(Lines(), Dec(QStringList{QStringLiteral("0.09-\t1k5 \t6k8 "), QStringLiteral("7.32 \t2k2 \t3k3 ")}));
  }

  void confirmedTextIsCarriedToTheOtherPages_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("lines");
    const QStringList nearest{QStringLiteral("0.00 \t4k7 "), QStringLiteral("29.79-\t3k3 "), QStringLiteral("44.68 \t6k8 ")};
    const QStringList series{QStringLiteral("2.13 \t3k3 \t1k5 ")};
    const QStringList parallel{QStringLiteral("0.45-\t6k8 \t15k ")};
    QTest::newRow("Nearest to Series") << int(Nearest) << int(Series) << series;
    QTest::newRow("Series to Parallel") << int(Series) << int(Parallel) << parallel;
    QTest::newRow("Parallel to Nearest") << int(Parallel) << int(Nearest) << nearest;
    // The Divider page does not use the shared value, so its starting lines are expected whatever
    // was confirmed before. About has no results, hence the empty list in the next row.
    QTest::newRow("Series to Divider") << int(Series) << int(Divider) << Dec(DividerStartLines);
    QTest::newRow("Nearest to About") << int(Nearest) << int(About) << QStringList{};
    QTest::newRow("Network to Series") << int(Network) << int(Series) << series;
    QTest::newRow("Network to Nearest") << int(Network) << int(Nearest) << nearest;
    QTest::newRow("Network to Divider") << int(Network) << int(Divider) << Dec(DividerStartLines);
    // The network lines come from the helper NetworkLines for E6, 4k7 and the default number of
    // parts instead of being written out here.
    QTest::newRow("Parallel to Network") << int(Parallel) << int(Network)
                                         << NetworkLines(kelmora::Series::E6, QStringLiteral("4k7"), kelmora::DefaultMaxParts);
    QTest::newRow("Nearest to Network") << int(Nearest) << int(Network)
                                        << NetworkLines(kelmora::Series::E6, QStringLiteral("4k7"), kelmora::DefaultMaxParts);
  }

  void confirmedTextIsCarriedToTheOtherPages() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, lines);
    // The window starts on Nearest, so a click is needed only for the other starting pages.
    if (from != Nearest) ClickTab(TPage(from));
    Type(ValueEdit(TPage(from)), QStringLiteral("4k7"), true);
    ClickTab(TPage(to));
    QCOMPARE(form->PCMain->currentIndex(), to);
    QCOMPARE(QString::fromStdString(form->LastValueText), QStringLiteral("4k7"));
    // All value edits are checked, not just the one on the new page: confirming on one page has to
    // reach each of them.
    for (QLineEdit* edit : ValueEdits()) QCOMPARE(edit->text(), QStringLiteral("4k7"));
    QCOMPARE(Lines(), Dec(lines));
  }

  // The characters after "4k7" lie outside ASCII. LastValueText is a std::string, so the text goes
  // through a narrow encoding and back on its way to the other pages and must come out unchanged.
  void nonAsciiTextIsKeptAsTyped() {
    const QString typed = QStringLiteral("4k7 \u03A9 \u00B1");
    QApplication::clipboard()->setText(typed);
    form->TSNearest->NearValEdit->setFocus();
    // Ctrl+A selects the old text so that the paste replaces it; without it the pasted text would
    // be joined to "1k23".
    QTest::keyClick(form->TSNearest->NearValEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form->TSNearest->NearValEdit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(form->TSNearest->NearValEdit, Qt::Key_Return);
    // The same lines as for a plain "4k7": what follows the value does not disturb its reading.
    QCOMPARE(Lines(), Dec(QStringList{QStringLiteral("0.00 \t4k7 "), QStringLiteral("29.79-\t3k3 "), QStringLiteral("44.68 \t6k8 ")}));
    ClickTab(Parallel);
    for (QLineEdit* edit : ValueEdits()) QCOMPARE(edit->text(), typed);
    QCOMPARE(Lines(), Dec(QStringList{QStringLiteral("0.45-\t6k8 \t15k ")}));
  }

  // Each row lists the toggles to click, starting from E6 alone. The mask has one bit per series:
  // E6 is 1, E12 is 2, E24 is 4, E96 is 8 and E192 is 16. The error limit goes by the finest
  // series that is on.
  void seriesButtonsSetMaskAndLimit_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("mask");
    QTest::addColumn<float>("limit");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("E12 added") << QStringList{QStringLiteral("SBE12")} << 3 << 9.99f
                               << QStringList{QStringLiteral("2.44-\t1k2 "), QStringLiteral("21.95 \t1k5 ")};
    // E12 is switched on before E6 goes off, so the selection is not empty in between: 1 becomes
    // 3, then 2.
    QTest::newRow("E6 swapped for E12") << QStringList{QStringLiteral("SBE12"), QStringLiteral("SBE6")} << 2 << 9.99f
                                        << QStringList{QStringLiteral("2.44-\t1k2 "), QStringLiteral("21.95 \t1k5 ")};
    QTest::newRow("E24 lowers the limit") << QStringList{QStringLiteral("SBE24")} << 5 << 8.0f
                                          << QStringList{QStringLiteral("2.44-\t1k2 "), QStringLiteral("5.69 \t1k3 ")};
    // Three series are on, 1 + 4 + 16 = 21, and the limit is the 2.0 of E192, not the 8.0 of E24.
    QTest::newRow("E192 the finest") << QStringList{QStringLiteral("SBE24"), QStringLiteral("SBE192")} << 21 << 2.0f
                                     << QStringList{QStringLiteral("0.00 \t1k23"), QStringLiteral("0.81 \t1k24"), QStringLiteral("1.63-\t1k21")};
    QTest::newRow("E192 off again") << QStringList{QStringLiteral("SBE192"), QStringLiteral("SBE192")} << 1 << 9.99f
                                    << StartLines;
    // 1k23 itself is not in E96, so the nearest values are 1k24 at +0.81 % and 1k21 at -1.63 %,
    // without the exact hit of the E192 row.
    QTest::newRow("E96 alone") << QStringList{QStringLiteral("SBE96"), QStringLiteral("SBE6")} << 8 << 2.0f
                               << QStringList{QStringLiteral("0.81 \t1k24"), QStringLiteral("1.63-\t1k21")};
  }

  void seriesButtonsSetMaskAndLimit() {
    QFETCH(QStringList, clicks);
    QFETCH(int, mask);
    QFETCH(float, limit);
    QFETCH(QStringList, lines);
    for (const QString& name : clicks) QTest::mouseClick(form->findChild<QToolButton*>(name), Qt::LeftButton);
    QCOMPARE(int(form->SeriesMask), mask);
    QCOMPARE(form->ErrLimit, limit);
    // Both arrays are in bit order, so index and bit number agree. A toggle and its menu item must
    // show the same state after each way of changing the mask.
    const QToolButton* buttons[] = {form->SBE6, form->SBE12, form->SBE24, form->SBE96, form->SBE192};
    const QAction* items[] = {form->PUME6, form->PUME12, form->PUME24, form->PUME96, form->PUME192};
    for (int bit = 0; bit < 5; ++bit) {
      QCOMPARE(buttons[bit]->isChecked(), bool(mask & (1 << bit)));
      QCOMPARE(items[bit]->isChecked(), bool(mask & (1 << bit)));
    }
    QVERIFY(!form->PUME3->isChecked());
    QVERIFY(!form->PUME48->isChecked());
    QCOMPARE(Lines(), Dec(lines));
  }

  // E3 and E48 have no toggle: their popup items choose them, checked while
  // selected, as a toggle's click does; the items of the toggled series flip
  // their toggles.
  void popupSeriesItemsToggleTheSelection() {
    // Goes the way of a user: right click on the list, wait for the menu, click in the middle of
    // the item, wait until the menu is gone. Triggering the action directly would skip the menu's
    // own handling.
    const auto choose = [this](QAction* item) {
      RightClick(form->ResultsLB->viewport(), QPoint(5, 5));
      QTRY_VERIFY(form->PopupMenu->isVisible());
      QTest::mouseClick(form->PopupMenu, Qt::LeftButton, {}, form->PopupMenu->actionGeometry(item).center());
      QTRY_VERIFY(!form->PopupMenu->isVisible());
    };
    // Rebuilds the mask from the check marks alone, to compare it with SeriesMask. The array
    // follows the bits, with E3 as bit 5 (32) and E48 as bit 6 (64) after the five toggled series.
    const auto checked = [this] {
      int mask = 0;
      const QAction* items[] = {form->PUME6, form->PUME12, form->PUME24, form->PUME96, form->PUME192, form->PUME3, form->PUME48};
      for (int bit = 0; bit < 7; ++bit) mask |= items[bit]->isChecked() ? 1 << bit : 0;
      return mask;
    };
    QCOMPARE(checked(), 1);
    choose(form->PUME48);
    // E48 is added to the E6 already on: 64 + 1 = 65. The limit falls to the 4.0 of E48.
    QCOMPARE(int(form->SeriesMask), 65);
    QCOMPARE(checked(), 65);
    QCOMPARE(form->ErrLimit, 4.0f);
    QCOMPARE(Lines(), Dec(QStringList{QStringLiteral("1.63-\t1k21"), QStringLiteral("3.25 \t1k27")}));
    choose(form->PUME6);
    QVERIFY(!form->SBE6->isChecked());
    QCOMPARE(int(form->SeriesMask), 64);
    QCOMPARE(checked(), 64);
    // The shortcut must act like the menu item: E3 joins E48, 64 + 32 = 96.
    Key(Qt::Key_3, Qt::AltModifier);
    QCOMPARE(int(form->SeriesMask), 96);
    QCOMPARE(checked(), 96);
    choose(form->PUME48);
    QCOMPARE(int(form->SeriesMask), 32);
    // With E48 gone only the coarse E3 is left and the limit rises again. Its neighbours of 1k23
    // are far off: 1k is 18.70 % below and 2k2 is 78.86 % above.
    QCOMPARE(form->ErrLimit, 9.99f);
    QCOMPARE(Lines(), Dec(QStringList{QStringLiteral("18.70-\t1k  "), QStringLiteral("78.86 \t2k2 ")}));
    Key(Qt::Key_3, Qt::AltModifier);
    QCOMPARE(int(form->SeriesMask), 0);
    QCOMPARE(checked(), 0);
    QVERIFY(Lines().isEmpty());
    // A toggle must still work after the selection was emptied through the menu, and only its own
    // item gets the check mark.
    QTest::mouseClick(form->SBE12, Qt::LeftButton);
    QCOMPARE(checked(), 2);
  }

  // With no series left there is none to take a limit from, so the last one stays. E96 is the last
  // to go here, which makes the kept limit 2.0 and tells it apart from the starting 9.99.
  void allSeriesOffClearsTheListAndKeepsTheLimit() {
    QTest::mouseClick(form->SBE24, Qt::LeftButton);
    QCOMPARE(form->ErrLimit, 8.0f);
    QTest::mouseClick(form->SBE24, Qt::LeftButton);
    QCOMPARE(form->ErrLimit, 9.99f);
    QTest::mouseClick(form->SBE96, Qt::LeftButton);
    QTest::mouseClick(form->SBE6, Qt::LeftButton);
    QCOMPARE(form->ErrLimit, 2.0f);
    QTest::mouseClick(form->SBE96, Qt::LeftButton);
    QCOMPARE(form->SeriesMask, kelmora::SeriesMask(0));
    QCOMPARE(form->ErrLimit, 2.0f);
    QVERIFY(Lines().isEmpty());

    const int resetsOnPageChange = ResetsOf([this] { ClickTab(Series); });
    QCOMPARE(resetsOnPageChange, 1); // cleared, nothing calculated
    QVERIFY(Lines().isEmpty());
    Type(form->TSSeries->SerValEdit, QStringLiteral("1k"), true);
    QVERIFY(Lines().isEmpty());
    // Without a series Enter calculates nothing, and the typed "1k" does not become the confirmed
    // value either. It stays in the edit, though, and the toggle below picks it up from there.
    QCOMPARE(QString::fromStdString(form->LastValueText), QStringLiteral("1k23"));

    QTest::mouseClick(form->SBE12, Qt::LeftButton);
    QCOMPARE(form->ErrLimit, 9.99f);
    QCOMPARE(Lines().size(), 3); // "1k" with E12 on the Series page
  }

  // On About the list and the series toggles are hidden, yet the series can still be changed by
  // shortcut. The choice must be stored without filling the list, and take effect when a
  // calculating page comes back.
  void aboutPageHidesPanelsWhileShortcutsStillToggle() {
    SelectRow(0);
    Key(Qt::Key_A, Qt::AltModifier);
    QCOMPARE(form->PCMain->currentWidget(), form->TSAbout);
    QVERIFY(!form->ResPanel->isVisible());
    QVERIFY(!form->ERBtnPanel->isVisible());
    QVERIFY(form->CloseBtn->isVisible());
    QVERIFY(Lines().isEmpty());
    QCOMPARE(ShownHeaders().size(), 1);

    Key(Qt::Key_1, Qt::AltModifier);
    QVERIFY(form->SBE12->isChecked());
    QCOMPARE(int(form->SeriesMask), 3);
    QVERIFY(Lines().isEmpty());
    // Takes E6 and then E12 off, 3 to 2 to 0, so that the later Alt+2 starts from an empty
    // selection and gives exactly 16.
    Key(Qt::Key_6, Qt::AltModifier);
    Key(Qt::Key_1, Qt::AltModifier);
    QCOMPARE(int(form->SeriesMask), 0);
    QVERIFY(Lines().isEmpty());
    Key(Qt::Key_2, Qt::AltModifier);
    QCOMPARE(int(form->SeriesMask), 16);
    QCOMPARE(form->ErrLimit, 2.0f);
    QVERIFY(Lines().isEmpty());

    Key(Qt::Key_N, Qt::AltModifier);
    QVERIFY(form->ResPanel->isVisible());
    QVERIFY(form->ERBtnPanel->isVisible());
    QVERIFY(form->SBE192->isChecked());
    // These are the E192 neighbours of 1k23, so the page change calculated with the series chosen
    // while the toggles were out of sight.
    QCOMPARE(Lines(), Dec(QStringList{QStringLiteral("0.00 \t1k23"), QStringLiteral("0.81 \t1k24"), QStringLiteral("1.63-\t1k21")}));
  }

  // The first Alt+6 leaves no series. From there the two directions differ on About: switching one
  // on does not touch the list, while switching the last one off clears it, even though it is
  // already empty.
  void aboutPageWithNoSeriesLeftClearsOnToggle() {
    Key(Qt::Key_A, Qt::AltModifier);
    Key(Qt::Key_6, Qt::AltModifier);
    QCOMPARE(ResetsOf([this] { Key(Qt::Key_6, Qt::AltModifier); }), 0); // back on: About computes nothing
    QCOMPARE(ResetsOf([this] { Key(Qt::Key_6, Qt::AltModifier); }), 1); // off: the list is cleared
  }

  void altSixTwiceTurnsE6OffAndOn() {
    QVERIFY(QApplication::focusWidget() == form->TSNearest->NearValEdit);
    // Measures how many resets one toggle by mouse costs when it ends in a calculation. The second
    // click restores the starting selection, so the count can serve as the yardstick for the key.
    const int oneClick = ResetsOf([this] { QTest::mouseClick(form->SBE12, Qt::LeftButton); });
    QTest::mouseClick(form->SBE12, Qt::LeftButton);
    QCOMPARE(Lines(), Dec(StartLines));

    Key(Qt::Key_6, Qt::AltModifier);
    QVERIFY(!form->SBE6->isChecked());
    QCOMPARE(form->SeriesMask, kelmora::SeriesMask(0));
    QVERIFY(Lines().isEmpty());
    const int second = ResetsOf([this] { Key(Qt::Key_6, Qt::AltModifier); });
    QVERIFY(form->SBE6->isChecked());
    QCOMPARE(form->SeriesMask, kelmora::Series::E6);
    QCOMPARE(Lines(), Dec(StartLines));
    // The same number of resets as for one mouse click means the shortcut ran the toggle once, not
    // once in the edit and again in the window.
    QCOMPARE(second, oneClick);
    QCOMPARE(form->TSNearest->NearValEdit->text(), QStringLiteral("1k23")); // the key did not reach the edit
  }

  void altDigitTogglesItsSeriesOnce_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("button");
    QTest::newRow("Alt+6") << int(Qt::Key_6) << QStringLiteral("SBE6");
    QTest::newRow("Alt+1") << int(Qt::Key_1) << QStringLiteral("SBE12");
    QTest::newRow("Alt+4") << int(Qt::Key_4) << QStringLiteral("SBE24");
    QTest::newRow("Alt+9") << int(Qt::Key_9) << QStringLiteral("SBE96");
    QTest::newRow("Alt+2") << int(Qt::Key_2) << QStringLiteral("SBE192");
  }

  // Runs each shortcut with the focus in an edit, in the results list and on the window, as a key
  // can take a different path from each. The state is checked after each press, since a key
  // handled twice would flip the toggle and flip it back.
  void altDigitTogglesItsSeriesOnce() {
    QFETCH(int, key);
    QFETCH(QString, button);
    auto* toggle = form->findChild<QToolButton*>(button);
    const bool before = toggle->isChecked();
    for (QWidget* focus : {static_cast<QWidget*>(form->TSNearest->NearValEdit), static_cast<QWidget*>(form->ResultsLB),
                           static_cast<QWidget*>(form.get())}) {
      focus->setFocus();
      QTest::keyClick(focus, Qt::Key(key), Qt::AltModifier);
      QCOMPARE(toggle->isChecked(), !before);
      QTest::keyClick(focus, Qt::Key(key), Qt::AltModifier);
      QCOMPARE(toggle->isChecked(), before);
    }
    QCOMPARE(form->TSNearest->NearValEdit->text(), QStringLiteral("1k23"));
  }

  // Rows with the same start and target cover choosing the page that is already open, which must
  // run the full page change as well.
  void pageShortcutsRunThePageChangeOnce_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("target");
    QTest::newRow("Alt+N from Series") << int(Series) << int(Qt::Key_N) << int(Nearest);
    QTest::newRow("Alt+N on Nearest") << int(Nearest) << int(Qt::Key_N) << int(Nearest);
    QTest::newRow("Alt+S") << int(Nearest) << int(Qt::Key_S) << int(Series);
    QTest::newRow("Alt+S on Series") << int(Series) << int(Qt::Key_S) << int(Series);
    QTest::newRow("Alt+P") << int(Divider) << int(Qt::Key_P) << int(Parallel);
    QTest::newRow("Alt+D") << int(Nearest) << int(Qt::Key_D) << int(Divider);
    QTest::newRow("Alt+D on Divider") << int(Divider) << int(Qt::Key_D) << int(Divider);
    QTest::newRow("Alt+A") << int(Parallel) << int(Qt::Key_A) << int(About);
    QTest::newRow("Alt+A from Network") << int(Network) << int(Qt::Key_A) << int(About);
    QTest::newRow("Alt+W") << int(Divider) << int(Qt::Key_W) << int(Network);
    QTest::newRow("Alt+W from About") << int(About) << int(Qt::Key_W) << int(Network);
    QTest::newRow("Alt+W on Network") << int(Network) << int(Qt::Key_W) << int(Network);
    QTest::newRow("Alt+F") << int(Divider) << int(Qt::Key_F) << int(Form);
    QTest::newRow("Alt+F from About") << int(About) << int(Qt::Key_F) << int(Form);
    QTest::newRow("Alt+F on Form") << int(Form) << int(Qt::Key_F) << int(Form);
  }

  void pageShortcutsRunThePageChangeOnce() {
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, target);
    // A user's click on the tab runs the page change exactly once; its redraws are the measure.
    ClickTab(target == Nearest ? Series : Nearest);
    // The yardstick is taken from a click that really changes the page: the line above first goes
    // to a page other than the target.
    const int oneChange = ResetsOf([&] { ClickTab(TPage(target)); });
    // The tab is clicked only if the window is not there already, so a row that starts on its
    // target goes into the key press from the page as the measured click left it.
    if (form->PCMain->currentIndex() != start) ClickTab(TPage(start));
    const QStringList before = Lines();

    const int resets = ResetsOf([&] { Key(Qt::Key(key), Qt::AltModifier); });
    QCOMPARE(form->PCMain->currentIndex(), target);
    QCOMPARE(resets, oneChange);
    if (target != About) QVERIFY(!Lines().isEmpty());
    // Repeating the change on the open page recalculates from the same value and series, so the
    // lines must come out equal.
    if (start == target) QCOMPARE(Lines(), before);
  }

  // Choosing the open page from the menu counts as a page change: the selected row is dropped,
  // text typed without Enter gives way to the confirmed value, and the list is calculated anew.
  void menuChoosingTheActivePageClearsAndRecalculates() {
    SelectRow(1);
    Type(form->TSNearest->NearValEdit, QStringLiteral("4k7"), false);
    form->TSNearest->MenuItem->trigger();
    QCOMPARE(form->PCMain->currentWidget(), form->TSNearest);
    QVERIFY(form->ResultsLB->selectionModel()->selectedIndexes().isEmpty());
    QCOMPARE(form->TSNearest->NearValEdit->text(), QStringLiteral("1k23"));
    QCOMPARE(Lines(), Dec(StartLines));
  }

  void ctrlTabChangesThePageOnce() {
    ClickTab(Series);
    const int oneChange = ResetsOf([this] { ClickTab(Parallel); });
    ClickTab(Series);
    form->TSSeries->SerValEdit->setFocus();
    // Ctrl+Tab is pressed inside an edit and must cause as many resets as one click on the tab.
    // Being handled by both the tab widget and the window would show up as a higher count or a
    // skipped page.
    QCOMPARE(ResetsOf([this] { Key(Qt::Key_Tab, Qt::ControlModifier); }), oneChange);
    QCOMPARE(form->PCMain->currentWidget(), form->TSParallel);
    QCOMPARE(ShownHeaders(), QList<QHeaderView*>{Header("SPResHeader")});
    form->TSParallel->ParValEdit->setFocus();
    // Qt reports Shift+Tab as Key_Backtab with Shift still set, so the backward step is sent in
    // that form.
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(form->PCMain->currentWidget(), form->TSSeries);
  }

  void headerFollowsThePage_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("header");
    QTest::newRow("Nearest") << int(Nearest) << QStringLiteral("NearResHeader");
    // Series and Parallel share one header, as both list an error and two resistors. Their results
    // differ only in how the pair is combined.
    QTest::newRow("Series") << int(Series) << QStringLiteral("SPResHeader");
    QTest::newRow("Parallel") << int(Parallel) << QStringLiteral("SPResHeader");
    QTest::newRow("Divider") << int(Divider) << QStringLiteral("DivResHeader");
    QTest::newRow("Network") << int(Network) << QStringLiteral("NetResHeader");
    QTest::newRow("Form") << int(Form) << QStringLiteral("FormResHeader");
  }

  void headerFollowsThePage() {
    QFETCH(int, page);
    QFETCH(QString, header);
    // Starting from About makes the click below a real page change in each row, also in the one
    // for Nearest, where the window opens.
    ClickTab(About);
    ClickTab(TPage(page));
    const QList<QHeaderView*> shown = ShownHeaders();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first()->objectName(), header);
    QVERIFY(shown.first()->isVisible());
  }

  void shortcutsActInTheWindowOnly() {
    // A control added to a page later takes the shortcuts too.
    auto* added = new QLineEdit(form->TSNearest);
    added->setGeometry(3, 70, 65, 21);
    added->show();
    added->setFocus();
    QCOMPARE(QApplication::focusWidget(), added);
    // The new edit was unknown to the window when it was set up. Alt+1 must still reach the E12
    // toggle, and the digit must not end up in the edit.
    Key(Qt::Key_1, Qt::AltModifier);
    QVERIFY(form->SBE12->isChecked());
    QVERIFY(added->text().isEmpty());

    // Another window's keys are its own.
    QLineEdit other;
    other.setText(QStringLiteral("other"));
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    other.setFocus();
    other.selectAll();
    // Gives the main window a selected row that its own Copy could take. The focus is then set
    // back to the other edit, in case selecting the row moved it.
    SelectRow(0);
    other.setFocus();
    // The clipboard is emptied so that the text found afterwards can only come from this press:
    // "other" from the edit, or a results line if the main window had taken the key.
    QApplication::clipboard()->setText(QString());
    QTest::keyClick(&other, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("other"));
    QTest::keyClick(&other, Qt::Key_1, Qt::AltModifier);
    // E12 is on from the first half of the test. Had Alt+1 reached the main window, it would be
    // off now.
    QVERIFY(form->SBE12->isChecked());
  }

  void rightClickOpensPopupMenuOutsideEdits_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("page");
    QTest::newRow("results list") << QStringLiteral("ResultsLB") << int(Nearest);
    QTest::newRow("page") << QStringLiteral("TSNearest") << int(Nearest);
    QTest::newRow("label") << QStringLiteral("NearValLabel") << int(Nearest);
    QTest::newRow("header") << QStringLiteral("NearResHeader") << int(Nearest);
    QTest::newRow("series button") << QStringLiteral("SBE12") << int(Nearest);
    QTest::newRow("close button") << QStringLiteral("CloseBtn") << int(Nearest);
    // This is the object name that QTabWidget itself gives its tab bar.
    QTest::newRow("tab bar") << QStringLiteral("qt_tabwidget_tabbar") << int(Nearest);
    QTest::newRow("disabled header") << QStringLiteral("DivResHeader") << int(Divider);
    QTest::newRow("about page") << QStringLiteral("TitleLabel") << int(About);
    QTest::newRow("parts label") << QStringLiteral("PartsLabel") << int(Network);
    QTest::newRow("network header") << QStringLiteral("NetResHeader") << int(Network);
  }

  void rightClickOpensPopupMenuOutsideEdits() {
    QFETCH(QString, target);
    QFETCH(int, page);
    ClickTab(TPage(page));
    auto* widget = form->findChild<QWidget*>(target);
    QVERIFY(widget && widget->isVisible());
    // Lists and header views are scroll areas, which take mouse events through their viewport, so
    // the click has to go there.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) widget = area->viewport();
    // Matters most for the row that right-clicks a series toggle: the menu must open without the
    // toggle changing.
    const int mask = form->SeriesMask;
    RightClick(widget, QPoint(widget->width() / 2, widget->height() / 2));
    QTRY_VERIFY(form->PopupMenu->isVisible());
    QCOMPARE(int(form->SeriesMask), mask); // a right click toggles nothing
    form->PopupMenu->close();
  }

  void rightClickInAnEditKeepsItsTextMenu_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("page");
    QTest::newRow("NearValEdit") << QStringLiteral("NearValEdit") << int(Nearest);
    QTest::newRow("RoMinEdit") << QStringLiteral("RoMinEdit") << int(Divider);
    QTest::newRow("NetValEdit") << QStringLiteral("NetValEdit") << int(Network);
    QTest::newRow("PartsSpin") << QStringLiteral("PartsSpin") << int(Network);
  }

  void rightClickInAnEditKeepsItsTextMenu() {
    QFETCH(QString, edit);
    QFETCH(int, page);
    ClickTab(TPage(page));
    auto* widget = form->findChild<QWidget*>(edit);
    // The spin box's text menu runs its own event loop; it is read and closed from there.
    int menus = 0;
    bool windowMenu = false;
    // The text menu can block the test until it closes, so a timer set up before the click looks
    // for the popup, notes whether it is the window's menu, and closes it. Without the timer the
    // right click on the spin box would not return.
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
      QWidget* popup = QApplication::activePopupWidget();
      if (!popup) return;
      ++menus;
      // Once true, the flag stays true, so a window menu that appears before or after the text
      // menu is not forgotten.
      windowMenu = windowMenu || popup == form->PopupMenu || form->PopupMenu->isVisible();
      popup->close();
    });
    closer.start(10);
    RightClick(widget, widget->rect().center());
    QTRY_VERIFY(menus > 0);
    closer.stop();
    QVERIFY(!windowMenu);
  }

  // Picks one item of each kind in a single run: pages, a series, Copy and Close. Close comes last
  // because the menu cannot be opened once the window is hidden.
  void popupMenuItemsRunTheirHandlers() {
    const auto choose = [this](QAction* item) {
      // The click lands on the first row, so opening the menu for Copy happens on the very row
      // that was selected, not on empty space in the list.
      const QRect firstRow = form->ResultsLB->visualRect(form->ResultsLB->model()->index(0, 0));
      RightClick(form->ResultsLB->viewport(), firstRow.center());
      QTRY_VERIFY(form->PopupMenu->isVisible());
      QTest::mouseClick(form->PopupMenu, Qt::LeftButton, {}, form->PopupMenu->actionGeometry(item).center());
      QTRY_VERIFY(!form->PopupMenu->isVisible());
    };
    choose(form->TSNetwork->MenuItem);
    QCOMPARE(form->PCMain->currentWidget(), form->TSNetwork);
    QCOMPARE(Lines(), Dec(NetworkLines(kelmora::Series::E6, QStringLiteral("1k23"), kelmora::DefaultMaxParts)));
    choose(form->TSSeries->MenuItem);
    QCOMPARE(form->PCMain->currentWidget(), form->TSSeries);
    choose(form->PUME12);
    QVERIFY(form->SBE12->isChecked());
    QCOMPARE(int(form->SeriesMask), 3);
    SelectRow(0);
    QApplication::clipboard()->setText(QString());
    // The line is read before Copy is chosen and the clipboard is empty by then, so a match proves
    // that Copy wrote the selected line.
    const QString line = Lines().first();
    choose(form->Copy1);
    QCOMPARE(QApplication::clipboard()->text(), line);
    choose(form->Close1);
    QTRY_VERIFY(!form->isVisible());
  }

  void closingEndsTheWindow_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("Close button") << 0;
    QTest::newRow("Alt+C") << 1;
    QTest::newRow("window's own close") << 2;
  }

  // The third way closes the native window behind the widget, the path a close from outside the
  // program's own controls takes. All three must end in a hidden window.
  void closingEndsTheWindow() {
    QFETCH(int, way);
    if (way == 0) QTest::mouseClick(form->CloseBtn, Qt::LeftButton);
    else if (way == 1) Key(Qt::Key_C, Qt::AltModifier);
    else form->windowHandle()->close();
    QTRY_VERIFY(!form->isVisible());
    // Closing the last window ends the program.
    QVERIFY(form->testAttribute(Qt::WA_QuitOnClose));
    // Qt ends the program only if both hold: the window counts as one whose closing matters, and
    // the application quits with the last such window. The test reads the two settings, as really
    // quitting would end the test run.
    QVERIFY(QApplication::quitOnLastWindowClosed());
  }
};

// The fixture's RunWindowTest starts the class. The test class has Q_OBJECT in a source file, not
// a header, so the moc output has to be included at the end of this same file.
int main(int argc, char* argv[]) { return RunWindowTest<TMainFormPagesTest>(argc, argv); }

#include "main_form_pages_test.moc"
