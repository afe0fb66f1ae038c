// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers

// The Divider page's number of parts: the lines for each, whichever way it is
// set, its access key, and the walk kept for two; and three and four parts
// run beside the window's thread, which a slow input never holds.

#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QToolButton>

#include "calc/network/divider_calc.h"
#include "main_form_fixture.h"
#include "ui/band_picture.h"

using namespace kelmora::testing;

namespace {

// The lines that the Divider calculation itself gives, from a search of the
// test's own, in the window's list order, written with ".".
QStringList DividerLines(kelmora::SeriesMask mask, const char* ratio, const char* roMax, const char* roMin, int parts) {
  kelmora::TResultsList results;
  kelmora::TNetworkSearch search(kelmora::PartsFromSelection(mask, kelmora::DefaultPartsMin, kelmora::DefaultPartsMax));
  const kelmora::TCalcContext calc{results, mask, kelmora::ListingLimit(mask, kelmora::StartErrLimit), "."};
  kelmora::CalcDividerNetworks(calc, {ratio, "1", roMax, roMin}, search, parts);
  QStringList lines;
  for (const std::string& line : results.Lines()) lines << QString::fromStdString(line);
  return lines;
}

} // namespace

class TMainFormDividerTest : public TMainFormFixture {
  Q_OBJECT

  void TypeRange(const char* ratio, const char* roMax, const char* roMin) {
    Type(form->TSDivider->RatioEdit, Dec(QString::fromLatin1(ratio)), false);
    Type(form->TSDivider->RoMaxEdit, QString::fromLatin1(roMax), false);
    Type(form->TSDivider->RoMinEdit, QString::fromLatin1(roMin), true);
  }

