// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers

// Failures: the report of each, as the window's error box shows it, and the
// window's state and use afterwards, from a megabyte pasted to an allocation
// that fails.

#include <QClipboard>
#include <QImage>
#include <QToolButton>
#include <algorithm>
#include <new>
#include <stdexcept>

#include "main_form_fixture.h"
#include "ui/reading_hint.h"

using namespace kelmora::testing;

// Drives the window into failures through its edits, buttons, tabs and the clipboard, then checks
// what was reported and what the window still holds. Error texts are read from the reports list,
// or from BoxesOnEnter where the message box itself matters. What counts after a failure is the
// results list, the text left in the edit and LastValueText, and that a valid input still
// calculates. The tests of misread text differ: there the calculation succeeds, and only the
// edit's tooltip and frame tell of it.
class TMainFormErrorsTest : public TMainFormFixture {
  Q_OBJECT

private slots:
  void errorIsReportedAndStateKept() {
    QTest::mouseClick(form->SBE24, Qt::LeftButton);
    Type(form->TSNearest->NearValEdit, QStringLiteral("4k7"), true);
    // 45 nines are close to 1e45, past the largest float, about 3.4e38, though well within a
    // double.
    const QString huge(45, QLatin1Char('9'));
    Type(form->TSNearest->NearValEdit, huge, true);
    QCOMPARE(reports, QStringList{QStringLiteral("Floating point overflow.")});
    QVERIFY(Lines().isEmpty());
    QCOMPARE(form->TSNearest->NearValEdit->text(), huge);
    // 5 is E6, on from the start, with E24 added by the click; the failed input does not undo the
    // click.
    QCOMPARE(int(form->SeriesMask), 5);
    QCOMPARE(form->ErrLimit, 8.0f);
    // The failed text is not stored. 4k7 is the last value that calculated, and the Series page
    // below is filled from it.
    QCOMPARE(QString::fromStdString(form->LastValueText), QStringLiteral("4k7"));
    QVERIFY(form->isVisible() && form->isEnabled());

    // Still usable: the next action runs normally.
    ClickTab(Series);
    QCOMPARE(form->TSSeries->SerValEdit->text(), QStringLiteral("4k7"));
    QVERIFY(!Lines().isEmpty());
    QCOMPARE(reports.size(), 1);
  }

  void realErrorReportIsACriticalBoxTitledKelmora() {
    form->TSDivider->MenuItem->trigger();
    Type(form->TSDivider->RatioDivEdit, QStringLiteral("0"), false);
    // Enter is left to this call, which is why the divisor above is typed without it; the failure
    // must come while the boxes are being watched.
    const TShownBoxes shown = BoxesOnEnter(form->TSDivider->RatioDivEdit);
    QCOMPARE(shown.count, 1);
    QCOMPARE(shown.title, QStringLiteral("Kelmora"));
    QCOMPARE(shown.text, QStringLiteral("Floating point division by zero."));
    QCOMPARE(shown.icon, QMessageBox::Critical);
    QCOMPARE(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(Lines().isEmpty());
    QCOMPARE(form->TSDivider->RatioDivEdit->text(), QStringLiteral("0"));
    // Only the divisor is put back, so getting the start lines also shows that the failure changed
    // no other field.
    Type(form->TSDivider->RatioDivEdit, QStringLiteral("1"), true);
    QCOMPARE(Lines(), Dec(DividerStartLines));
  }

  // The control characters row splits its literal after \0, since \05 would be read as one octal
  // escape. It passes the length because the text holds a NUL: eight ASCII bytes and two for
  // U+0085 make 10.
  void errorBoxShowsTheInputShortAndPlain_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("quoted");
    const QString megabyte(1 << 20, QLatin1Char('x'));
    // The tags count as plain characters: the opening one's 3 and 37 x make the head of 40, and 35
    // x with the closing one's 4 make the tail of 39.
    QTest::newRow("a megabyte") << QStringLiteral("<b>") + megabyte + QStringLiteral("</b>")
                                << QStringLiteral("<b>") + QString(37, QLatin1Char('x')) + QChar(0x2026) +
                                       QString(35, QLatin1Char('x')) + QStringLiteral("</b>");
    QTest::newRow("markup") << QStringLiteral("<b>1k</b>") << QStringLiteral("<b>1k</b>");
    // Control characters are shown as escapes; a NUL does not end the message.
    QTest::newRow("control characters") << QString::fromUtf8("1\x1b[2J\t\0" "5\u0085", 10)
                                         << QStringLiteral("1\\x1b[2J\\t\\05\\u0085");
    // The length is taken with the escape written out: 39 + 4 + 41 makes 84, so the quote is cut.
    // A head of 40 would end on the backslash, so it stops at the 39 ones; the tail is the last 39
    // of the 41 twos.
    QTest::newRow("a long paste cut beside an escape")
        << QString(39, QLatin1Char('1')) + QChar(0x1b) + QString(41, QLatin1Char('2'))
        << QString(39, QLatin1Char('1')) + QChar(0x2026) + QString(39, QLatin1Char('2'));
  }

