// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers

// The Form page: the form chosen by keys and by the mouse, the inputs and the
// header each form shows, its lines for typed values and for each number of
// parts, bad input, and the worst case of a feedback line with its
// reference's tolerance.

#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QToolTip>

#include "calc/network/leg_form_calc.h"
#include "calc/worst_case.h"
#include "engine/network_text.h"
#include "engine/value_text.h"
#include "main_form_fixture.h"
#include "ui/band_picture.h"
#include "ui/form_page.h"

using namespace kelmora::testing;
using kelmora::TLegFormKind;

namespace {

// A page's inputs for one run, written with ".".
struct TFormInput {
  TLegFormKind Kind;
  // The text asked for in the form's own target box: Vout, gain or ratio, as Kind says. The
  // members are bare pointers, so whoever fills them keeps the characters alive until FormLines
  // has read them.
  const char* Target;
  // The defaults from here on stand for the page's untouched boxes. StartInput relies on that: it
  // sets only the kind and the target and is compared with what a fresh page lists.
  const char* RoMax = "10k";
  const char* RoMin = "1k";
  const char* Vref = "0.8";
  const char* PinCurrent = "";
  // An empty text means no tolerance at all, which is not the same as a tolerance of 0. It must
  // not be null, since FormLines reads its first character.
  const char* VrefTolerance = "";
};

// The lines that the calculation itself gives for these inputs, from a
// search of the test's own, in the window's list order, written with ".".
QStringList FormLines(kelmora::SeriesMask mask, const TFormInput& input, int parts) {
  kelmora::TResultsList results;
  kelmora::TNetworkSearch search(kelmora::PartsFromSelection(mask, kelmora::DefaultPartsMin, kelmora::DefaultPartsMax));
  // The "." here is what lets callers pass the result through Dec and compare it with the window's
  // lines in any locale.
  const kelmora::TCalcContext calc{results, mask, kelmora::ListingLimit(mask, kelmora::StartErrLimit), "."};
  kelmora::TLegFormTexts texts{input.Kind, input.Target, input.RoMax, input.RoMin, input.Vref, input.PinCurrent};
  if (*input.VrefTolerance) texts.VrefTolerance = kelmora::TTolerance::Read(input.VrefTolerance);
  // The spelled-out return type keeps this a reference to the local search; without it the lambda
  // would return a copy.
  kelmora::CalcLegForm(calc, texts, [&search]() -> kelmora::TNetworkSearch& { return search; }, parts);
  QStringList lines;
  for (const std::string& line : results.Lines()) lines << QString::fromStdString(line);
  return lines;
}

// The number of parts of a line: those of its R1 and its R2.
int PartCount(const QString& line) {
  // Columns 1 and 2 are R1 and R2, after the error in column 0. In "0.00-\t220k\t10k\t9k57\t23.00"
  // they are 220k and 10k, one part each, so the line counts 2.
  const QStringList columns = line.split(QLatin1Char('\t'));
  // A line too short to hold both legs counts 0, which fails a caller's comparison with 2 or 3
  // instead of indexing past the end.
  if (columns.size() < 3) return 0;
  return static_cast<int>(kelmora::PartsOf(kelmora::ReadNetwork(columns[1].toStdString())).size() +
                          kelmora::PartsOf(kelmora::ReadNetwork(columns[2].toStdString())).size());
}

} // namespace

// Drives the Form page of a fresh window as a user would and compares the list with FormLines,
// which calls the same calculation directly. Equal lists show that the window hands over its
// texts, kind and parts unchanged; the literal first lines and messages pin down the results
// themselves. Each case opens the page first, and reads the list through Lines(), which waits for
// a run to end. Qt Test runs the private slots as cases and takes the rows of a case from the slot
// of the same name ending in _data.
class TMainFormFormTest : public TMainFormFixture {
  Q_OBJECT

