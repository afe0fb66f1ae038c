// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// What every window test shares: a fresh window for each case, shown and
// active, whose error reports are collected in `reports` instead of shown;
// the modal watchdog around it; and the ways a user drives it (keys, clicks,
// typing) and reads it back (the list's lines, the headers shown). The cases
// are written with "." where the window writes the locale's decimal separator.

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QList>
#include <QListView>
#include <QLocale>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <QScrollBar>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStyleOptionSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>

#include "calc/network/network_calc.h"
#include "calc/parts_set.h"
#include "calc/results_list.h"
#include "engine/pref_table.h"
#include "modal_watchdog.h"
#include "test_settings.h"
#include "ui/main_form.h"
#include "ui/results_view.h"

namespace kelmora::testing {

// The window writes the locale's decimal separator; the cases are written with ".".
inline QString Dec(QString text) { return text.replace(QLatin1Char('.'), QLocale::system().decimalPoint()); }

inline QStringList Dec(const QStringList& lines) {
  QStringList result;
  for (const QString& line : lines) result << Dec(line);
  return result;
}

inline const QStringList StartLines{QStringLiteral("18.70-\t1k  "), QStringLiteral("21.95 \t1k5 ")};
inline const QStringList DividerStartLines{
    QStringLiteral("0.00-\t10k \t10k \t5k  "), QStringLiteral("0.00-\t15k \t15k \t7k5 "),
    QStringLiteral("0.00-\t2k2 \t2k2 \t1k1 "), QStringLiteral("0.00-\t3k3 \t3k3 \t1k65"),
    QStringLiteral("0.00-\t4k7 \t4k7 \t2k35"), QStringLiteral("0.00-\t6k8 \t6k8 \t3k4 ")};

// The pages in tab order.
enum TPage { Nearest, Series, Parallel, Divider, Network, Form, About };

// The one- and two-part networks of E24 for 1k234, as the command line
// prints them: by part count, then by error.
inline const QStringList Network1k234E24OnePart{QStringLiteral("2.76-\t1k2"), QStringLiteral("5.35 \t1k3"),
                                                QStringLiteral("10.86-\t1k1"), QStringLiteral("18.96-\t1k"),
                                                QStringLiteral("21.56 \t1k5")};
inline const QStringList Network1k234E24TwoParts =
    Network1k234E24OnePart + QStringList{QStringLiteral("0.0647-\t24k|1k3"), QStringLiteral("0.0810-\t1k2+33R"),
                                         QStringLiteral("0.162 \t1k2+36R"), QStringLiteral("0.196-\t3k9|1k8"),
                                         QStringLiteral("0.324-\t1k1+130R")};

// The lines that the Network calculation itself gives for these inputs, from
// a search of the test's own, in the window's list order, written with ".".
inline QStringList NetworkLines(kelmora::SeriesMask mask, const QString& text, int maxParts) {
  kelmora::TResultsList results;
  kelmora::TNetworkSearch search(kelmora::PartsFromSelection(mask, kelmora::DefaultPartsMin, kelmora::DefaultPartsMax));
  const kelmora::TCalcContext calc{results, mask, kelmora::ListingLimit(mask, kelmora::StartErrLimit), "."};
  kelmora::CalcNetwork(calc, text.toStdString(), search, maxParts);
  QStringList lines;
  for (const std::string& line : results.Lines()) lines << QString::fromStdString(line);
  return lines;
}

class TMainFormFixture : public QObject {
  Q_OBJECT

protected:
  std::unique_ptr<kelmora::TMainForm> form;
  QStringList reports;
  bool boxExpected = false;
  TModalWatchdog watchdog;
  std::function<void(const QString&)> defaultReport;