  void errorBoxShowsTheInputShortAndPlain() {
    QFETCH(QString, pasted);
    QFETCH(QString, quoted);
    form->TSDivider->MenuItem->trigger();
    QApplication::clipboard()->setText(pasted);
    form->TSDivider->RatioEdit->setFocus();
    // Selecting all first makes the paste replace the text already in the edit instead of joining
    // it.
    QTest::keyClick(form->TSDivider->RatioEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form->TSDivider->RatioEdit, Qt::Key_V, Qt::ControlModifier);
    const TShownBoxes shown = BoxesOnEnter(form->TSDivider->RatioEdit);
    QCOMPARE(shown.count, 1);
    QCOMPARE(shown.text, QLatin1Char('\'') + quoted + QStringLiteral("' is not a valid floating point value."));
    // QMessageBox guesses the format by default and could take the pasted tags as rich text.
    QCOMPARE(shown.format, Qt::PlainText);
    // Shortening and escaping touch the box's text alone; the edit keeps the whole paste.
    QVERIFY(form->TSDivider->RatioEdit->text() == pasted);
    Type(form->TSDivider->RatioEdit, Dec(QStringLiteral("0.5")), true);
    QCOMPARE(Lines(), Dec(DividerStartLines));
  }

  // The failure number picks the exception thrown, and the way number the action that sets off the
  // calculation. The expected texts hold two rules: bad_alloc gets a wording of its own, and the
  // text of the others ends in exactly one full stop, added after basic_string::_M_create but not
  // doubled after "Disk on fire."
  void failuresBeyondTheSystemsOwnAreReported_data() {
    QTest::addColumn<int>("failure");
    QTest::addColumn<int>("way");
    QTest::addColumn<QString>("report");
    QTest::newRow("bad_alloc, Enter") << 0 << 0 << QStringLiteral("Out of memory.");
    QTest::newRow("length_error, series click") << 1 << 1 << QStringLiteral("basic_string::_M_create.");
    QTest::newRow("bad_alloc, tab click") << 0 << 2 << QStringLiteral("Out of memory.");
    QTest::newRow("runtime_error ending in a full stop, Alt+N") << 2 << 3 << QStringLiteral("Disk on fire.");
  }

  void failuresBeyondTheSystemsOwnAreReported() {
    QFETCH(int, failure);
    QFETCH(int, way);
    QFETCH(QString, report);
    // The list's redraw runs inside every calculation, where the copy of the lines can run out of memory.
    form->Results.SetOnRedraw([failure] {
      if (failure == 0) throw std::bad_alloc();
      if (failure == 1) throw std::length_error("basic_string::_M_create");
      throw std::runtime_error("Disk on fire.");
    });
    if (way == 0) Type(form->TSNearest->NearValEdit, QStringLiteral("4k7"), true);
    else if (way == 1) QTest::mouseClick(form->SBE12, Qt::LeftButton);
    else if (way == 2) ClickTab(Series);
    else Key(Qt::Key_N, Qt::AltModifier);
    QCOMPARE(reports, QStringList{report});
    QVERIFY(form->isVisible() && form->isEnabled());
    // A value is stored only once its calculation has got through the redraw: Enter with 4k7 fails
    // there, and the starting 1k23 stays.
    QCOMPARE(QString::fromStdString(form->LastValueText), QStringLiteral("1k23"));

    // Usable again once memory is back.
    form->ResultsModel = new kelmora::TResultsModel(form->Results, form.get());
    // Making the new model over the same Results is the one step here that can take off the
    // throwing callback set above. The list must then be pointed at that model to show the later
    // lines.
    form->ResultsLB->setModel(form->ResultsModel);
    Key(Qt::Key_S, Qt::AltModifier);
    Type(form->TSSeries->SerValEdit, QStringLiteral("4k7"), true);
    QVERIFY(!Lines().isEmpty());
    QCOMPARE(QString::fromStdString(form->LastValueText), QStringLiteral("4k7"));
    // Still the one report, so neither the page change nor the new value failed.
    QCOMPARE(reports.size(), 1);
  }