  kelmora::TFormPage* Page() const {
    auto* page = dynamic_cast<kelmora::TFormPage*>(form->PCMain->widget(Form));
    // Ends the whole program, not just the case: QVERIFY returns without a value, so it can't be
    // used in a function that returns a pointer.
    if (!page) qFatal("no Form page at its tab");
    return page;
  }
  QLineEdit* TargetEdit(TLegFormKind kind) const {
    return kind == TLegFormKind::Feedback ? Page()->VoutEdit
           : kind == TLegFormKind::Gain   ? Page()->GainEdit
                                          : Page()->RatioKEdit;
  }
  // The inputs a form reads, and those it hides.
  QList<QWidget*> InputsOf(TLegFormKind kind) const {
    kelmora::TFormPage* page = Page();
    // There is no default label, so a compiler can warn when a kind is added and not handled here.
    // The sizes of these lists also count: accessKeysAndLayoutOfEachForm derives the number of
    // labels from them.
    switch (kind) {
    case TLegFormKind::Feedback: return {page->VoutEdit, page->VrefEdit, page->PinCurrentEdit, page->VrefTolEdit};
    case TLegFormKind::Gain: return {page->GainEdit};
    case TLegFormKind::Ratio: break;
    }
    return {page->RatioKEdit};
  }
  QStringList HeaderSections() const {
    QStringList sections;
    const QHeaderView* header = Header("FormResHeader");
    for (int i = 0; i < header->count(); ++i) {
      sections << header->model()->headerData(i, Qt::Horizontal).toString();
    }
    return sections;
  }
  // The page as the form shows it: its inputs shown and the others hidden,
  // the header's columns named after what its lines achieve.
  void VerifyShowsForm(TLegFormKind kind, const char* where) {
    // A failed check returns from this helper only. The case is then marked as failed, but its
    // caller runs on.
    QCOMPARE(Page()->Kind(), kind);
    QCOMPARE(Page()->FormKindCombo->currentText(), QString::fromUtf8(kelmora::LegFormName(kind).data()));
    QList<QWidget*> every;
    // Gathers the inputs of all three kinds, so that the loop below also catches an input left
    // over from the form shown before.
    for (const TLegFormKind other : {TLegFormKind::Feedback, TLegFormKind::Gain, TLegFormKind::Ratio}) {
      every << InputsOf(other);
    }
    for (QWidget* input : every) {
      // The comparison works both ways: an input of this form must be visible and any other must
      // not. A widget on a tab that isn't current counts as invisible, so the Form page has to be
      // open.
      const bool used = InputsOf(kind).contains(input);
      QVERIFY2(input->isVisible() == used, qPrintable(QString::fromLatin1(where) + QLatin1Char(' ') + input->objectName()));
    }
    QCOMPARE(ShownHeaders(), QList<QHeaderView*>{Header("FormResHeader")});
    // Five sections for the five columns of a line. Only the last heading depends on the kind.
    QCOMPARE(HeaderSections(), (QStringList{QStringLiteral("%err"), QStringLiteral("R1"), QStringLiteral("R2"),
                                            QStringLiteral("RO"),
                                            QString::fromUtf8(kelmora::AchievedHeading(kind).data())}));
  }
  // The start inputs of each form.
  static TFormInput StartInput(TLegFormKind kind) {
    // Gain 11 and Ratio 10 ask for the same R1 / R2 of 10, as the gain is 1 + R1 / R2; their lines
    // differ in the achieved column.
    switch (kind) {
    case TLegFormKind::Feedback: return {kind, "3.3"};
    case TLegFormKind::Gain: return {kind, "11"};
    case TLegFormKind::Ratio: break;
    }
    return {kind, "10"};
  }
  // A click on the choice, then on the form's item in the list it opens.
  void ChooseByMouse(TLegFormKind kind) {
    QComboBox* combo = Page()->FormKindCombo;
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* list = combo->view();
    QTRY_VERIFY(list->isVisible());
    // The list ignores a release that follows its opening too closely.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // Found by the kind stored as the item's data, so neither the order nor the wording of the
    // items matters; findData gives -1 when no item carries it.
    const int row = combo->findData(static_cast<int>(kind));
    QVERIFY(row >= 0);
    // visualRect is in the viewport's coordinates, so the click goes to the viewport and not to
    // the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
    // The caller goes on only when the list has closed, since an open popup would take the keys
    // and clicks that follow.
    QTRY_VERIFY(!list->isVisible());
  }
  // The Form page with E6 alone.
  void OpenPage() {
    Key(Qt::Key_F, Qt::AltModifier);
    // Shows that Alt+F reached the tab; the visibility checks and typing that follow need the page
    // to be current.
    QCOMPARE(form->PCMain->currentWidget(), Page());
  }

private slots:
  void eachFormChosenByKeys_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("kind");
    // Counts the changes of kind, not the keys. "down down down" goes from Feedback to Gain to
    // Ratio and then stays there, so it expects 2; "up" at Feedback changes nothing and expects 0.
    QTest::addColumn<int>("runs");
    QTest::newRow("Down") << QStringLiteral("down") << int(TLegFormKind::Gain) << 1;
    QTest::newRow("Down twice") << QStringLiteral("down down") << int(TLegFormKind::Ratio) << 2;
    QTest::newRow("Down at Ratio") << QStringLiteral("down down down") << int(TLegFormKind::Ratio) << 2;
    QTest::newRow("Down, Up") << QStringLiteral("down up") << int(TLegFormKind::Feedback) << 2;
    QTest::newRow("Up at Feedback") << QStringLiteral("up") << int(TLegFormKind::Feedback) << 0;
    QTest::newRow("End") << QStringLiteral("end") << int(TLegFormKind::Ratio) << 1;
    QTest::newRow("letter g") << QStringLiteral("g") << int(TLegFormKind::Gain) << 1;
    QTest::newRow("letter r, Home") << QStringLiteral("r home") << int(TLegFormKind::Feedback) << 2;
  }

  // Alt+Y takes the focus to the choice, whose keys choose the form; each
  // change recalculates once, with the chosen form's inputs.
  void eachFormChosenByKeys() {
    QFETCH(QString, keys);
    QFETCH(int, kind);
    QFETCH(int, runs);
    OpenPage();
    VerifyShowsForm(TLegFormKind::Feedback, "at first");
    QCOMPARE(Lines(), Dec(FormLines(kelmora::Series::E6, StartInput(TLegFormKind::Feedback), 2)));
    // Measures how many model resets one calculation makes, using Enter with nothing changed. The
    // count below is checked in this unit, so the case doesn't depend on how often a single run
    // redraws the list.
    const int oneRun = ResetsOf([this] { Key(Qt::Key_Return); });
    // With 0 as the unit, the later comparison would expect no redraw for any keys and prove
    // nothing.
    QVERIFY(oneRun > 0);
    // Takes the focus off the choice first, so that Alt+Y has to move it.
    Page()->FormPartsSpin->setFocus();
    Key(Qt::Key_Y, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), Page()->FormKindCombo);
    const int resets = ResetsOf([&] {
      // Names other than the four below are typed as letters, which the combo box matches against
      // the start of its items: "g" finds Gain.
      for (const QString& key : keys.split(QLatin1Char(' '))) {
        if (key == QLatin1String("down")) Key(Qt::Key_Down);
        else if (key == QLatin1String("up")) Key(Qt::Key_Up);
        else if (key == QLatin1String("end")) Key(Qt::Key_End);
        else if (key == QLatin1String("home")) Key(Qt::Key_Home);
        else QTest::keyClicks(Focused(), key);
        // Lets each key's run end before the next key, so that every change adds its own resets to
        // the count.
        WaitForRun();
      }
    });
    // Fails both when a change of kind doesn't recalculate and when it does so twice. "Down, Up"
    // ends where it began and still has to make two runs.
    QCOMPARE(resets, runs * oneRun);
    const auto chosen = TLegFormKind(kind);
    VerifyShowsForm(chosen, qPrintable(keys));
    QCOMPARE(Lines(), Dec(FormLines(kelmora::Series::E6, StartInput(chosen), 2)));
    // The fixture puts error messages into this list instead of a box, so an empty list means that
    // no run complained.
    QVERIFY(reports.isEmpty());
  }

  void eachFormChosenByMouse_data() {
    // The rows that start at Ratio choose an item above the current one; the others choose one
    // below it.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("kind");
    QTest::newRow("Gain") << int(TLegFormKind::Feedback) << int(TLegFormKind::Gain);
    QTest::newRow("Ratio") << int(TLegFormKind::Feedback) << int(TLegFormKind::Ratio);
    QTest::newRow("Feedback from Ratio") << int(TLegFormKind::Ratio) << int(TLegFormKind::Feedback);
    QTest::newRow("Gain from Ratio") << int(TLegFormKind::Ratio) << int(TLegFormKind::Gain);
  }

  void eachFormChosenByMouse() {
    QFETCH(int, from);
    QFETCH(int, kind);
    OpenPage();
    // A fresh page stands at Feedback, so only the rows that start elsewhere need this first
    // choice. It stays outside ResetsOf, and its redraws aren't counted.
    if (TLegFormKind(from) != Page()->Kind()) ChooseByMouse(TLegFormKind(from));
    VerifyShowsForm(TLegFormKind(from), "before");
    const int resets = ResetsOf([&] { ChooseByMouse(TLegFormKind(kind)); });
    QVERIFY(resets > 0);
    VerifyShowsForm(TLegFormKind(kind), "chosen");
    QCOMPARE(Lines(), Dec(FormLines(kelmora::Series::E6, StartInput(TLegFormKind(kind)), 2)));
    QVERIFY(reports.isEmpty());
  }

  void typedValuesAndEnterShowTheLines_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("target");
    // Empty for Gain and Ratio, which hide the Vref box: Type refuses an edit that isn't visible.
    QTest::addColumn<QString>("vref");
    QTest::addColumn<QString>("roMax");
    QTest::addColumn<QString>("roMin");
    // The whole line, with the error in percent followed by a minus below the target or a space
    // above it. 5.0379 against 5 is 0.0379 / 5 = 0.758 % too high, hence "0.758 "; an exact match
    // is written "0.00-".
    QTest::addColumn<QString>("firstLine");
    // R1 / R2 = 10 is met exactly by five pairs of E6 with RO in range;
    // the ties go to the text's byte order.
    // R1 / R2 = 22: 220k/10k and 33k/1k5 exactly, by the text's byte order;
    // 22k/1k has RO 957R, below the range.
    QTest::newRow("Gain 23") << int(TLegFormKind::Gain) << QStringLiteral("23") << QString() << QStringLiteral("10k")
                             << QStringLiteral("1k") << QStringLiteral("0.00-\t220k\t10k\t9k57\t23.00");
    // 3k3/1k5 exactly; 22k/10k has RO 6k88, above the range.
    QTest::newRow("Ratio 2.2") << int(TLegFormKind::Ratio) << QStringLiteral("2.2") << QString() << QStringLiteral("5k")
                               << QStringLiteral("1k") << QStringLiteral("0.00-\t3k3\t1k5\t1k03\t2.200");
    // 1.25 × (1 + 10 / 3.3) = 5.0379.
    QTest::newRow("Feedback 1.25 to 5") << int(TLegFormKind::Feedback) << QStringLiteral("5") << QStringLiteral("1.25")
                                        << QStringLiteral("10k") << QStringLiteral("1k")
                                        << QStringLiteral("0.758 \t10k\t3k3\t2k48\t5.038");
    // 1.25 × (1 + 2.2 / 1.5) = 3.0833 against 3.1; 10k/6k8 and 1k/680R come
    // closer, but their RO lies outside 500R … 1k.
    QTest::newRow("Feedback 1.25 to 3.1, RO 1k..500R") << int(TLegFormKind::Feedback) << QStringLiteral("3.1")
                                                       << QStringLiteral("1.25") << QStringLiteral("1k")
                                                       << QStringLiteral("500R")
                                                       << QStringLiteral("0.538-\t2k2\t1k5\t892R\t3.083");
  }

  void typedValuesAndEnterShowTheLines() {
    QFETCH(int, kind);
    QFETCH(QString, target);
    QFETCH(QString, vref);
    QFETCH(QString, roMax);
    QFETCH(QString, roMin);
    QFETCH(QString, firstLine);
    OpenPage();
    // The Down keys of the loop below go to whatever has the focus, so the choice must have it or
    // the loop would not end. Feedback comes first in the list, so at most two steps down reach
    // any kind.
    Page()->FormKindCombo->setFocus();
    while (Page()->Kind() != TLegFormKind(kind)) Key(Qt::Key_Down);
    // Typed without Enter; the target's Enter further down is what has to bring all the texts into
    // one run.
    Type(Page()->FormRoMaxEdit, roMax, false);
    Type(Page()->FormRoMinEdit, roMin, false);
    if (!vref.isEmpty()) Type(Page()->VrefEdit, Dec(vref), false);
    // The lines of the texts as they stood before the last Enter.
    const QStringList before = Lines();
    Type(TargetEdit(TLegFormKind(kind)), Dec(target), true);
    // Two parts are quick: done on the window's thread at once.
    QVERIFY(!form->CalcRun.Awaited());
    const QStringList lines = Lines();
    // Guards against a list left over from before the Enter. A new row therefore has to give lines
    // that differ from those.
    QVERIFY(lines != before);
    QVERIFY2(!lines.isEmpty(), qPrintable(target));
    QCOMPARE(lines.first(), Dec(firstLine));
    for (const QString& line : lines) {
      // Four tabs separate the five columns that the header names.
      QCOMPARE(line.count(QLatin1Char('\t')), 4);
      QCOMPARE(PartCount(line), 2);
    }
    // Named so that they outlive the pointers that input takes from them; constData() of a
    // temporary would dangle before FormLines reads it.
    const QByteArray targetText = target.toUtf8(), vrefText = vref.toUtf8(), maxText = roMax.toUtf8(),
                     minText = roMin.toUtf8();
    TFormInput input{TLegFormKind(kind), targetText.constData(), maxText.constData(), minText.constData()};
    // Without a typed Vref the struct's default stays, as the page's box does.
    if (!vref.isEmpty()) input.Vref = vrefText.constData();
    QCOMPARE(lines, Dec(FormLines(kelmora::Series::E6, input, 2)));
    QVERIFY(reports.isEmpty());
  }

  // The pin current's own edit reaches the calculation: its term moves Vout.
  void thePinCurrentMovesVout() {
    OpenPage();
    // E6 stays selected and E24 joins it, so the mask below holds both.
    QTest::mouseClick(form->SBE24, Qt::LeftButton);
    const kelmora::SeriesMask mask = kelmora::Series::E6 | kelmora::Series::E24;
    const QStringList without = Lines();
    QCOMPARE(without, Dec(FormLines(mask, StartInput(TLegFormKind::Feedback), 2)));
    // Covers a positive and a negative current and one with a decimal point. Dec changes only the
    // typed text; the expected lines are computed from the text with ".".
    for (const char* current : {"10u", "-2u", "0.00001"}) {
      Type(Page()->PinCurrentEdit, Dec(QString::fromLatin1(current)), true);
      // Starts from the page's first inputs in each pass, so the current is the only difference
      // from the lines in `without`.
      TFormInput input = StartInput(TLegFormKind::Feedback);
      input.PinCurrent = current;
      QCOMPARE(Lines(), Dec(FormLines(mask, input, 2)));
      // The comparison above would also hold if the calculation ignored the current on both sides;
      // this shows that it has an effect.
      QVERIFY2(Lines() != without, current);
    }
    QVERIFY(reports.isEmpty());
  }

  // With 3 parts, five lines of two parts, then five of three, beside the window's thread.
  void threePartsAddThreePartLines_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("Feedback") << int(TLegFormKind::Feedback);
    QTest::newRow("Gain") << int(TLegFormKind::Gain);
    QTest::newRow("Ratio") << int(TLegFormKind::Ratio);
  }

  void threePartsAddThreePartLines() {
    QFETCH(int, kind);
    OpenPage();
    Page()->FormKindCombo->setFocus();
    while (Page()->Kind() != TLegFormKind(kind)) Key(Qt::Key_Down);
    const TFormInput input = StartInput(TLegFormKind(kind));
    // Also settles the list at two parts before the step up, so the pending run checked below can
    // only come from that step.
    QCOMPARE(Lines(), Dec(FormLines(kelmora::Series::E6, input, 2)));
    Key(Qt::Key_T, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), Page()->FormPartsSpin);
    Key(Qt::Key_Up);
    // Awaited, not done: it runs beside the window's thread.
    QVERIFY(form->CalcRun.Awaited());
    QCOMPARE(Page()->FormPartsSpin->value(), 3);
    // Waits for the pending run; reading the model directly at this point could give the lines of
    // the run before.
    const QStringList lines = Lines();
    QCOMPARE(lines, Dec(FormLines(kelmora::Series::E6, input, 3)));
    QCOMPARE(lines.size(), 10);
    for (qsizetype i = 0; i < lines.size(); ++i) QCOMPARE(PartCount(lines[i]), i < 5 ? 2 : 3);
    QVERIFY(reports.isEmpty());
  }

  void badInputShowsTheErrorBoxAndKeepsTheTexts_data() {
    QTest::addColumn<int>("kind");
    // The edit's object name, by which the case finds it on the page.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    // Also selects how the error arrives: 2 parts run on the window's thread and open the box,
    // while 3 or 4 run beside it and report when they end.
    QTest::addColumn<int>("parts");
    // A part of the message that must appear. It quotes the typed text, so it goes through Dec
    // like the text itself.
    QTest::addColumn<QString>("names");
    QTest::newRow("Vout below Vref") << int(TLegFormKind::Feedback) << "VoutEdit" << "0.5" << 2
                                     << "Vout must be above Vref: '0.5'";
    // The limit itself is refused: Vout has to lie above Vref, not at it.
    QTest::newRow("Vout at Vref") << int(TLegFormKind::Feedback) << "VoutEdit" << "0.8" << 2
                                  << "Vout must be above Vref: '0.8'";
    QTest::newRow("Vout at Vref, 3 parts") << int(TLegFormKind::Feedback) << "VoutEdit" << "0.8" << 3
                                           << "Vout must be above Vref: '0.8'";
    QTest::newRow("Vref 0") << int(TLegFormKind::Feedback) << "VrefEdit" << "0" << 2 << "Vref must be above 0: '0'";
    // The voltage box takes a plain number, so the letter notation used for resistors is an error
    // here.
    QTest::newRow("Vout no number") << int(TLegFormKind::Feedback) << "VoutEdit" << "3V3" << 2
                                    << "'3V3' is not a valid floating point value";
    QTest::newRow("pin current no number") << int(TLegFormKind::Feedback) << "PinCurrentEdit" << "1x" << 2
                                           << "'1x' is not a valid floating point value";
    // The text reads as a number; it is refused for what it does to the results.
    QTest::newRow("pin current that turns every Vout negative")
        << int(TLegFormKind::Feedback) << "PinCurrentEdit" << "-1" << 2 << "Pin current makes every Vout negative: '-1'";
    QTest::newRow("tolerance 100") << int(TLegFormKind::Feedback) << "VrefTolEdit" << "100" << 2
                                   << "Vref's tolerance must be a percentage from 0 up to below 100: '100'";
    QTest::newRow("tolerance x") << int(TLegFormKind::Feedback) << "VrefTolEdit" << "x" << 2
                                 << "Vref's tolerance must be a percentage from 0 up to below 100: 'x'";
    QTest::newRow("tolerance x, 4 parts") << int(TLegFormKind::Feedback) << "VrefTolEdit" << "x" << 4
                                          << "Vref's tolerance must be a percentage from 0 up to below 100: 'x'";
    // The limit of the range: a gain of 1 would need R1 / R2 = 0.
    QTest::newRow("Gain 1") << int(TLegFormKind::Gain) << "GainEdit" << "1" << 2 << "Gain must be above 1: '1'";
    QTest::newRow("Gain 0.5, 3 parts") << int(TLegFormKind::Gain) << "GainEdit" << "0.5" << 3
                                       << "Gain must be above 1: '0.5'";
    QTest::newRow("Ratio 0") << int(TLegFormKind::Ratio) << "RatioKEdit" << "0" << 2 << "Ratio must be above 0: '0'";
    QTest::newRow("Ratio -1") << int(TLegFormKind::Ratio) << "RatioKEdit" << "-1" << 2 << "Ratio must be above 0: '-1'";
  }

  // The error box, once; the list empty; every text of the page as it was typed.
  void badInputShowsTheErrorBoxAndKeepsTheTexts() {
    QFETCH(int, kind);
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(int, parts);
    QFETCH(QString, names);
    OpenPage();
    Page()->FormKindCombo->setFocus();
    while (Page()->Kind() != TLegFormKind(kind)) Key(Qt::Key_Down);
    Page()->FormPartsSpin->setValue(parts);
    // Shows that there are lines for the error to clear, and waits for the run that the new number
    // of parts may have started, so that a later report belongs to the Enter.
    QVERIFY(!Lines().isEmpty());
    auto* bad = Page()->findChild<QLineEdit*>(edit);
    QVERIFY(bad);
    // No Enter yet: the texts have to be noted with the bad one in place and before the run that
    // rejects it.
    Type(bad, Dec(text), false);
    QStringList texts;
    // The search goes through all levels, so it also finds the edit inside the parts spin box,
    // whose text is compared with the others.
    const QList<QLineEdit*> edits = Page()->findChildren<QLineEdit*>();
    for (const QLineEdit* each : edits) texts << each->text();
    QString message;
    // The default is two parts, the number that runs on the window's thread. BoxesOnEnter puts the
    // real error report back for the length of its key press; the other branch keeps the
    // collecting one.
    if (parts == kelmora::DefaultDividerParts) {
      // On the window's thread: the box itself.
      const TShownBoxes shown = BoxesOnEnter(bad);
      QCOMPARE(shown.count, 1);
      QCOMPARE(shown.title, QStringLiteral("Kelmora"));
      QCOMPARE(shown.icon, QMessageBox::Critical);
      message = shown.text;
    } else {
      // Beside it: the report once the run ends.
      Key(Qt::Key_Return);
      WaitForRun();
      // The report may come a little after the run has stopped being awaited, so this retries
      // instead of checking once.
      QTRY_COMPARE(reports.size(), 1);
      message = reports.first();
    }
    QVERIFY2(message.contains(Dec(names)), qPrintable(message));
    QVERIFY(Lines().isEmpty());
    QStringList after;
    for (const QLineEdit* each : edits) after << each->text();
    // Compares the edits in the same order as before, so a text that was reset, corrected or
    // reformatted shows up.
    QCOMPARE(after, texts);
    QCOMPARE(Page()->Kind(), TLegFormKind(kind));
    QCOMPARE(Page()->FormPartsSpin->value(), parts);
  }

  // The reference's tolerance enters a feedback line's worst case beside its parts'.
  void theTooltipCountsTheReferenceTolerance() {
    OpenPage();
    Type(Page()->VrefTolEdit, Dec(QStringLiteral("1.5")), true);
    const QStringList lines = Lines();
    QVERIFY(!lines.isEmpty());
    QListView* list = form->ResultsLB;
    const QPoint at = list->visualRect(list->model()->index(0, 0)).center();
    QTest::mouseMove(list->viewport(), at);
    // Sent directly, so the case doesn't depend on how long the pointer must rest before a tooltip
    // appears. The event needs the position both in the viewport and on the screen.
    QHelpEvent hover(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &hover);
    QTRY_VERIFY(QToolTip::isVisible());
    // Read before the tooltip is hidden, as its text is gone afterwards.
    const QString tip = QToolTip::text();
    QToolTip::hideText();
    QVERIFY2(tip.contains(Dec(QStringLiteral(" % parts and a 1.5 % reference: Vout "))), qPrintable(tip));

    // The worst case of the line's legs with the reference at 1.5 %, and without it.
    const QStringList columns = lines.first().split(QLatin1Char('\t'));
    // The page's start inputs as numbers, with no pin current. They have to agree with StartInput
    // and the defaults of TFormInput, or the worst cases below would be those of another question.
    kelmora::TLegForm asked{TLegFormKind::Feedback, 3.3L, 0.8L, 0};
    // Builds the expected text from the legs of the listed line itself, so only the tolerance
    // differs between the calls.
    const auto worstCase = [&](std::optional<kelmora::TTolerance> tolerance) {
      const auto parts = kelmora::TLineParts::OfForm(kelmora::ReadNetwork(columns[1].toStdString()),
                                                     kelmora::ReadNetwork(columns[2].toStdString()), asked, tolerance);
      const std::string separator = QString(QLocale::system().decimalPoint()).toStdString();
      return QString::fromStdString(kelmora::WorstCaseText(parts, {kelmora::Series::E6, {}}, separator));
    };
    QCOMPARE(tip, worstCase(kelmora::TTolerance::Read("1.5")));
    // Without this, a tolerance that is accepted but left out of the sum would go unnoticed.
    QVERIFY(tip != worstCase(std::nullopt));

    // Without a tolerance, the parts' worst case alone.
    Type(Page()->VrefTolEdit, QString(), true);
    // The tolerance belongs to the tooltip alone: taking it away leaves the listed lines as they
    // were.
    QCOMPARE(Lines(), lines);
    // Asks the model directly; the way from hovering to the tooltip has been checked above.
    const QString plain = list->model()->index(0, 0).data(Qt::ToolTipRole).toString();
    QCOMPARE(plain, worstCase(std::nullopt));
    QVERIFY2(!plain.contains(QStringLiteral("reference")), qPrintable(plain));
    QVERIFY(reports.isEmpty());
  }

  // Each form's access keys take the focus to their boxes, and no two
  // controls of the page stand over each other.
  void accessKeysAndLayoutOfEachForm_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("Feedback") << int(TLegFormKind::Feedback);
    QTest::newRow("Gain") << int(TLegFormKind::Gain);
    QTest::newRow("Ratio") << int(TLegFormKind::Ratio);
  }

  void accessKeysAndLayoutOfEachForm() {
    QFETCH(int, kind);
    OpenPage();
    Page()->FormKindCombo->setFocus();
    while (Page()->Kind() != TLegFormKind(kind)) Key(Qt::Key_Down);
    SelectRow(0);
    // The shortcuts of the list's menu share the window with the access keys. Qt triggers neither
    // of two equal shortcuts, so a clash would leave both dead.
    QList<QKeySequence> menuKeys;
    for (QAction* action : form->PopupMenu->actions()) menuKeys << action->shortcut();
    QList<QKeySequence> keys;
    int labels = 0;
    for (QLabel* label : Page()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
      // Labels of the other forms are hidden, so two forms may use the same key for different
      // boxes.
      if (!label->isVisible()) continue;
      ++labels;
      // The key after the "&" in the text, with Alt: "&T" gives Alt+T, and a text without "&"
      // gives an empty sequence.
      const QKeySequence key = QKeySequence::mnemonic(label->text());
      QVERIFY2(!key.isEmpty() && label->buddy() && label->buddy()->isVisible(), qPrintable(label->objectName()));
      QVERIFY2(!menuKeys.contains(key) && !keys.contains(key), qPrintable(label->objectName()));
      keys << key;
      // Puts the focus somewhere other than the buddy, so the key has to move it. When the buddy
      // is this very edit, the next line starts from FormRoMinEdit instead.
      Page()->FormRoMaxEdit->setFocus();
      if (label->buddy() == Page()->FormRoMaxEdit) Page()->FormRoMinEdit->setFocus();
      QTest::keyClick(Focused(), key[0].key(), key[0].keyboardModifiers());
      QVERIFY2(Focused() == label->buddy(), qPrintable(label->objectName()));
    }
    // Four labels are there in every form, plus one for each input of the chosen one: 4 + 4 = 8
    // for Feedback, 4 + 1 = 5 for Gain and for Ratio.
    QCOMPARE(labels, 4 + static_cast<int>(InputsOf(TLegFormKind(kind)).size()));

    // Maps to the window's coordinates, since the widgets compared below have different parents.
    const auto rectOf = [this](const QWidget* widget) {
      return QRect(widget->mapTo(form.get(), QPoint(0, 0)), widget->size());
    };
    QList<QWidget*> controls;
    // Direct children only: the inner edit of a spin box lies over its own parent and would count
    // as an overlap.
    for (QWidget* control : Page()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (control->isVisible()) controls << control;
    }
    const QRect page = rectOf(Page());
    for (QWidget* control : controls) QVERIFY2(page.contains(rectOf(control)), qPrintable(control->objectName()));
    // Added after the check against the page's rect, which concerns the page's own controls; these
    // belong to the window and must only stay clear of them.
    controls << static_cast<QWidget*>(form->BandPicture) << form->ResPanel << form->ERBtnPanel << form->CloseBtn;
    for (qsizetype i = 0; i < controls.size(); ++i) {
      QVERIFY2(controls[i]->isVisible(), qPrintable(controls[i]->objectName()));
      // Starts after i, so each pair is compared once and no control with itself. Rects that
      // merely touch share no pixel and don't intersect.
      for (qsizetype j = i + 1; j < controls.size(); ++j) {
        QVERIFY2(!rectOf(controls[i]).intersects(rectOf(controls[j])),
                 qPrintable(controls[i]->objectName() + QStringLiteral(" over ") + controls[j]->objectName()));
      }
    }
    // A label's text, not its widget's rect, stands left of its box.
    for (const QLabel* label : Page()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
      if (!label->isVisible()) continue;
      // Measured with the mnemonic flag, so the "&" adds no width.
      const QRect text(rectOf(label).topLeft(), label->fontMetrics().size(Qt::TextShowMnemonic, label->text()));
      // right() is the last pixel inside the rect, so the text has to end before the box's first
      // pixel.
      QVERIFY2(text.right() < rectOf(label->buddy()).left(), qPrintable(label->objectName()));
    }
  }

  // The band picture shows every part of R1 and R2 of the selected line.
  void theBandPictureShowsEveryPartOfBothLegs() {
    OpenPage();
    Key(Qt::Key_T, Qt::AltModifier);
    Key(Qt::Key_Up);
    // Pressed without waiting, so the run for three parts may still be under way when four are
    // asked for; Lines() then has to give the lines for four.
    Key(Qt::Key_Up);
    const QStringList lines = Lines();
    // Five lines each for two, three and four parts, so row 14, the last, is one of four parts.
    QCOMPARE(lines.size(), 15);
    SelectRow(14);
    const QStringList columns = lines[14].split(QLatin1Char('\t'));
    QStringList parts;
    // The columns of R1 and R2. R1's parts come first, and the picture has to show them in that
    // order.
    for (const int leg : {1, 2}) {
      for (const float part : kelmora::PartsOf(kelmora::ReadNetwork(columns[leg].toStdString()))) {
        parts << QString::fromStdString(kelmora::LetterCode(part));
      }
    }
    QCOMPARE(parts.size(), 4);
    QStringList shown;
    // Every place of the picture must have a label, and the comparison below holds only if
    // MaxResistors equals the four parts of this line.
    for (int i = 0; i < kelmora::TBandPicture::MaxResistors; ++i) {
      const auto label = form->BandPicture->Label(i);
      QVERIFY(label);
      shown << label->Text;
    }
    QCOMPARE(shown, parts);
  }
};

// The exit status is that of Qt Test: 0 when every case passed.
int main(int argc, char* argv[]) { return RunWindowTest<TMainFormFormTest>(argc, argv); }

#include "main_form_form_test.moc"