  // The lines of a run beside the window's thread arrive once it ends: waits for them.
  void WaitForRun() const {
    if (!QTest::qWaitFor([this] { return !form->CalcRun.Awaited(); }, 10000)) qFatal("a run never ended");
  }
  // The list's lines, once the run under way, if any, has ended.
  QStringList Lines() const {
    WaitForRun();
    QStringList lines;
    const QAbstractItemModel* model = form->ResultsLB->model();
    for (int row = 0; row < model->rowCount(); ++row) lines << model->index(row, 0).data().toString();
    return lines;
  }
  QWidget* Focused() const {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : form.get();
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Focused(), key, modifiers);
  }
  void ClickTab(TPage page) {
    QTabBar* bar = form->PCMain->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
  }
  // Replaces the edit's text by typing, as a user would; Enter only when asked.
  void Type(QLineEdit* edit, const QString& text, bool enter) {
    QVERIFY2(edit->isVisible(), qPrintable(edit->objectName()));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    if (enter) QTest::keyClick(edit, Qt::Key_Return);
  }
  // Through the window, as the platform delivers it, so that Qt turns the
  // press into a context-menu event.
  void RightClick(QWidget* widget, QPoint at) {
    QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, widget->mapTo(form.get(), at));
  }
  // Clicks the row, scrolled into view first as a user would.
  void SelectRow(int row) {
    QListView* list = form->ResultsLB;
    list->scrollTo(list->model()->index(row, 0));
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    QVERIFY(list->viewport()->rect().contains(rect.center()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(list->selectionModel()->selectedIndexes().size(), 1);
  }
  // The results header named `name` (NearResHeader, SPResHeader, …).
  QHeaderView* Header(const char* name) const {
    auto* header = form->ResPanel->findChild<QHeaderView*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    if (!header) qFatal("no results header %s", name);
    return header;
  }
  QList<QHeaderView*> ShownHeaders() const {
    QList<QHeaderView*> shown;
    for (QHeaderView* header : form->ResPanel->findChildren<QHeaderView*>(Qt::FindDirectChildrenOnly)) {
      if (!header->isHidden()) shown << header;
    }
    return shown;
  }
  QLineEdit* ValueEdit(TPage page) const {
    return page == Nearest ? form->TSNearest->NearValEdit
           : page == Series ? form->TSSeries->SerValEdit
           : page == Network ? form->TSNetwork->NetValEdit
                             : form->TSParallel->ParValEdit;
  }
  QList<QLineEdit*> ValueEdits() const {
    return {form->TSNearest->NearValEdit, form->TSSeries->SerValEdit, form->TSParallel->ParValEdit,
            form->TSNetwork->NetValEdit};
  }
  // A click on one of the spin box's arrows, where the style draws it.
  void ClickSpinArrow(QSpinBox* spin, QStyle::SubControl arrow) {
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxEditField;
    option.buttonSymbols = spin->buttonSymbols();
    option.frame = spin->hasFrame();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QRect rect = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, spin);
    QVERIFY2(rect.isValid(), "the style draws the arrow");
    QTest::mouseClick(spin, Qt::LeftButton, {}, rect.center());
  }
  // Drives a spin box by a space-separated list of steps: "down", "up",
  // "pageup", "pagedown", "click-down", "click-up", "enter", "keypad-enter",
  // "type-TEXT" (select all, then type TEXT); each step's run ends before the next step.
  void SpinSteps(QSpinBox* spin, const QString& steps) {
    for (const QString& step : steps.split(QLatin1Char(' '))) {
      WaitForRun();
      if (step == QLatin1String("down")) Key(Qt::Key_Down);
      else if (step == QLatin1String("up")) Key(Qt::Key_Up);
      else if (step == QLatin1String("pageup")) Key(Qt::Key_PageUp);
      else if (step == QLatin1String("pagedown")) Key(Qt::Key_PageDown);
      else if (step == QLatin1String("click-down")) ClickSpinArrow(spin, QStyle::SC_SpinBoxDown);
      else if (step == QLatin1String("click-up")) ClickSpinArrow(spin, QStyle::SC_SpinBoxUp);
      else if (step == QLatin1String("enter")) Key(Qt::Key_Return);
      else if (step == QLatin1String("keypad-enter")) Key(Qt::Key_Enter, Qt::KeypadModifier);
      else if (step.startsWith(QLatin1String("type-"))) {
        Key(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), step.mid(5));
      } else QFAIL(qPrintable(step));
    }
  }
  // A click on one of the scroll bar's arrows, where the style draws it.
  void ClickScrollArrow(QScrollBar* bar, QStyle::SubControl arrow) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    if (bar->orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
    const QRect rect = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, arrow, bar);
    QVERIFY2(rect.isValid(), "the style draws the arrow");
    QTest::mouseClick(bar, Qt::LeftButton, {}, rect.center());
  }
  // Redraws of the list, the visible trace of each calculation run.
  int ResetsOf(const std::function<void()>& action) {
    QSignalSpy resets(form->ResultsModel, &QAbstractItemModel::modelReset);
    action();
    WaitForRun();
    return static_cast<int>(resets.count());
  }

  struct TShownBoxes {
    int count = 0;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::TextFormat format = Qt::AutoText;
  };
  // Presses Enter in the edit with the real error report in place; reads each
  // box that it opens (the last one's details are kept) and closes it with OK.
  TShownBoxes BoxesOnEnter(QLineEdit* edit) {
    const auto watch = form->ReportError;
    form->ReportError = defaultReport;
    boxExpected = true;
    TShownBoxes shown;
    // Runs inside each box's own event loop, which the Enter below opens.
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || box->property("read").toBool()) return;
      box->setProperty("read", true);
      ++shown.count;
      shown.title = box->windowTitle();
      shown.text = box->text();
      shown.icon = box->icon();
      shown.buttons = box->standardButtons();
      shown.format = box->textFormat();
      // Clicked once the box's loop runs; a click during its show() would be lost.
      QTimer::singleShot(50, box, [box] { QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton); });
    });
    closer.start(10);
    QTest::keyClick(edit, Qt::Key_Return);
    closer.stop();
    boxExpected = false;
    form->ReportError = watch;
    return shown;
  }

  // Run by Qt Test around every case of a derived test class.
protected slots:
  void init() {
    reports.clear();
    boxExpected = false;
    form = std::make_unique<kelmora::TMainForm>();
    defaultReport = form->ReportError;
    form->ReportError = [this](const QString& text) { reports << text; };
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    watchdog.Start(&boxExpected);
  }

  void cleanup() {
    const QStringList unexpectedBoxes = watchdog.Stop();
    form.reset();
    QVERIFY2(unexpectedBoxes.isEmpty(), qPrintable(unexpectedBoxes.join(QStringLiteral(" | "))));
  }
};

// The main function of a window test program: headless unless a platform is asked for.
template <class TTest>
int RunWindowTest(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const TTestSettings settings;
  TTest test;
  return QTest::qExec(&test, argc, argv);
}

} // namespace kelmora::testing