  // A text the letter code reads otherwise than it shows is read as before,
  // lines and all, and its edit says how: a tooltip and a frame in the
  // warning colour, from the keys that typed it (or pasted it) on. A plain
  // text shows neither, and a mended one loses both.
  void aTextReadOtherwiseSaysHow_data() {
    // The page column holds a TPage as an int, and edit the object name by which the test finds
    // the field. The readAs column is a plain text that must give the same lines as the odd one.
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("readAs");
    QTest::newRow("comma") << int(Nearest) << "NearValEdit" << "1,5k" << "read as 15k; ',' is not letter code" << "15k";
    QTest::newRow("exponent") << int(Nearest) << "NearValEdit" << "1e3" << "read as 13R; 'e' is not letter code" << "13";
    QTest::newRow("minus") << int(Series) << "SerValEdit" << "-1" << "read as 1R; '-' is not letter code" << "1";
    QTest::newRow("negative exponent") << int(Parallel) << "ParValEdit" << "5e-1"
                                       << "read as 51R; 'e' and '-' are not letter code" << "51";
    // The full-width 4 is dropped, not read as a digit. That leaves k7, with no whole part and a 7
    // after the point: 0.7k, or 700R.
    QTest::newRow("full-width digit") << int(Network) << "NetValEdit" << QStringLiteral("\uFF14k7")
                                      << QStringLiteral("read as 700R; '\uFF14' is not letter code") << "k7";
    QTest::newRow("control byte") << int(Nearest) << "NearValEdit" << QStringLiteral("1k\u001b2")
                                  << "read as 1k2; '\\x1b' is not letter code" << "1k2";
    // The first letter still marks the point while the last sets the factor, so 4k7R is 4.7 times
    // 1, not 4.7 times 1000.
    QTest::newRow("later letter") << int(Nearest) << "NearValEdit" << "4k7R"
                                  << "read as 4R7; only the last letter, 'R', sets the factor" << "4R7";
    // A blank inside the text is noted, while blanks around it are not, as
    // plainLetterCodeShowsNothing checks.
    QTest::newRow("divider's RO max") << int(Divider) << "RoMaxEdit" << "10 k" << "read as 10k; ' ' is not letter code"
                                      << "10k";
    QTest::newRow("divider's RO min") << int(Divider) << "RoMinEdit" << "1;k" << "read as 1k; ';' is not letter code"
                                      << "1k";
  }

