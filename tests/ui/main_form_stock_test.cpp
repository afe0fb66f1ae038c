// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers

// The Stock toggle and the popup item "Stock list…": a user's own parts on
// every page, the file asked for, refused, remembered and named.

#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolButton>
#include <cerrno>
#include <cstring>

#include "calc/calculations.h"
#include "calc/network/network_search.h"
#include "calc/part_values.h"
#include "calc/stock_file.h"
#include "main_form_fixture.h"

using namespace kelmora::testing;
using kelmora::TMainForm;

namespace {

// The drawer of the examples: five parts, no two in one decade's E6 places.
constexpr char Drawer[] = "1k\n2k2\n4k7\n10k\n330R\n";

// What the pages' own calculations give for the desired value `text` (the
// Divider page's start values) over `parts`, in the window's list order,
// written with ".".
QStringList PageLines(TPage page, const kelmora::TPartsChoice& parts, const QString& text) {
  kelmora::TResultsList results;
  const kelmora::TCalcContext calc{results, parts.Mask, kelmora::PartsListingLimit(parts, kelmora::StartErrLimit), ".",
                                   parts.Stock};
  const std::string value = text.toStdString();
  switch (page) {
  case Nearest: kelmora::CalcNearest(calc, value); break;
  case Series: kelmora::CalcSeries(calc, value); break;
  case Parallel: kelmora::CalcParallel(calc, value); break;
  case Divider: kelmora::CalcDivider(calc, {"0.5", "1", "10k", "1k"}); break;
  case Network: {
    kelmora::TNetworkSearch search(kelmora::PartsSetOf(parts));
    kelmora::CalcNetwork(calc, value, search, 3);
    break;
  }
  case Form:
  case About: break;
  }
  QStringList lines;
  for (const std::string& line : results.Lines()) lines << QString::fromStdString(line);
  return lines;
}

} // namespace

class TMainFormStockTest : public TMainFormFixture {
  Q_OBJECT

  QTemporaryDir files;
  int asked = 0;

  QString File(const QString& name, const QByteArray& contents) {
    const QString path = files.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) != contents.size()) {
      qFatal("cannot write %s", qPrintable(path));
    }
    return path;
  }
  // The dialog answers `path`, counting the times it is asked.
  void Answer(const QString& path) {
    form->ChooseStockFile = [this, path] {
      ++asked;
      return path;
    };
  }
  void ClickStock() { QTest::mouseClick(form->SBStock, Qt::LeftButton); }
  void ChooseFromMenu() { Key(Qt::Key_L, Qt::AltModifier); }
  void ClickAllSeriesUp() {
    for (QToolButton* button : {form->SBE6, form->SBE12, form->SBE24, form->SBE96, form->SBE192}) {
      if (button->isChecked()) QTest::mouseClick(button, Qt::LeftButton);
    }
  }
  // The parts of a file as the window reads them, for the expected lines.
  static kelmora::TPartsSet PartsOf(const QString& path) {
    return kelmora::ReadStockFile(QFile::encodeName(path).toStdString(), kelmora::TStockFiles::RegularOnly);
  }
  // The tooltip's text as the tooltip shows it, markup or not.
  QString ShownToolTip() const {
    const QString tip = form->SBStock->toolTip();
    QTextDocument shown;
    if (Qt::mightBeRichText(tip)) {
      shown.setHtml(tip);
    } else {
      shown.setPlainText(tip);
    }
    return shown.toPlainText();
  }