  // E192 alone and four parts; then the slow input typed, without Enter.
  void SetUpSlowInput() {
    Key(Qt::Key_D, Qt::AltModifier);
    QTest::mouseClick(form->SBE192, Qt::LeftButton);
    QTest::mouseClick(form->SBE6, Qt::LeftButton);
    form->TSDivider->DivPartsSpin->setFocus();
    SpinSteps(form->TSDivider->DivPartsSpin, QStringLiteral("up up"));
    QCOMPARE(form->TSDivider->DivPartsSpin->value(), 4);
    QCOMPARE(Lines().size(), 15);
    Type(form->TSDivider->RatioEdit, Dec(QStringLiteral("0.9999")), false);
    Type(form->TSDivider->RoMaxEdit, QStringLiteral("1G"), false);
    Type(form->TSDivider->RoMinEdit, QStringLiteral("1R"), false);
  }
  // A run is awaited: the list empty, the busy bar and Cancel shown.
  void VerifyRunning() {
    QVERIFY(form->CalcRun.Awaited());
    QVERIFY(form->BusyBar->isVisible());
    QVERIFY(form->CancelBtn->isVisible());
    QCOMPARE(form->ResultsModel->rowCount(), 0);
  }
  void VerifyIdle() {
    QVERIFY(!form->CalcRun.Awaited());
    QVERIFY(!form->BusyBar->isVisible());
    QVERIFY(!form->CancelBtn->isVisible());
  }

private slots:
  // The key returns at once: the edit takes further keys while the search
  // runs, and the lines come when it ends.
  void aSlowInputLeavesTheWindowFree() {
    SetUpSlowInput();
    QSignalSpy ended(&form->CalcRun, &kelmora::TBackgroundRun::AwaitedChanged);
    Key(Qt::Key_Return);
    VerifyRunning();
    QTest::keyClicks(form->TSDivider->RoMinEdit, QStringLiteral("23"));
    QCOMPARE(form->TSDivider->RoMinEdit->text(), QStringLiteral("1R23"));
    QVERIFY(form->CalcRun.Awaited());
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 2, 10000);
    VerifyIdle();
    QCOMPARE(Lines(), Dec(DividerLines(kelmora::Series::E192, "0.9999", "1G", "1R", 4)));
    QVERIFY(reports.isEmpty());
  }

  // A newer input drops the older run, whose lines never show; the newer one's do.
  void aNewerInputReplacesTheOlder() {
    SetUpSlowInput();
    QStringList seen;
    connect(form->ResultsModel, &QAbstractItemModel::modelReset, this, [this, &seen] {
      const QAbstractItemModel* model = form->ResultsLB->model();
      if (model->rowCount() > 0) seen << model->index(0, 0).data().toString();
    });
    Key(Qt::Key_Return);
    VerifyRunning();
    Type(form->TSDivider->RatioEdit, Dec(QStringLiteral("0.3")), false);
    Type(form->TSDivider->RoMaxEdit, QStringLiteral("5k"), false);
    Type(form->TSDivider->RoMinEdit, QStringLiteral("2k"), true);
    VerifyRunning();
    const QStringList newer = Dec(DividerLines(kelmora::Series::E192, "0.3", "5k", "2k", 4));
    QCOMPARE(Lines(), newer);
    VerifyIdle();
    QCOMPARE(seen, QStringList{newer.first()});
    // Nothing of the older run arrives later.
    QTest::qWait(300);
    QCOMPARE(Lines(), newer);
    QCOMPARE(seen.size(), 1);
    QVERIFY(reports.isEmpty());
  }

  // Cancel, by a click or by Escape, drops the run: the list stays empty.
  void cancelDropsTheRun_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("clicked") << false;
    QTest::newRow("Escape") << true;
  }
  void cancelDropsTheRun() {
    QFETCH(bool, byKey);
    SetUpSlowInput();
    const int resets = ResetsOf([this, byKey] {
      Key(Qt::Key_Return);
      VerifyRunning();
      if (byKey) Key(Qt::Key_Escape);
      else QTest::mouseClick(form->CancelBtn, Qt::LeftButton);
      VerifyIdle();
    });
    // The start's clear alone.
    QCOMPARE(resets, 1);
    QTRY_VERIFY_WITH_TIMEOUT(!form->CalcRun.Busy(), 10000);
    QCoreApplication::processEvents();
    QVERIFY(Lines().isEmpty());
    QCOMPARE(form->TSDivider->RoMinEdit->text(), QStringLiteral("1R"));
    // The same input again runs anew.
    Key(Qt::Key_Return);
    VerifyRunning();
    QCOMPARE(Lines(), Dec(DividerLines(kelmora::Series::E192, "0.9999", "1G", "1R", 4)));
    QVERIFY(reports.isEmpty());
  }

  // An error raised by a run beside the window's thread is reported on the
  // window's thread as that of a run on it: the same text, the list empty.
  void anErrorOfARunBesideIsReported() {
    Key(Qt::Key_D, Qt::AltModifier);
    bool onWindowThread = true;
    form->ReportError = [this, &onWindowThread](const QString& text) {
      onWindowThread = onWindowThread && QThread::currentThread() == qApp->thread();
      reports << text;
    };
    Type(form->TSDivider->RatioEdit, QStringLiteral("x"), true);
    QCOMPARE(reports.size(), 1);
    QVERIFY(Lines().isEmpty());
    form->TSDivider->DivPartsSpin->setFocus();
    for (int parts = 3; parts <= 4; ++parts) {
      Key(Qt::Key_Up);
      QTRY_COMPARE(reports.size(), parts - 1);
      QCOMPARE(reports.last(), reports.first());
      VerifyIdle();
      QVERIFY(Lines().isEmpty());
    }
    QVERIFY(onWindowThread);
  }

  void partsSpinBoxByKeyAndMouse_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("parts");
    QTest::addColumn<int>("runs");
    QTest::newRow("Up key") << QStringLiteral("up") << 3 << 1;
    QTest::newRow("Up key twice") << QStringLiteral("up up") << 4 << 2;
    QTest::newRow("Up key at 4") << QStringLiteral("up up up") << 4 << 2;
    QTest::newRow("Down key at 2") << QStringLiteral("down") << 2 << 0;
    QTest::newRow("Page Up") << QStringLiteral("pageup") << 4 << 1;
    QTest::newRow("up arrow clicked") << QStringLiteral("click-up") << 3 << 1;
    QTest::newRow("up, down arrows clicked") << QStringLiteral("click-up click-down") << 2 << 2;
    QTest::newRow("4 typed, Enter") << QStringLiteral("type-4 enter") << 4 << 1;
    QTest::newRow("3 typed, keypad Enter") << QStringLiteral("type-3 keypad-enter") << 3 << 1;
    QTest::newRow("3 typed without Enter") << QStringLiteral("type-3") << 2 << 0;
    QTest::newRow("1 typed, Enter") << QStringLiteral("type-1 enter") << 2 << 1;
  }

  void partsSpinBoxByKeyAndMouse() {
    QFETCH(QString, action);
    QFETCH(int, parts);
    QFETCH(int, runs);
    Key(Qt::Key_D, Qt::AltModifier);
    QTest::mouseClick(form->SBE12, Qt::LeftButton);
    TypeRange("0.3", "5k", "2k");
    const int oneRun = ResetsOf([this] { Key(Qt::Key_Return); });
    QVERIFY(oneRun > 0);
    const kelmora::SeriesMask mask = kelmora::Series::E6 | kelmora::Series::E12;
    QCOMPARE(Lines(), Dec(DividerLines(mask, "0.3", "5k", "2k", 2)));
    QSpinBox* spin = form->TSDivider->DivPartsSpin;
    spin->setFocus();
    const int resets = ResetsOf([&] { SpinSteps(spin, action); });
    QCOMPARE(resets, runs * oneRun);
    QCOMPARE(spin->value(), parts);
    const QStringList shown = Lines();
    QCOMPARE(shown, Dec(DividerLines(mask, "0.3", "5k", "2k", parts)));
    if (parts > 2) QCOMPARE(shown.size(), 5 * (parts - 1));
    QVERIFY(reports.isEmpty());
  }

  // The known case of the command line's documentation, E24 with three parts.
  void threePartsOfE24ForAThirdOfTheVoltage() {
    Key(Qt::Key_D, Qt::AltModifier);
    QTest::mouseClick(form->SBE24, Qt::LeftButton);
    QTest::mouseClick(form->SBE6, Qt::LeftButton);
    form->TSDivider->DivPartsSpin->setFocus();
    Key(Qt::Key_Up);
    TypeRange("0.3", "5k", "2k");
    const QStringList expected{
        QStringLiteral("0.00-\t9k1\t3k9\t2k73"),      QStringLiteral("0.212-\t11k\t4k7\t3k29"),
        QStringLiteral("0.233 \t10k\t4k3\t3k01"),     QStringLiteral("0.358 \t13k\t5k6\t3k91"),
        QStringLiteral("0.585-\t12k\t5k1\t3k58"),      QStringLiteral("0.00-\t10k\t10k|7k5\t3k  "),
        QStringLiteral("0.00-\t16k\t16k|12k\t4k8 "),  QStringLiteral("0.00-\t6k8\t6k8|5k1\t2k04"),
        QStringLiteral("0.00-\t6k8+5k1\t5k1\t3k57"), QStringLiteral("0.00-\t4k3+2k7\t3k\t2k1 ")};
    QCOMPARE(Lines(), Dec(expected));
    // The search stays while the parts do: a run with four reuses it.
    kelmora::TNetworkSearch* kept = &form->NetworkSearch.For({kelmora::Series::E24});
    form->TSDivider->DivPartsSpin->setFocus();
    Key(Qt::Key_Up);
    QCOMPARE(Lines().size(), 15);
    QCOMPARE(&form->NetworkSearch.For({kelmora::Series::E24}), kept);
    QVERIFY(reports.isEmpty());
  }

  void altTTakesTheFocusToThePartsSpinBox() {
    Key(Qt::Key_D, Qt::AltModifier);
    form->TSDivider->RatioEdit->setFocus();
    const QString ratio = form->TSDivider->RatioEdit->text();
    const QStringList before = Lines();
    Key(Qt::Key_T, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), form->TSDivider->DivPartsSpin);
    QCOMPARE(form->PCMain->currentWidget(), form->TSDivider);
    QCOMPARE(form->TSDivider->RatioEdit->text(), ratio);
    QCOMPARE(Lines(), before);
    QCOMPARE(Lines(), Dec(DividerStartLines));
    Key(Qt::Key_Up);
    QCOMPARE(Lines(), Dec(DividerLines(kelmora::Series::E6, "0.5", "10k", "1k", 3)));
  }

  // Every control of the page, and what the window lays over the pages,
  // stands clear of every other; each label stands left of its box, within
  // the box's row, Parts on a row of its own.
  void thePageControlsOverlapNothing() {
    Key(Qt::Key_D, Qt::AltModifier);
    // A line selected, so that the band picture shows.
    SelectRow(0);
    const auto rectOf = [this](const QWidget* widget) {
      return QRect(widget->mapTo(form.get(), QPoint(0, 0)), widget->size());
    };
    QList<QWidget*> controls = form->TSDivider->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(controls.size(), 10);
    controls << static_cast<QWidget*>(form->BandPicture) << form->ResPanel << form->ERBtnPanel << form->CloseBtn;
    for (qsizetype i = 0; i < controls.size(); ++i) {
      QVERIFY2(controls[i]->isVisible(), qPrintable(controls[i]->objectName()));
      for (qsizetype j = i + 1; j < controls.size(); ++j) {
        QVERIFY2(!rectOf(controls[i]).intersects(rectOf(controls[j])),
                 qPrintable(controls[i]->objectName() + QStringLiteral(" over ") + controls[j]->objectName()));
      }
    }
    const QRect page = rectOf(form->TSDivider);
    for (QWidget* control : form->TSDivider->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      QVERIFY2(page.contains(rectOf(control)), qPrintable(control->objectName()));
    }
    // The label's text, not its widget's rect, is what stands beside the box.
    for (const QLabel* label : form->TSDivider->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
      const QWidget* box = label->buddy();
      if (!box) continue;
      const QRect text(rectOf(label).topLeft(), label->fontMetrics().size(Qt::TextShowMnemonic, label->text()));
      const QRect boxAt = rectOf(box);
      QVERIFY2(text.right() < boxAt.left(), qPrintable(label->objectName()));
      QVERIFY2(text.top() >= boxAt.top() && text.bottom() <= boxAt.bottom(), qPrintable(label->objectName()));
      for (const QLabel* other : form->TSDivider->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (other == label || !other->buddy()) continue;
        QVERIFY2(rectOf(other).bottom() < boxAt.top() || rectOf(other).top() > boxAt.bottom(),
                 qPrintable(other->objectName() + QStringLiteral(" on the row of ") + label->objectName()));
      }
    }
    QCOMPARE(form->TSDivider->DivPartsLabel->buddy(), form->TSDivider->DivPartsSpin);
    QCOMPARE(form->TSDivider->DivPartsSpin->minimum(), 2);
    QCOMPARE(form->TSDivider->DivPartsSpin->maximum(), 4);
  }
};

int main(int argc, char* argv[]) { return RunWindowTest<TMainFormDividerTest>(argc, argv); }

#include "main_form_divider_test.moc"