  void aTextReadOtherwiseSaysHow() {
    QFETCH(int, page);
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(QString, note);
    QFETCH(QString, readAs);
    auto* field = form->findChild<QLineEdit*>(edit);
    // findChild gives null when no edit bears the name, so the test stops here and not in a call
    // on the pointer.
    QVERIFY(field);
    ClickTab(TPage(page));
    // Judges the frame by the pixels drawn: at half height, the leftmost and the rightmost must
    // both have the warning colour.
    const auto frameMarked = [field] {
      const QImage image = field->grab().toImage();
      const int y = image.height() / 2;
      return image.pixelColor(0, y) == kelmora::MisreadFrameColour &&
             image.pixelColor(image.width() - 1, y) == kelmora::MisreadFrameColour;
    };
    // The plain reading goes in first. Its lines are the measure for those of the odd text, and it
    // shows that the edit starts with no mark.
    Type(field, readAs, true);
    const QStringList lines = Lines();
    QCOMPARE(field->toolTip(), QString());
    QVERIFY(!frameMarked());
    // Printable ASCII, 0x20 to 0x7e. The full-width digit and the ESC character fall outside it
    // and go by the clipboard.
    const bool typable = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; });
    if (typable) {
      Type(field, text, true);
    } else {
      // What no key of this keyboard types: pasted.
      QApplication::clipboard()->setText(text);
      field->setFocus();
      QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
      QTest::keyClick(field, Qt::Key_Return);
    }
    QCOMPARE(field->text(), text);
    QCOMPARE(Lines(), lines);
    QCOMPARE(field->toolTip(), note);
    QVERIFY(frameMarked());
    QVERIFY(reports.isEmpty());
    // Mended by a key, before Enter.
    Type(field, readAs, false);
    // No Enter was sent, so the note has to follow the text as it changes and not wait for a
    // calculation.
    QCOMPARE(field->toolTip(), QString());
    QVERIFY(!frameMarked());
  }

  // Plain letter code, blanks around it aside, is read as it shows: no word.
  void plainLetterCodeShowsNothing() {
    // An empty text and a lone R count as plain too. 4.7k is typed as it stands, not through Dec,
    // so a point must pass without a note.
    for (const char* text : {"4k7", " 4k7 ", "4R7 ", "4.7k", "1k23", "470", "", "R"}) {
      Type(form->TSNearest->NearValEdit, QString::fromLatin1(text), true);
      QVERIFY2(form->TSNearest->NearValEdit->toolTip().isEmpty(), text);
      QVERIFY2(form->TSNearest->NearValEdit->styleSheet().isEmpty(), text);
    }
  }

  // The text carried to the other pages carries its note.
  void theNoteGoesWithTheCarriedText() {
    Type(form->TSNearest->NearValEdit, QStringLiteral("1,5k"), true);
    ClickTab(Series);
    // Nothing was typed into this edit; its note comes from the text that the tab change put
    // there.
    QCOMPARE(form->TSSeries->SerValEdit->toolTip(), QStringLiteral("read as 15k; ',' is not letter code"));
  }

  void megabytePastedIntoAnEdit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("lastValue");
    const int megabyte = 1 << 20;
    QTest::newRow("digits") << QString(megabyte, QLatin1Char('9')) << QStringLiteral("Floating point overflow.")
                            << QStringList{} << QStringLiteral("1k23");
    const QString letters(megabyte, QLatin1Char('x'));
    // Letters without a digit are no error here: they give the single line Dummy, and the whole
    // megabyte is stored as the last value.
    QTest::newRow("letters") << letters << QString() << QStringList{QStringLiteral("Dummy")} << letters;
    const QString padded = QStringLiteral("4k7") + QString(megabyte, QLatin1Char(' '));
    // Trailing blanks leave the value at 4k7: 3k3 is 1.4k away, or 29.79 %, and 6k8 is 2.1k away,
    // or 44.68 %. The stored text keeps its blanks.
    QTest::newRow("value then spaces") << padded << QString()
                                       << QStringList{QStringLiteral("0.00 \t4k7 "), QStringLiteral("29.79-\t3k3 "), QStringLiteral("44.68 \t6k8 ")}
                                       << padded;
  }

  void megabytePastedIntoAnEdit() {
    QFETCH(QString, text);
    QFETCH(QString, report);
    QFETCH(QStringList, lines);
    QFETCH(QString, lastValue);
    QApplication::clipboard()->setText(text);
    form->TSNearest->NearValEdit->setFocus();
    QTest::keyClick(form->TSNearest->NearValEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form->TSNearest->NearValEdit, Qt::Key_V, Qt::ControlModifier);
    // QLineEdit holds 32767 characters by default, so this fails unless the edit's maximum length
    // has been raised.
    QCOMPARE(form->TSNearest->NearValEdit->text().size(), text.size());
    QTest::keyClick(form->TSNearest->NearValEdit, Qt::Key_Return);
    QCOMPARE(reports, report.isEmpty() ? QStringList{} : QStringList{report});
    QCOMPARE(Lines(), Dec(lines));
    QVERIFY(form->TSNearest->NearValEdit->text() == text);
    QVERIFY(QString::fromStdString(form->LastValueText) == lastValue);
    QCOMPARE(form->SeriesMask, kelmora::Series::E6);

    ClickTab(Series);
    // The page gets the last value that calculated: the pasted text where it was accepted, 1k23
    // where it overflowed.
    QVERIFY(form->TSSeries->SerValEdit->text() == lastValue);
    Type(form->TSSeries->SerValEdit, QStringLiteral("4k7"), true);
    // 3k3 and 1k5 in series make 4k8, which is 0.1k from 4k7, or 2.13 %.
    QCOMPARE(Lines(), Dec(QStringList{QStringLiteral("2.13 \t3k3 \t1k5 ")}));
  }

  void dividerFailuresInARow() {
    ClickTab(Divider);
    struct TCase {
      const char* ratio;
      const char* divisor;
      const char* roMin;
      const char* report; // nullptr: no error
      QStringList lines;
    };
    // The cases share one window with no reset, so each starts from what the one before left. 0.5
    // / 0 and 0 / 0 must be told apart, as a division by zero and an invalid operation. A ratio of
    // 1 is no error: the list itself carries the message.
    const TCase cases[] = {
        {"abc", "1", "1k", "'abc' is not a valid floating point value.", {}},
        {"0.5", "0", "1k", "Floating point division by zero.", {}},
        {"0", "0", "1k", "Invalid floating point operation.", {}},
        {"-1", "2", "1k", "Floating point overflow.", {}},
        {"0.5", "1", "", "Invalid floating point operation.", {}},
        {"1", "1", "1k", nullptr, {QStringLiteral("Ratio must be < 1")}},
        {"0.5", "1", "1k", nullptr, DividerStartLines},
    };
    for (const TCase& c : cases) {
      const QString ratio = Dec(QString::fromLatin1(c.ratio));
      reports.clear();
      // Enter comes with the last edit alone. Sent here, it would calculate this case's ratio with
      // the divisor and RO min of the case before, and could add a report of its own.
      Type(form->TSDivider->RatioEdit, ratio, false);
      Type(form->TSDivider->RatioDivEdit, QString::fromLatin1(c.divisor), false);
      Type(form->TSDivider->RoMinEdit, QString::fromLatin1(c.roMin), true);
      const QString where = ratio + QStringLiteral(" / ") + QString::fromLatin1(c.divisor);
      QVERIFY2(reports == (c.report ? QStringList{QString::fromLatin1(c.report)} : QStringList{}),
               qPrintable(where + QStringLiteral(": ") + reports.join(QStringLiteral(" | "))));
      QVERIFY2(Lines() == Dec(c.lines), qPrintable(where));
      QCOMPARE(form->TSDivider->RatioEdit->text(), ratio);
      QCOMPARE(form->TSDivider->RatioDivEdit->text(), QString::fromLatin1(c.divisor));
      QCOMPARE(form->TSDivider->RoMinEdit->text(), QString::fromLatin1(c.roMin));
      QCOMPARE(form->TSDivider->RoMaxEdit->text(), QStringLiteral("10k"));
      QCOMPARE(form->SeriesMask, kelmora::Series::E6);
      QCOMPARE(form->ErrLimit, kelmora::StartErrLimit);
      // This page leaves the value shared by the other pages alone, whether its calculation fails
      // or not.
      QCOMPARE(QString::fromStdString(form->LastValueText), QStringLiteral("1k23"));
      QCOMPARE(form->PCMain->currentWidget(), form->TSDivider);
      QVERIFY(form->isVisible() && form->isEnabled());
    }
    // Responsive afterwards: a series toggle recalculates at once.
    QTest::mouseClick(form->SBE12, Qt::LeftButton);
    // The last case left valid fields, so the click has something to calculate, now with E12 added
    // to E6.
    QCOMPARE(Lines().size(), 28);
  }
};

int main(int argc, char* argv[]) { return RunWindowTest<TMainFormErrorsTest>(argc, argv); }

#include "main_form_errors_test.moc"