private slots:
  // No path of an earlier case reaches the next window.
  void init() {
    QSettings().clear();
    asked = 0;
    TMainFormFixture::init();
  }

  void startsAsBeforeWithTheToggleAfterTheSeries() {
    QVERIFY(!form->SBStock->isChecked());
    QCOMPARE(form->SBStock->text(), QStringLiteral("Stoc&k"));
    QCOMPARE(form->SBStock->x(), form->SBE192->geometry().right() + 1);
    QCOMPARE(form->SBStock->parentWidget(), form->ERBtnPanel);
    QCOMPARE(Lines(), Dec(StartLines));
    QCOMPARE(ShownToolTip(), QStringLiteral("Stock list: none chosen yet"));
  }

  // Pressing Stock with no list loaded asks for one; only a list read well puts it down.
  void theToggleAsksForAListFirst_data() {
    QTest::addColumn<QByteArray>("contents"); // none: the dialog is cancelled
    QTest::addColumn<QString>("error");       // with FILE for the file's path
    QTest::newRow("cancelled") << QByteArray() << QString();
    QTest::newRow("a comma") << QByteArray("1k\n1,5k\n") << QStringLiteral("FILE:2: not a resistor value: '1,5k'.");
    QTest::newRow("control bytes escaped") << QByteArray("2k2\n1k\x1b[2J\n")
                                           << QStringLiteral("FILE:2: not a resistor value: '1k\\x1b[2J'.");
    QTest::newRow("no values") << QByteArray("# empty drawer\n") << QStringLiteral("FILE: no resistor values.");
    // The system's words, in the locale's language.
    const QString isADirectory = QString::fromLocal8Bit(std::strerror(EISDIR));
    QTest::newRow("a directory") << QByteArray("/") << QStringLiteral("FILE: cannot be read: %1.").arg(isADirectory);
  }

  void theToggleAsksForAListFirst() {
    QFETCH(QByteArray, contents);
    QFETCH(QString, error);
    const QString path = contents.isEmpty() ? QString()
                         : contents == "/" ? files.path()
                                           : File(QStringLiteral("bad.txt"), contents);
    Answer(path);
    ClickStock();
    QCOMPARE(asked, 1);
    QVERIFY(!form->SBStock->isChecked());
    QVERIFY(!form->StockList.Parts());
    const QStringList expected{QString(error).replace(QStringLiteral("FILE"), path)};
    QCOMPARE(reports, error.isEmpty() ? QStringList() : expected);
    // Nothing changed: the series' lines stay, the next press asks again.
    QCOMPARE(Lines(), Dec(StartLines));
    QCOMPARE(ShownToolTip(), QStringLiteral("Stock list: none chosen yet"));
    ClickStock();
    QCOMPARE(asked, 2);
  }

  void theToggleAddsTheListAndTakesItAwayAgain() {
    const QString path = File(QStringLiteral("drawer.txt"), Drawer);
    Answer(path);
    Type(form->TSNearest->NearValEdit, QStringLiteral("1k5"), true);
    const QStringList e6 = Lines();
    ClickStock();
    QVERIFY(form->SBStock->isChecked());
    QCOMPARE(asked, 1);
    // E6 with 330R, 4k7 and 2k2 … already among them but for 330R and 4k7.
    const kelmora::TPartsSet drawer = PartsOf(path);
    QCOMPARE(Lines(), Dec(PageLines(Nearest, {kelmora::Series::E6, &drawer}, QStringLiteral("1k5"))));
    QCOMPARE(ShownToolTip(), QStringLiteral("Stock list: %1, 5 parts").arg(path));
    // The stock alone: its own lines, at its listing limit.
    ClickAllSeriesUp();
    QCOMPARE(Lines(), Dec(QStringList{QStringLiteral("33.33-\t1k  "), QStringLiteral("46.67 \t2k2 ")}));
    QCOMPARE(form->ErrLimit, 9.99f);
    // Up again: no parts at all, the list cleared and no error.
    ClickStock();
    QVERIFY(!form->SBStock->isChecked());
    QVERIFY(Lines().isEmpty());
    QVERIFY(reports.isEmpty());
    // Down again without asking: the list is loaded.
    ClickStock();
    QCOMPARE(asked, 1);
    QCOMPARE(Lines(), Dec(QStringList{QStringLiteral("33.33-\t1k  "), QStringLiteral("46.67 \t2k2 ")}));
    QTest::mouseClick(form->SBE6, Qt::LeftButton);
    ClickStock();
    QCOMPARE(Lines(), e6);
  }

  // The popup item "Stock" is the toggle's click for the keyboard: Alt+K, or
  // the item chosen with the arrow keys in the open menu. The check marks of
  // the toggles' items follow the toggles, whatever moved them.
  void theStockItemIsTheToggleForTheKeyboard() {
    const auto checks = [this] {
      QString shown;
      for (const QAction* item : {form->PUME6, form->PUME12, form->PUME24, form->PUME96, form->PUME192,
                                  form->PUMStockToggle}) {
        shown += item->isChecked() ? QLatin1Char('x') : QLatin1Char('-');
      }
      return shown;
    };
    const auto chooseByKeys = [this](QAction* wanted) {
      RightClick(form->ResultsLB->viewport(), QPoint(5, 5));
      QMenu* menu = form->PopupMenu;
      QTRY_VERIFY(menu->isVisible());
      for (int step = 0; step < menu->actions().size() && menu->activeAction() != wanted; ++step) {
        QTest::keyClick(menu, Qt::Key_Down);
      }
      QCOMPARE(menu->activeAction(), wanted);
      QTest::keyClick(menu, Qt::Key_Return);
      QTRY_VERIFY(!menu->isVisible());
    };
    QCOMPARE(checks(), QStringLiteral("x-----"));
    Type(form->TSNearest->NearValEdit, QStringLiteral("1k2"), true);
    const QStringList e6 = Lines();

    // No list yet: the key asks for one, and a cancel leaves Stock up and unchecked.
    Answer(QString());
    Key(Qt::Key_K, Qt::AltModifier);
    QCOMPARE(asked, 1);
    QVERIFY(!form->SBStock->isChecked());
    QCOMPARE(checks(), QStringLiteral("x-----"));
    QCOMPARE(Lines(), e6);

    const QString path = File(QStringLiteral("drawer.txt"), "1k2\n");
    const kelmora::TPartsSet drawer = PartsOf(path);
    const QStringList withDrawer = Dec(PageLines(Nearest, {kelmora::Series::E6, &drawer}, QStringLiteral("1k2")));
    QVERIFY(withDrawer != e6);
    Answer(path);
    Key(Qt::Key_K, Qt::AltModifier);
    QCOMPARE(asked, 2);
    QVERIFY(form->SBStock->isChecked());
    QCOMPARE(checks(), QStringLiteral("x----x"));
    QCOMPARE(Lines(), withDrawer);

    // From the open menu: up again, then down again without asking.
    chooseByKeys(form->PUMStockToggle);
    QVERIFY(!form->SBStock->isChecked());
    QCOMPARE(checks(), QStringLiteral("x-----"));
    QCOMPARE(Lines(), e6);
    chooseByKeys(form->PUMStockToggle);
    QVERIFY(form->SBStock->isChecked());
    QCOMPARE(checks(), QStringLiteral("x----x"));
    QCOMPARE(Lines(), withDrawer);
    QCOMPARE(asked, 2);

    // The other way: clicks on the toggles and the series' keys move the marks.
    ClickStock();
    QCOMPARE(checks(), QStringLiteral("x-----"));
    QTest::mouseClick(form->SBE96, Qt::LeftButton);
    QCOMPARE(checks(), QStringLiteral("x--x--"));
    Key(Qt::Key_6, Qt::AltModifier);
    QCOMPARE(checks(), QStringLiteral("---x--"));
    chooseByKeys(form->PUME24);
    QVERIFY(form->SBE24->isChecked());
    QCOMPARE(checks(), QStringLiteral("--xx--"));
    ClickStock();
    QCOMPARE(checks(), QStringLiteral("--xx-x"));
    QVERIFY(reports.isEmpty());
  }

  // Stock down and every series up, on each page; then with E12 beside it.
  void everyPageCalculatesOverTheStockAlone_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("value");
    QTest::newRow("Nearest") << int(Nearest) << QStringLiteral("1k5");
    QTest::newRow("Series") << int(Series) << QStringLiteral("1k33");
    QTest::newRow("Parallel") << int(Parallel) << QStringLiteral("600R");
    QTest::newRow("Divider") << int(Divider) << QString();
    QTest::newRow("Network") << int(Network) << QStringLiteral("5k");
  }

  void everyPageCalculatesOverTheStockAlone() {
    QFETCH(int, page);
    QFETCH(QString, value);
    const QString path = File(QStringLiteral("drawer.txt"), "1k\n2k2\n4k7\n10k\n330R\n680R\n0R1 # shunt\n15k\n");
    const kelmora::TPartsSet drawer = PartsOf(path);
    Answer(path);
    ClickTab(static_cast<TPage>(page));
    if (!value.isEmpty()) Type(ValueEdit(static_cast<TPage>(page)), value, false);
    // E192 lowers the listing limit; the stock alone has its own again.
    QTest::mouseClick(form->SBE192, Qt::LeftButton);
    ClickStock();
    ClickAllSeriesUp();
    QCOMPARE(form->ErrLimit, 9.99f);
    const QStringList alone = Lines();
    QVERIFY(!alone.isEmpty());
    QCOMPARE(alone, Dec(PageLines(static_cast<TPage>(page), {0, &drawer}, value)));
    QTest::mouseClick(form->SBE12, Qt::LeftButton);
    QCOMPARE(Lines(), Dec(PageLines(static_cast<TPage>(page), {kelmora::Series::E12, &drawer}, value)));
    QVERIFY(reports.isEmpty());
    // Another page and back keeps the stock's lines.
    QTest::mouseClick(form->SBE12, Qt::LeftButton);
    ClickTab(page == Nearest ? Series : Nearest);
    ClickTab(static_cast<TPage>(page));
    QCOMPARE(Lines(), alone);
  }

  // The popup item asks every time: a new list replaces the old one and
  // puts the toggle down; a cancel or a bad file changes nothing.
  void thePopupItemChoosesAList() {
    const QString first = File(QStringLiteral("first.txt"), Drawer);
    const QString second = File(QStringLiteral("second.txt"), "1k5\n");
    const QString bad = File(QStringLiteral("bad.txt"), "1k\n-1k\n");
    QCOMPARE(form->PUMStock->text(), QStringLiteral("Stock &list\u2026"));
    QVERIFY(form->PopupMenu->actions().contains(form->PUMStock));
    Type(form->TSNearest->NearValEdit, QStringLiteral("1k5"), true);

    // From the menu opened with a right click, as a user picks it.
    Answer(first);
    QTimer::singleShot(0, this, [this] {
      QMenu* menu = form->PopupMenu;
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(form->PUMStock).center());
    });
    RightClick(form->TSNearest, QPoint(20, 100));
    QTRY_COMPARE(asked, 1);
    QVERIFY(form->SBStock->isChecked());
    const kelmora::TPartsSet firstParts = PartsOf(first);
    QCOMPARE(Lines(), Dec(PageLines(Nearest, {kelmora::Series::E6, &firstParts}, QStringLiteral("1k5"))));

    const QStringList withFirst = Lines();
    for (const QString& refused : {QString(), bad}) {
      Answer(refused);
      ChooseFromMenu();
      QVERIFY(form->SBStock->isChecked());
      QCOMPARE(Lines(), withFirst);
      QCOMPARE(form->StockList.Path(), first);
    }
    QCOMPARE(reports, QStringList{bad + QStringLiteral(":2: not a resistor value: '-1k'.")});
    QCOMPARE(asked, 3);

    // From the keyboard, with Stock up: the new list, down.
    ClickStock();
    Answer(second);
    ChooseFromMenu();
    QCOMPARE(asked, 4);
    QVERIFY(form->SBStock->isChecked());
    QCOMPARE(ShownToolTip(), QStringLiteral("Stock list: %1, 1 part").arg(second));
    QCOMPARE(Lines().first(), Dec(QStringLiteral("0.00 \t1k5 ")));
  }

  // The path chosen is read again by the next window, which starts as ever.
  void theListIsRememberedBetweenRuns() {
    const QString path = File(QStringLiteral("drawer.txt"), Drawer);
    Answer(path);
    ChooseFromMenu();
    QVERIFY(form->SBStock->isChecked());

    const auto reopen = [this] {
      form.reset();
      form = std::make_unique<TMainForm>();
      form->ReportError = [this](const QString& text) { reports << text; };
      form->show();
      form->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(form.get()));
    };
    reopen();
    QVERIFY(!form->SBStock->isChecked());
    QVERIFY(form->SBE6->isChecked());
    QCOMPARE(Lines(), Dec(StartLines));
    QCOMPARE(form->StockList.Path(), path);
    QCOMPARE(ShownToolTip(), QStringLiteral("Stock list: %1, 5 parts").arg(path));
    form->ChooseStockFile = [] {
      QTest::qFail("the remembered list is asked for again", __FILE__, __LINE__);
      return QString();
    };
    ClickStock();
    QVERIFY(form->SBStock->isChecked());
    const kelmora::TPartsSet drawer = PartsOf(path);
    QCOMPARE(Lines(), Dec(PageLines(Nearest, {kelmora::Series::E6, &drawer}, QStringLiteral("1k23"))));

    // A remembered file that no longer reads: no box at the start, the
    // reason in the tooltip, the path kept, and the toggle asks for a list.
    File(QStringLiteral("drawer.txt"), "1k\n1e3\n");
    reopen();
    QVERIFY(reports.isEmpty());
    QCOMPARE(form->StockList.Path(), path);
    QCOMPARE(ShownToolTip(), QStringLiteral("Stock list: %1:2: not a resistor value: '1e3'.").arg(path));
    Answer(QString());
    ClickStock();
    QCOMPARE(asked, 2);
    QVERIFY(!form->SBStock->isChecked());
    QCOMPARE(Lines(), Dec(StartLines));
  }

  // A path that looks like markup or holds a control byte reads as it is.
  void theTooltipShowsThePathAsItIs() {
    const QString path = File(QStringLiteral("<b>drawer\x1b.txt"), "1k\n");
    Answer(path);
    ClickStock();
    QVERIFY(form->SBStock->isChecked());
    const QString shown = QString(path).replace(QChar(0x1b), QStringLiteral("\\x1b"));
    QCOMPARE(ShownToolTip(), QStringLiteral("Stock list: %1, 1 part").arg(shown));
  }
};

int main(int argc, char* argv[]) { return RunWindowTest<TMainFormStockTest>(argc, argv); }

#include "main_form_stock_test.moc"
