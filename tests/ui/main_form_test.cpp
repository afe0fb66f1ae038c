// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers

// Drives the real window with key and mouse events and reads back what a user
// would see: the list's lines, the edits, the headers, the clipboard.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSet>
#include <QStyle>
#include <QStyleFactory>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyleOptionSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "calc/last_value_text.h"
#include "calc/network_calc.h"
#include "calc/parts_set.h"
#include "engine/pref_table.h"
#include "ui/error_report.h"
#include "modal_watchdog.h"
#include "ui/main_form.h"
#include "ui/network_page.h"
#include "ui/results_view.h"
#include "ui/series_toggle.h"
#include "ui/window_placement.h"

using kelmora::TMainForm;

namespace {

// The window writes the locale's decimal separator; the cases are written with ".".
QString Dec(QString text) { return text.replace(QLatin1Char('.'), QLocale::system().decimalPoint()); }

// Works line by line through the overload above, so tabs, padding and the sign after the error
// stay as they are. Where the decimal point is a comma, "18.70-\t1k  " becomes "18,70-\t1k  ";
// where it is "." nothing changes. Applying it twice is harmless, since the second pass finds no
// "." left to replace, and some data rows below do pass through it twice.
QStringList Dec(const QStringList& lines) {
  QStringList result;
  for (const QString& line : lines) result << Dec(line);
  return result;
}

// 1k23 against E6: 1k lies 230/1230 = 18.70 % below, shown by the minus after the figure, and 1k5
// lies 270/1230 = 21.95 % above, shown by a space. The part is padded to four characters, and the
// comparisons are of whole strings, so the trailing spaces count.
const QStringList StartLines{QStringLiteral("18.70-\t1k  "), QStringLiteral("21.95 \t1k5 ")};
// Ratio 0.5 / 1 with an output resistance from 1k to 10k, over E6. Two equal parts give half of
// one as RO, so 2k2 gives 1k1 and 15k gives 7k5, while 1k5 (750R) and 22k (11k) fall outside the
// range. The lines stand in the order of their text, which is why 10k and 15k come before 2k2.
const QStringList DividerStartLines{
    QStringLiteral("0.00-\t10k \t10k \t5k  "), QStringLiteral("0.00-\t15k \t15k \t7k5 "),
    QStringLiteral("0.00-\t2k2 \t2k2 \t1k1 "), QStringLiteral("0.00-\t3k3 \t3k3 \t1k65"),
    QStringLiteral("0.00-\t4k7 \t4k7 \t2k35"), QStringLiteral("0.00-\t6k8 \t6k8 \t3k4 ")};

// The values are the tab indices, 0 for Nearest to 5 for About, and are handed straight to the tab
// widget and the tab bar; pagesTabOrderAndFocus checks that they match. A page inserted between
// two others must be inserted here in the same place. The enumerator Series is also why the part
// series are written out as kelmora::Series below.
enum TPage { Nearest, Series, Parallel, Divider, Network, About };

// The one-part networks of E24 for 1k234, as the command line prints them.
const QStringList Network1k234E24OnePart{QStringLiteral("10.86-\t1k1"), QStringLiteral("18.96-\t1k"),
                                         QStringLiteral("2.76-\t1k2"), QStringLiteral("21.56 \t1k5"),
                                         QStringLiteral("5.35 \t1k3")};

// The lines that the Network calculation itself gives for these inputs, from
// a search of the test's own, in the window's list order, written with ".".
QStringList NetworkLines(kelmora::SeriesMask mask, const QString& text, int maxParts) {
  // LastValueText is a global that the window under test uses as well. Tests read it after calling
  // this helper, so the value is kept here and put back by the guard on return; otherwise the
  // helper's own calculation could leave its text there and a test would be checking that instead
  // of what the window did.
  const std::string lastValue = kelmora::LastValueText;
  const auto restore = qScopeGuard([&] { kelmora::LastValueText = lastValue; });
  kelmora::TResultsList results;
  // A new search for each call, built from the mask and the default range of parts. The expected
  // lines therefore do not depend on the search that the window keeps from one calculation to the
  // next, and a wrongly kept one shows up as a difference.
  kelmora::TNetworkSearch search(kelmora::PartsFromSelection(mask, kelmora::DefaultPartsMin, kelmora::DefaultPartsMax));
  const kelmora::TCalcContext calc{results, mask, kelmora::ListingLimit(mask, kelmora::StartErrLimit), "."};
  kelmora::CalcNetwork(calc, text.toStdString(), search, maxParts);
  QStringList lines;
  for (const std::string& line : results.Lines()) lines << QString::fromStdString(line);
  return lines;
}

// WCAG's relative luminance of an sRGB colour.
double Luminance(QRgb rgb) {
  // Undoes the sRGB transfer curve: a channel from 0 to 255 is scaled to 0 to 1, then follows the
  // straight piece near black or the power curve above it. The mid-grey value 0x77 gives 0.467 and
  // comes out at about 0.18, far less than half the light of white.
  const auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  // The three weights add up to 1, so a grey has the luminance of its one linear channel value,
  // black gives 0 and white gives 1.
  return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

double ContrastRatio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The luminance of a rendered control's background: the median over its
// inside, where the caption's strokes are a minority; and the luminance of
// the pixel that stands out most from it, a caption stroke.
struct TRendered {
  double Background;
  double Ink;
};

// Samples what the widget really paints, so style, palette and state are all in it. The widget
// must be more than 8 pixels wide and high, because 4 are cut off at each side and the median
// needs at least one sample.
TRendered Rendered(QWidget* widget) {
  const QImage image = widget->grab().toImage();
  // The grabbed image is in device pixels while the widget's size is in logical ones, so the
  // coordinates below are multiplied by this ratio. Without it a screen scaled by 2 would be
  // sampled in its upper left quarter only.
  const qreal scale = image.devicePixelRatio();
  // Leaves out a border of 4 pixels so that the frame is not taken for background or caption. A
  // toggle of 38 by 23 keeps 30 by 15 pixels, 450 samples at a scale of 1. QRect's bottom() and
  // right() are the last pixels inside, hence the <= in the loops.
  const QRect inside = QRect(QPoint(0, 0), widget->size()).adjusted(4, 4, -4, -4);
  std::vector<double> luminances;
  for (int y = int(inside.top() * scale); y <= int(inside.bottom() * scale); ++y) {
    for (int x = int(inside.left() * scale); x <= int(inside.right() * scale); ++x) {
      luminances.push_back(Luminance(image.pixel(x, y)));
    }
  }
  // Only the middle element has to be in its sorted place, so a full sort is not needed; of 450
  // samples it is the one at index 225. The vector is left in a different order, which does not
  // matter to the search for the ink that follows.
  std::nth_element(luminances.begin(), luminances.begin() + std::ptrdiff_t(luminances.size() / 2), luminances.end());
  const double background = luminances[luminances.size() / 2];
  // Starts from the background itself, so a control without any caption gives a contrast of 1
  // rather than an undefined value. The comparison by contrast finds a stroke that is lighter than
  // the background as well as one that is darker.
  double ink = background;
  for (double l : luminances) {
    if (ContrastRatio(l, background) > ContrastRatio(ink, background)) ink = l;
  }
  return {background, ink};
}

// Button has the same colour as Window here, so a toggle that is up does not differ from the
// window around it by its fill, and one that is down has to stand out by a colour of its own.
QPalette DarkPalette() {
  QPalette dark;
  const QColor window(0x35, 0x35, 0x35);
  const std::pair<QPalette::ColorRole, QColor> roles[] = {
      {QPalette::Window, window},           {QPalette::WindowText, Qt::white},
      {QPalette::Base, QColor(0x2a, 0x2a, 0x2a)}, {QPalette::AlternateBase, QColor(0x42, 0x42, 0x42)},
      {QPalette::Text, Qt::white},          {QPalette::Button, window},
      {QPalette::ButtonText, Qt::white},    {QPalette::BrightText, Qt::red},
      {QPalette::Light, window.lighter(150)}, {QPalette::Midlight, window.lighter(125)},
      {QPalette::Mid, window.darker(120)},  {QPalette::Dark, window.darker(150)},
      {QPalette::Shadow, Qt::black},        {QPalette::Highlight, QColor(0x2a, 0x82, 0xda)},
      {QPalette::HighlightedText, Qt::white},
  };
  // Without a colour group, setColor sets the role for active, inactive and disabled widgets
  // alike, so the measured colours do not depend on whether the themed window has been activated.
  for (const auto& [role, colour] : roles) dark.setColor(role, colour);
  return dark;
}

} // namespace

// QtTest runs each private slot as a test, or once for each row of the slot with the same name and
// "_data". Every run gets a window of its own from init and loses it in cleanup, so a test may
// leave the window in any state. Errors that the window reports are gathered as text in reports
// instead of opening a box, and the watchdog catches message boxes that no test asked for.
class TMainFormTest : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<TMainForm> form;
  // What the window reported since init, in order. Tests compare the whole list, so an extra
  // report fails them as much as a wanted one that does not come.
  QStringList reports;
  // The watchdog is given the address of this flag and so sees changes while it runs. It is true
  // only while BoxesOnEnter waits for a real box; a box at another time makes cleanup fail the
  // test.
  bool boxExpected = false;
  kelmora::testing::TModalWatchdog watchdog;
  // The window's own way of reporting, taken in init before the recording one replaces it, so that
  // BoxesOnEnter can put it back for one key press.
  std::function<void(const QString&)> defaultReport;

  // Reads through the view's model, not through form->ResultsModel, so it gives what the list
  // would show even when a test has put another model in place.
  QStringList Lines() const {
    QStringList lines;
    const QAbstractItemModel* model = form->ResultsLB->model();
    for (int row = 0; row < model->rowCount(); ++row) lines << model->index(row, 0).data().toString();
    return lines;
  }
  QWidget* Page(TPage page) const { return form->PCMain->widget(page); }
  // Falls back to the window when nothing has the focus, as on the About page, so that a shortcut
  // still has a receiver. The focus widget may belong to another window of the program; a test
  // that opens one sends its keys to it directly.
  QWidget* Focused() const {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : form.get();
  }
  // Sends the key to wherever the focus is, as a keyboard would. The window's shortcuts are
  // thereby tested against the edit or list that could have taken the key for itself.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Focused(), key, modifiers);
  }
  // Clicks the middle of the tab. A click on the tab that is already active changes no page, so a
  // test that needs a real page change has to start from another one.
  void ClickTab(TPage page) {
    QTabBar* bar = form->PCMain->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
  }
  // Replaces the edit's text by typing, as a user would; Enter only when asked.
  void Type(QLineEdit* edit, const QString& text, bool enter) {
    // QTest would send keys to a hidden edit as well and the test would prove nothing. When this
    // check fails it returns from the helper only: the calling test is marked as failed but runs
    // on.
    QVERIFY2(edit->isVisible(), qPrintable(edit->objectName()));
    edit->setFocus();
    // The old text is deleted separately and not just typed over, so that an empty new text leaves
    // the edit empty; dividerFailuresInARow needs this for its case without a minimum output
    // resistance.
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
  // The click also moves the focus to the list, which a test that needs it in an edit has to undo
  // afterwards. The row must be scrolled into view, because the click goes to the place where the
  // row is drawn.
  void SelectRow(int row) {
    QListView* list = form->ResultsLB;
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(list->selectionModel()->selectedIndexes().size(), 1);
  }
  QList<QHeaderView*> ShownHeaders() const {
    QList<QHeaderView*> shown;
    // isHidden tells a header's own state, while isVisible would be false for all of them as soon
    // as the panel around them is hidden. On the About page the result is therefore still the one
    // header last chosen.
    for (QHeaderView* header : {form->NearResHeader, form->DivResHeader, form->SPResHeader, form->NetResHeader}) {
      if (!header->isHidden()) shown << header;
    }
    return shown;
  }
  // For the pages with a single desired value. Divider and About have no such edit and would end
  // up at ParValEdit, so callers do not pass them.
  QLineEdit* ValueEdit(TPage page) const {
    return page == Nearest ? form->NearValEdit
           : page == Series ? form->SerValEdit
           : page == Network ? form->NetValEdit
                             : form->ParValEdit;
  }
  // The edits that share the confirmed value: after a page change they are expected to show the
  // same text, whichever page it was entered on.
  QList<QLineEdit*> ValueEdits() const { return {form->NearValEdit, form->SerValEdit, form->ParValEdit, form->NetValEdit}; }
  // A click on one of the spin box's arrows, where the style draws it.
  void ClickSpinArrow(QSpinBox* spin, QStyle::SubControl arrow) {
    // The position of the arrows is known to the style alone, which works it out from an option
    // that describes the spin box. QSpinBox's own way of filling that option is not public, so the
    // fields that decide the layout are set here by hand.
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
  // Redraws of the list, the visible trace of each calculation run.
  int ResetsOf(const std::function<void()>& action) {
    // Counts the resets of the model that the window holds when the call begins. How many resets
    // one calculation makes is not fixed here: tests measure one known action first and compare
    // others with that, so they ask whether something ran once or twice and not how it redraws.
    // Resets that come later from the event loop are not counted.
    QSignalSpy resets(form->ResultsModel, &QAbstractItemModel::modelReset);
    action();
    return static_cast<int>(resets.count());
  }

  // What BoxesOnEnter saw. The start values differ from those a real error box has, so a test that
  // reads them after no box came fails on the icon, the buttons or the format as well as on the
  // count.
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
    // The recording report is set aside for this one key press, and the watchdog is told to let
    // the box pass before the key can open it. Both are put back only after the timer has stopped,
    // when no box is open any more.
    const auto watch = form->ReportError;
    form->ReportError = defaultReport;
    boxExpected = true;
    TShownBoxes shown;
    // Runs inside each box's own event loop, which the Enter below opens.
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // The timer ticks every 10 ms but the click that closes the box comes 50 ms after it was
      // read, so the same box is met several times. The property marks it as read; without it one
      // box would be counted about five times.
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
    // Does not return until the box is closed, because the box runs its own event loop inside the
    // key press. The timer above works during that time, and the details in the result are
    // complete when this line is done. If no box opens, the call returns at once with a count of
    // 0.
    QTest::keyClick(edit, Qt::Key_Return);
    closer.stop();
    boxExpected = false;
    form->ReportError = watch;
    return shown;
  }

private slots:
  // The order matters: the window's own report is saved before it is replaced, and the recording
  // one is in place before the window is shown. The watchdog starts last, once the window is
  // active. The tests count on a new window starting from 1k23 whatever text the test before left
  // in the global LastValueText.
  void init() {
    reports.clear();
    boxExpected = false;
    form = std::make_unique<TMainForm>();
    defaultReport = form->ReportError;
    form->ReportError = [this](const QString& text) { reports << text; };
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    watchdog.Start(&boxExpected);
  }

  void cleanup() {
    // The watchdog stops and the window is destroyed before the result is judged, because QVERIFY2
    // returns on failure and would otherwise leave the window of a failed test open for the next
    // one.
    const QStringList unexpectedBoxes = watchdog.Stop();
    form.reset();
    QVERIFY2(unexpectedBoxes.isEmpty(), qPrintable(unexpectedBoxes.join(QStringLiteral(" | "))));
  }

  // The state that the other tests take as given: the Nearest page, E6 down and no other series,
  // 1k23 in the value edits and the two lines of StartLines.
  void startUpState() {
    QCOMPARE(form->windowTitle(), QStringLiteral("Kelmora"));
    QCOMPARE(form->objectName(), QStringLiteral("MainForm"));
    QCOMPARE(form->size(), QSize(377, 216));
    QCOMPARE(form->minimumSize(), form->maximumSize());
    // Holds where the frame fits at this place, as on the offscreen platform's own screen of 800
    // by 800. windowOpensWhereItCanBeSeen covers screens on which the window has to move.
    QCOMPARE(form->pos(), QPoint(380, 406));
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(form->palette().color(QPalette::Window), form->palette().color(QPalette::Button));
    // QFontInfo names the font that is really used, not the one asked for, so either of the two
    // names passes, depending on the fonts of the system.
    const QFontInfo font(form->font());
    QVERIFY2(font.family() == QStringLiteral("MS Sans Serif") || font.family() == QStringLiteral("Liberation Sans"),
             qPrintable(font.family()));
    QCOMPARE(font.pixelSize(), 11);

    QCOMPARE(form->PCMain->currentWidget(), form->TSNearest);
    for (QLineEdit* edit : ValueEdits()) QCOMPARE(edit->text(), QStringLiteral("1k23"));
    QCOMPARE(form->PartsSpin->value(), kelmora::DefaultMaxParts);
    QCOMPARE(QString::fromStdString(kelmora::LastValueText), QStringLiteral("1k23"));
    QVERIFY(form->SBE6->isChecked());
    for (QToolButton* button : {form->SBE12, form->SBE24, form->SBE96, form->SBE192}) {
      QVERIFY2(!button->isChecked(), qPrintable(button->objectName()));
    }
    QCOMPARE(form->SeriesMask, kelmora::Series::E6);
    QCOMPARE(form->ErrLimit, kelmora::StartErrLimit);
    // Ties the start limit to the start series: should the limit of E6 change, the constant has to
    // change with it.
    QCOMPARE(kelmora::StartErrLimit, kelmora::ListingLimit(kelmora::Series::E6, 0));
    QCOMPARE(ShownHeaders(), QList<QHeaderView*>{form->NearResHeader});
    QVERIFY(form->ResPanel->isVisible());
    QVERIFY(form->ERBtnPanel->isVisible());
    QCOMPARE(Lines(), Dec(StartLines));

    QCOMPARE(form->RatioEdit->text(), Dec(QStringLiteral("0.5")));
    QCOMPARE(form->RatioDivEdit->text(), QStringLiteral("1"));
    QCOMPARE(form->RoMaxEdit->text(), QStringLiteral("10k"));
    QCOMPARE(form->RoMinEdit->text(), QStringLiteral("1k"));
  }

  // Checks the placing by itself, with invented screens, so that desktops with panels, several
  // screens or too little room are covered without having them.
  void placeOnScreenMovesJustEnough() {
    struct TCase {
      const char* what;
      QRect frame;
      QRect available;
      QPoint placed;
    };
    // The window's 377 by 216 with a frame of 2 pixels on each side.
    const QSize size(381, 220);
    // From (380, 406) the frame reaches 380 + 381 = 761 and 406 + 220 = 626, so a screen of just
    // that size leaves it alone and one pixel less moves it by one. On 640 by 512 it goes to 640 -
    // 381 = 259 and 512 - 220 = 292. For the screen left of the origin the right edge is at 0,
    // which gives x = -381. Where the frame is larger than the screen the upper left corner wins,
    // so that the title bar stays within reach.
    const TCase cases[] = {
        {"fits", {{380, 406}, size}, {0, 0, 1280, 1024}, {380, 406}},
        {"fits exactly", {{380, 406}, size}, {0, 0, 761, 626}, {380, 406}},
        {"one pixel too low", {{380, 406}, size}, {0, 0, 761, 625}, {380, 405}},
        {"one pixel too far right", {{380, 406}, size}, {0, 0, 760, 626}, {379, 406}},
        {"scaled desktop", {{380, 406}, size}, {0, 0, 640, 512}, {259, 292}},
        {"laptop at 125 %", {{380, 406}, size}, {0, 0, 1093, 614}, {380, 394}},
        {"below a top panel", {{380, 10}, size}, {0, 32, 1280, 992}, {380, 32}},
        {"left of a screen on the right", {{380, 406}, size}, {1280, 0, 1920, 1080}, {1280, 406}},
        {"screen left of the origin", {{380, 406}, size}, {-1280, 0, 1280, 1024}, {-381, 406}},
        {"wider and taller than the screen", {{380, 406}, size}, {0, 24, 320, 200}, {0, 24}},
    };
    for (const TCase& c : cases) {
      const QPoint placed = kelmora::PlaceOnScreen(c.frame, c.available);
      const QString where = QStringLiteral("%1: (%2, %3)").arg(QString::fromLatin1(c.what)).arg(placed.x()).arg(placed.y());
      QVERIFY2(placed == c.placed, qPrintable(where));
    }
  }

  void windowOpensWhereItCanBeSeen() {
    struct TScreen {
      const char* name;
      QPoint pos;
    };
    // The ctest runs give these screens (tests/ui/screens); the offscreen
    // platform draws a frame of two device pixels around the window.
    const TScreen screens[] = {
        {"", {380, 406}},                 // the platform's own, 800 × 800
        {"Desktop1280x1024", {261, 294}}, // at a scale factor of 2: 640 × 512
        {"Laptop1366x768", {380, 394}},   // at 125 %: 1093 × 614
        {"Small640x480", {259, 260}},     // the one that holds (380, 406), beside a bigger one
    };
    QScreen* screen = form->screen();
    // The screen is recognised by name, since the same test runs under several screen set-ups. An
    // unknown name fails with that name as the message, instead of comparing with a position meant
    // for another screen.
    const auto known = std::find_if(std::begin(screens), std::end(screens), [screen](const TScreen& s) {
      return screen->name() == QLatin1String(s.name);
    });
    QVERIFY2(known != std::end(screens), qPrintable(screen->name()));
    // pos() includes the frame. At a scale of 2 the frame's two device pixels are one logical
    // pixel, so the window measures 379 by 218 and stands at 640 - 379 = 261 and 512 - 218 = 294.
    // On the small screen, at a scale of 1, it is 640 - 381 = 259 and 480 - 220 = 260.
    QCOMPARE(form->pos(), known->pos);
    QVERIFY(screen->availableGeometry().contains(form->frameGeometry()));

    // Placed as it is shown, before the platform activates it.
    TMainForm second;
    second.ReportError = form->ReportError;
    second.show();
    // Compared once right after show and again after the activation: the window must neither jump
    // into place late nor be moved a second time.
    QCOMPARE(second.pos(), known->pos);
    QVERIFY(QTest::qWaitForWindowActive(&second));
    QCOMPARE(second.pos(), known->pos);
  }

  void windowFramedOnlyAtActivationStaysOnScreen() {
    TMainForm second;
    second.ReportError = form->ReportError;
    second.show();
    const QRect available = second.screen()->availableGeometry();
    // Off the screen's edge before the platform activates it, as a window
    // manager's title bar, added once the window is mapped, may push it.
    second.move(available.right() - 100, available.bottom() - 50);
    second.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&second));
    QVERIFY(available.contains(second.frameGeometry()));
    // The window is pushed back just as far as needed, so its lower right corner meets that of the
    // free area. Going back to the start position would pass the check before this one but not
    // this one.
    QCOMPARE(second.frameGeometry().bottomRight(), available.bottomRight());
  }

  void controlsFollowTheLayout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry"); // an empty size: only the position is fixed
    QTest::addColumn<QString>("text");
    const auto row = [](const char* name, const char* parent, QRect geometry, const char* text) {
      QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << geometry
                          << QString::fromUtf8(text);
    };
    row("PCMain", "MainForm", {0, 0, 377, 216}, "");
    row("NearValLabel", "TSNearest", {3, 43, 0, 13}, "Desired Value");
    row("SerValLabel", "TSSeries", {3, 43, 0, 13}, "Desired Value");
    row("ParValLabel", "TSParallel", {3, 43, 0, 13}, "Desired Value");
    row("NearValEdit", "TSNearest", {119, 40, 65, 21}, "1k23");
    row("SerValEdit", "TSSeries", {119, 40, 65, 21}, "1k23");
    row("ParValEdit", "TSParallel", {119, 40, 65, 21}, "1k23");
    row("RatioLabel", "TSDivider", {0, 19, 0, 0}, "Ratio");
    row("RatioEdit", "TSDivider", {31, 16, 65, 21}, "");
    row("SlashLabel", "TSDivider", {107, 11, 0, 0}, "/");
    row("RatioDivEdit", "TSDivider", {120, 16, 65, 21}, "1");
    row("RoMaxLabel", "TSDivider", {0, 51, 0, 0}, "Output R Max");
    row("RoMaxEdit", "TSDivider", {120, 48, 65, 21}, "10k");
    row("RoMinLabel", "TSDivider", {0, 78, 0, 0}, "Output R Min");
    row("RoMinEdit", "TSDivider", {120, 75, 64, 21}, "1k");
    row("NetValLabel", "TSNetwork", {3, 43, 0, 13}, "Desired Value");
    row("NetValEdit", "TSNetwork", {119, 40, 65, 21}, "1k23");
    row("PartsLabel", "TSNetwork", {3, 70, 0, 0}, "Parts");
    row("PartsSpin", "TSNetwork", {119, 67, 65, 21}, "");
    row("EmblemImage", "TSAbout", {8, 8, 33, 33}, "");
    row("TitleLabel", "TSAbout", {56, 16, 155, 20}, "Kelmora Dev 2.0");
    row("NoticeLabel1", "TSAbout", {56, 64, 0, 0}, "Copyright © 2024-2026 The Kelmora developers");
    row("NoticeLabel2", "TSAbout", {56, 83, 0, 0}, "Made by the Kelmora developers");
    row("ERBtnPanel", "MainForm", {8, 144, 193, 25}, "");
    // For the five toggles only the size in these rows is used; the test works out the place from
    // the order of the series, so the zeros are no positions.
    row("SBE6", "ERBtnPanel", {0, 0, 38, 23}, "E&6");
    row("SBE12", "ERBtnPanel", {0, 0, 38, 23}, "E&12");
    row("SBE24", "ERBtnPanel", {0, 0, 38, 23}, "E2&4");
    row("SBE96", "ERBtnPanel", {0, 0, 38, 23}, "E&96");
    row("SBE192", "ERBtnPanel", {0, 0, 38, 23}, "E19&2");
    row("CloseBtn", "MainForm", {8, 176, 193, 33}, "&Close");
    row("ResPanel", "MainForm", {208, 32, 161, 177}, "");
    row("ResultsLB", "ResPanel", {1, 17, 159, 159}, "");
    row("NearResHeader", "ResPanel", {0, 1, 160, 16}, "");
    row("DivResHeader", "ResPanel", {0, 1, 160, 16}, "");
    row("SPResHeader", "ResPanel", {0, 1, 160, 16}, "");
    row("NetResHeader", "ResPanel", {0, 1, 160, 16}, "");
  }

  void controlsFollowTheLayout() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    // Finds the control by object name at any depth below the window, so the parent's name has to
    // be checked separately to show that it sits on the right page or panel.
    auto* widget = form->findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QVERIFY2(!widget->accessibleName().isEmpty(), "every control has an accessible name");
    if (name.startsWith(QLatin1String("SBE"))) {
      // Side by side from the left, in the order of the series.
      const QStringList order{QStringLiteral("SBE6"), QStringLiteral("SBE12"), QStringLiteral("SBE24"),
                              QStringLiteral("SBE96"), QStringLiteral("SBE192")};
      // The place in the row follows from the order of the names: SBE24 is at index 2 and so 2 *
      // 38 = 76 pixels to the right of SBE6.
      const int slot = static_cast<int>(order.indexOf(name));
      QCOMPARE(widget->size(), geometry.size());
      QCOMPARE(widget->x(), form->SBE6->x() + 38 * slot);
      QCOMPARE(widget->y(), form->SBE6->y());
      QVERIFY(form->SBE192->geometry().right() < form->ERBtnPanel->width());
    } else if (geometry.width() == 0) {
      // The width of such a label depends on the font and is not compared.
      QCOMPARE(widget->pos(), geometry.topLeft());
    } else {
      QCOMPARE(widget->geometry(), geometry);
    }
    // An empty text in the row skips the check, as for RatioEdit, whose "0.5" is written with the
    // locale's separator and is checked in startUpState. Button captions below are compared in any
    // case, with the "&" of their key.
    if (auto* label = qobject_cast<QLabel*>(widget); label && !text.isEmpty()) QCOMPARE(label->text(), text);
    if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && !text.isEmpty()) QCOMPARE(edit->text(), text);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) QCOMPARE(button->text(), text);
    if (auto* label = qobject_cast<QLabel*>(widget); label && label->text() == QLatin1String("Desired Value")) {
      // The buddy is what the label's key would lead to; its place, the same on each of these
      // pages, shows that the label belongs to the edit beside it.
      QVERIFY(label->buddy());
      QCOMPARE(label->buddy()->geometry(), QRect(119, 40, 65, 21));
    }
    // A value page's controls stay clear of the series toggles below them and of the results beside them.
    if (parent.startsWith(QLatin1String("TS")) && parent != QLatin1String("TSAbout")) {
      // The position on the page is turned into one in the window, because the toggles and the
      // results are not on the page but lie over the tab widget as children of the window. A
      // control that reached below them would be covered.
      const QRect inWindow(widget->mapTo(form.get(), QPoint(0, 0)), widget->size());
      QVERIFY2(inWindow.bottom() < form->ERBtnPanel->y(), qPrintable(QString::number(inWindow.bottom())));
      QVERIFY2(inWindow.right() < form->ResPanel->x(), qPrintable(QString::number(inWindow.right())));
    }
  }

  void downSeriesToggleStandsOut_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("dark");
    // The active style first; the platform's others as well.
    QStringList styles{QApplication::style()->name()};
    for (const QString& key : QStyleFactory::keys()) {
      // Compared without regard to case, since a style's own name and its key in the factory may
      // be spelled with different capitals; otherwise the active style could be tested twice.
      if (!styles.contains(key, Qt::CaseInsensitive)) styles << key;
    }
    for (const QString& style : styles) {
      QTest::newRow(qPrintable(style + QStringLiteral(", light"))) << style << false;
      QTest::newRow(qPrintable(style + QStringLiteral(", dark"))) << style << true;
    }
  }

  // Measures the painted pixels of a toggle that is down and of one that is up, because a style is
  // free to ignore the palette and only the picture tells what a user can tell apart.
  void downSeriesToggleStandsOut() {
    QFETCH(QString, style);
    QFETCH(bool, dark);
    const QString activeStyle = QApplication::style()->name();
    const QPalette before = QApplication::palette();
    // Style and palette belong to the whole program and outlast the window of this test. The guard
    // puts them back even when a check below returns early, so the next test is drawn as usual.
    const auto restore = qScopeGuard([&] {
      QApplication::setStyle(activeStyle);
      QApplication::setPalette(before);
    });
    QApplication::setStyle(style);
    // The style has to be set before this line: the light case asks the style now in use for its
    // standard palette, not the one before.
    QApplication::setPalette(dark ? DarkPalette() : QApplication::style()->standardPalette());
    // Made after the change of theme, so it is built in these colours from the start. The window
    // from init is left aside. A new window has E6 down and E12 up, which gives the two states to
    // compare.
    TMainForm themed;
    themed.show();
    QVERIFY(QTest::qWaitForWindowExposed(&themed));
    QVERIFY(themed.SBE6->isChecked() && !themed.SBE12->isChecked());
    const TRendered down = Rendered(themed.SBE6);
    const TRendered up = Rendered(themed.SBE12);
    // The contrast that WCAG asks of a control's states.
    const double states = ContrastRatio(down.Background, up.Background);
    // Down against up must reach 3, and the caption of the toggle that is down must reach 4.5
    // against its own fill. The caption needs the higher figure because it has to be read and not
    // merely noticed.
    QVERIFY2(states >= 3.0, qPrintable(QString::number(states)));
    const double caption = ContrastRatio(down.Ink, down.Background);
    QVERIFY2(caption >= 4.5, qPrintable(QString::number(caption)));
  }

  // For 0x77 against white: the grey has a luminance of about 0.1845, which gives 1.05 / 0.2345 =
  // 4.48. One step darker, 0x76, gives 4.54, so the two rows stand on either side of the 4.5 asked
  // of a caption.
  void contrastRatioFollowsWcag() {
    struct TCase {
      QColor a, b;
      double ratio; // WCAG's published figures, to two decimals
    };
    const TCase cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::black, 21.0},
        {QColor(0x77, 0x77, 0x77), Qt::white, 4.48},
        {QColor(0x76, 0x76, 0x76), Qt::white, 4.54},
        {QColor(0x94, 0x94, 0x94), Qt::white, 3.03},
        {QColor(0xef, 0xef, 0xef), QColor(0xef, 0xef, 0xef), 1.0},
        {QColor(0x00, 0x00, 0xff), Qt::white, 8.59},
        {QColor(0xff, 0x00, 0x00), Qt::white, 4.0},
    };
    for (const TCase& c : cases) {
      // This is the program's own function, named in full because the helper at the top of the
      // file has the same name. The other colour tests measure with that helper, so that the
      // program's arithmetic is not judged by itself.
      const double ratio = kelmora::ContrastRatio(c.a, c.b);
      const QString where = c.a.name() + QLatin1Char('/') + c.b.name() + QStringLiteral(": ") + QString::number(ratio);
      // Half a unit of the second decimal, as far as the figures in the table are exact.
      QVERIFY2(std::abs(ratio - c.ratio) < 0.005, qPrintable(where));
    }
  }

  // Runs through 12 button colours, 12 highlights and 3 caption colours, 432 palettes. Among them
  // are those that cannot be used as they stand: a highlight equal to the button, or a caption
  // equal to the highlight, both with a contrast of 1.
  void downToggleColoursStandOutInAnyPalette() {
    const QColor colours[] = {Qt::black, Qt::white, QColor(0x35, 0x35, 0x35), QColor(0x76, 0x76, 0x76),
                              QColor(0x80, 0x80, 0x80), QColor(0xef, 0xef, 0xef), QColor(0x30, 0x8c, 0xc6),
                              QColor(0x2a, 0x82, 0xda), QColor(0xff, 0xff, 0x00), QColor(0x00, 0x00, 0x80),
                              QColor(0xff, 0x00, 0x00), QColor(0x00, 0x80, 0x00)};
    for (const QColor& button : colours) {
      for (const QColor& highlight : colours) {
        for (const QColor& highlightedText : {QColor(Qt::white), QColor(Qt::black), highlight}) {
          QPalette palette;
          palette.setColor(QPalette::Button, button);
          palette.setColor(QPalette::Highlight, highlight);
          palette.setColor(QPalette::HighlightedText, highlightedText);
          const kelmora::TToggleColours down = kelmora::DownToggleColours(palette);
          const QString where =
              button.name() + QLatin1Char('/') + highlight.name() + QLatin1Char('/') + highlightedText.name();
          const auto contrast = [](const QColor& a, const QColor& b) {
            return ContrastRatio(Luminance(a.rgb()), Luminance(b.rgb()));
          };
          const double fill = contrast(down.Background, button);
          QVERIFY2(fill >= kelmora::DownToggleContrast, qPrintable(where + QStringLiteral(": ") + QString::number(fill)));
          // This can be met for every fill: a colour's contrasts with black and with white
          // multiply to 21, so the greater of them is at least 4.58. A fallback to black or white
          // is therefore enough when the palette's own caption colour does not serve.
          const double caption = contrast(down.Caption, down.Background);
          QVERIFY2(caption >= kelmora::CaptionContrast, qPrintable(where + QStringLiteral(": ") + QString::number(caption)));
          // The palette's own colours wherever they serve.
          if (contrast(highlight, button) >= kelmora::DownToggleContrast) {
            QVERIFY2(down.Background == highlight, qPrintable(where));
          }
          if (contrast(highlightedText, down.Background) >= kelmora::CaptionContrast) {
            QVERIFY2(down.Caption == highlightedText, qPrintable(where));
          }
        }
      }
    }
  }

  void fontsAndLimitsOfTheEdits() {
    QCOMPARE(QFontInfo(form->TitleLabel->font()).pixelSize(), 16);
    QCOMPARE(QFontInfo(form->SlashLabel->font()).pixelSize(), 19);
    QVERIFY(!form->EmblemImage->pixmap().isNull());
    QCOMPARE(form->EmblemImage->pixmap().size(), QSize(32, 32));
    const QImage emblem = form->EmblemImage->pixmap().toImage();
    // Collects the distinct pixel values of the emblem, to show that the picture keeps to 16
    // colours at most.
    QSet<QRgb> colours;
    for (int y = 0; y < emblem.height(); ++y) {
      for (int x = 0; x < emblem.width(); ++x) colours.insert(emblem.pixel(x, y));
    }
    QVERIFY2(colours.size() <= 16, qPrintable(QString::number(colours.size())));
    QCOMPARE(form->RoMaxEdit->maxLength(), 6);
    QCOMPARE(form->RoMinEdit->maxLength(), 6);
    for (QLineEdit* edit : {form->NearValEdit, form->SerValEdit, form->ParValEdit, form->NetValEdit, form->RatioEdit,
                            form->RatioDivEdit}) {
      // No limit on these edits, unlike QLineEdit's default of 32767 characters.
      // megabytePastedIntoAnEdit and the tests of the error box depend on a long paste arriving
      // whole.
      QCOMPARE(edit->maxLength(), std::numeric_limits<int>::max());
    }
    QCOMPARE(form->PartsSpin->minimum(), 1);
    QCOMPARE(form->PartsSpin->maximum(), 4);
    QCOMPARE(form->PartsLabel->buddy(), form->PartsSpin);
    // Shows the Divider page first, since Type refuses an edit that is not visible.
    form->Divider1->trigger();
    Type(form->RoMaxEdit, QStringLiteral("123456789"), false);
    // The seventh and later characters are dropped as they are typed; the first six stay, and
    // "123456789" leaves "123456".
    QCOMPARE(form->RoMaxEdit->text(), QStringLiteral("123456"));
    Type(form->RoMinEdit, QStringLiteral("1k23456"), false);
    QCOMPARE(form->RoMinEdit->text(), QStringLiteral("1k2345"));
  }

  void pagesTabOrderAndFocus() {
    QStringList captions;
    for (int i = 0; i < form->PCMain->count(); ++i) captions << form->PCMain->tabText(i);
    QCOMPARE(captions, (QStringList{QStringLiteral("&Nearest"), QStringLiteral("&Series"), QStringLiteral("&Parallel"),
                                    QStringLiteral("&Divider"), QStringLiteral("Net&work"), QStringLiteral("&About")}));
    // Ties each page to its value in TPage, on which the other tests rely when they pass that
    // value as a tab index.
    QCOMPARE(form->PCMain->widget(Nearest), form->TSNearest);
    QCOMPARE(form->PCMain->widget(Series), form->TSSeries);
    QCOMPARE(form->PCMain->widget(Parallel), form->TSParallel);
    QCOMPARE(form->PCMain->widget(Divider), form->TSDivider);
    QCOMPARE(form->PCMain->widget(Network), form->TSNetwork);
    QCOMPARE(form->PCMain->widget(About), form->TSAbout);
    // Neither the tabs nor the Close button takes the focus, so clicking a tab does not pull it
    // there and the Tab key goes from edit to edit.
    QCOMPARE(form->PCMain->tabBar()->focusPolicy(), Qt::NoFocus);
    QCOMPARE(form->CloseBtn->focusPolicy(), Qt::NoFocus);

    form->Divider1->trigger();
    form->RatioEdit->setFocus();
    QCOMPARE(QApplication::focusWidget(), form->RatioEdit);
    for (QWidget* next : {static_cast<QWidget*>(form->RatioDivEdit), static_cast<QWidget*>(form->RoMaxEdit),
                          static_cast<QWidget*>(form->RoMinEdit)}) {
      Key(Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }

    form->Network1->trigger();
    form->NetValEdit->setFocus();
    Key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->PartsSpin);
  }

  void menuItemsInOrder() {
    struct TItem {
      const char* name;
      const char* caption;
      QKeySequence shortcut;
    };
    const TItem expected[] = {
        {"Nearest1", "&Nearest", QKeySequence(Qt::ALT | Qt::Key_N)},
        {"Series1", "&Series", QKeySequence(Qt::ALT | Qt::Key_S)},
        {"Parallel1", "&Parallel", QKeySequence(Qt::ALT | Qt::Key_P)},
        {"Divider1", "&Divider", QKeySequence(Qt::ALT | Qt::Key_D)},
        {"Network1", "Net&work", QKeySequence(Qt::ALT | Qt::Key_W)},
        {"About1", "&About", QKeySequence(Qt::ALT | Qt::Key_A)},
        {"PUME6", "E6", QKeySequence(Qt::ALT | Qt::Key_6)},
        {"PUME12", "E12", QKeySequence(Qt::ALT | Qt::Key_1)},
        {"PUME24", "E24", QKeySequence(Qt::ALT | Qt::Key_4)},
        {"PUME96", "E96", QKeySequence(Qt::ALT | Qt::Key_9)},
        {"PUME192", "E192", QKeySequence(Qt::ALT | Qt::Key_2)},
        {"Close1", "&Close", QKeySequence(Qt::ALT | Qt::Key_C)},
        {"Copy1", "C&opy", QKeySequence(Qt::CTRL | Qt::Key_C)},
    };
    const QList<QAction*> actions = form->PopupMenu->actions();
    QCOMPARE(actions.size(), static_cast<qsizetype>(std::size(expected)));
    for (qsizetype i = 0; i < actions.size(); ++i) {
      const TItem& item = expected[i];
      QCOMPARE(actions[i]->objectName(), QString::fromLatin1(item.name));
      QCOMPARE(actions[i]->text(), QString::fromLatin1(item.caption));
      QCOMPARE(actions[i]->shortcut(), item.shortcut);
      QVERIFY(!actions[i]->isSeparator());
      QVERIFY(!actions[i]->isCheckable());
    }
  }

  // Switches to the page of each header in turn, because only one header is shown at a time. The
  // section borders are what the list's columns have to line up with, as
  // columnsStandUnderHeaderSections checks on the picture.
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
        // Sections are 36 pixels wide. On the Network page the last one takes the rest: with a
        // header of 160 pixels, 160 - 36 * 1 = 124, as a network's text is longer than a single
        // part.
        QCOMPARE(header->sectionSize(i), last && expected.lastStretches ? header->width() - 36 * i : 36);
        QCOMPARE(header->sectionPosition(i), 36 * i);
      }
      // Only the header of the Nearest page is enabled;
      // draggingNearResHeaderBorderChangesOnlyTheHeader shows what a user can do with it.
      QCOMPARE(header->isEnabled(), expected.enabled);
    }
  }

  void draggingNearResHeaderBorderChangesOnlyTheHeader() {
    QHeaderView* header = form->NearResHeader;
    const QStringList before = Lines();
    const int y = header->height() / 2;
    // The first section covers x from 0 to 35, so 35 is its last pixel and close enough to the
    // border to take hold of it. The mouse is moved in two steps before the release, as in a real
    // drag. The check asks only for a wider section and not for an exact width.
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

  // Compares the picture of the list with the section positions of the header, since the tab stops
  // of the list's text and the header's sections are separate things that could drift apart.
  void columnsStandUnderHeaderSections() {
    QFETCH(int, page);
    ClickTab(TPage(page));
    QHeaderView* header = ShownHeaders().value(0);
    QVERIFY(header);
    const QStringList lines = Lines();
    QVERIFY(!lines.isEmpty());
    // A selected line would be painted light on dark, and the search for ink below looks for dark
    // pixels.
    QVERIFY(form->ResultsLB->selectionModel()->selectedIndexes().isEmpty()); // dark text on light
    QCoreApplication::processEvents(); // the view lays out a new model's rows from the event loop
    const QImage image = form->ResPanel->grab().toImage();
    const qreal scale = image.devicePixelRatio();
    // Header and list have origins of their own inside the panel. Both are mapped to the panel,
    // because that is what the picture shows.
    const QPoint listOrigin = form->ResultsLB->viewport()->mapTo(form->ResPanel, QPoint(0, 0));
    const int headerOrigin = header->viewport()->mapTo(form->ResPanel, QPoint(0, 0)).x();
    const auto ink = [&](int x, int y) { return qGray(image.pixel(int(x * scale), int(y * scale))) < 110; };
    // Eight lines of 13 pixels lie well within the list's height of 159, so no line is looked for
    // outside the picture.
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
      // A line with three tabs has four columns. The first, the error, has no tab before it and is
      // left out.
      for (int column = 1; column < lines[row].count(QLatin1Char('\t')) + 1; ++column) {
        // For column 2 the section starts 72 pixels from the header's origin: pixels 71 and 72
        // must be blank, and some ink must lie in 73 to 81. The blank pair shows that the column
        // before does not run into it, the ink that the text really begins there.
        const int start = headerOrigin + header->sectionPosition(column);
        QVERIFY2(!inkIn(start - 1, start), qPrintable(QStringLiteral("gap before column %1 of %2").arg(column).arg(lines[row])));
        QVERIFY2(inkIn(start + 1, start + 9), qPrintable(QStringLiteral("column %1 of %2").arg(column).arg(lines[row])));
      }
    }
  }

  void listRowsAreThirteenPixelsHigh() {
    // With this height the 159 pixels of the list hold 12 whole lines and part of a 13th, which is
    // the measure for the scrolling in rebuiltListShowsItsFirstLine.
    QCOMPARE(form->ResultsLB->visualRect(form->ResultsLB->model()->index(0, 0)).height(), 13);
    QCOMPARE(form->ResultsLB->selectionMode(), QAbstractItemView::SingleSelection);
  }

  // The lines can be checked by hand: 680R + 330R = 1k01, 1 % above 1k; 3k3 + 1k5 = 4k8, 2.13 %
  // above 4k7; 1k5 and 3k3 in parallel give 1031R, 3.13 % above 1k; 6k8 and 15k give 4k679, 0.45 %
  // below 4k7. The text "abc" counts as zero and gives the single line "Dummy".
  void enterRecalculatesTheValuePage_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("Nearest, Return") << int(Nearest) << QStringLiteral("1k") << int(Qt::Key_Return)
                                     << QStringList{QStringLiteral("0.00 \t1k  "), QStringLiteral("32.00-\t680R"), QStringLiteral("50.00 \t1k5 ")};
    QTest::newRow("Nearest, keypad Enter") << int(Nearest) << QStringLiteral("4k7") << int(Qt::Key_Enter)
                                           << QStringList{QStringLiteral("0.00 \t4k7 "), QStringLiteral("29.79-\t3k3 "), QStringLiteral("44.68 \t6k8 ")};
    QTest::newRow("Nearest, zero") << int(Nearest) << QStringLiteral("abc") << int(Qt::Key_Return)
                                   << QStringList{QStringLiteral("Dummy")};
    QTest::newRow("Series") << int(Series) << QStringLiteral("1k") << int(Qt::Key_Return)
                            << QStringList{QStringLiteral("1.00 \t680R\t330R")};
    QTest::newRow("Series 4k7") << int(Series) << QStringLiteral("4k7") << int(Qt::Key_Return)
                                << QStringList{QStringLiteral("2.13 \t3k3 \t1k5 ")};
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
    Type(edit, value, false);
    // The window calculates on Enter, yet the edit must still see the key: its returnPressed has
    // to come exactly once, so the window neither swallows the key nor passes it on twice.
    QSignalSpy reachedEdit(edit, &QLineEdit::returnPressed);
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(edit, Qt::Key(key), modifiers);
    QCOMPARE(Lines(), Dec(lines));
    // The text is kept as it was typed, "abc" included; a value of zero is no error and counts as
    // confirmed.
    QCOMPARE(QString::fromStdString(kelmora::LastValueText), value);
    QCOMPARE(reachedEdit.count(), 1);
    QVERIFY(reports.isEmpty());
  }

  // The second part is the one the output is taken across: 6k8 / (15k + 6k8) = 0.3119, 3.98 %
  // above 0.3, and the two in parallel give 4k68. The other two lines follow in the same way, and
  // their resistances too lie between 2k and 5k.
  void enterOnTheDividerPage() {
    ClickTab(Divider);
    QCOMPARE(ShownHeaders(), QList<QHeaderView*>{form->DivResHeader});
    QCOMPARE(Lines(), Dec(DividerStartLines));
    Type(form->RatioEdit, Dec(QStringLiteral("0.3")), false);
    Type(form->RoMaxEdit, QStringLiteral("5k"), false);
    QCOMPARE(Lines(), Dec(DividerStartLines)); // nothing runs before Enter
    Type(form->RoMinEdit, QStringLiteral("2k"), true);
    QCOMPARE(Lines(), Dec(QStringList{QStringLiteral("3.98 \t15k \t6k8 \t4k68"), QStringLiteral("6.58 \t10k \t4k7 \t3k2 "),
                                      QStringLiteral("8.91 \t6k8 \t3k3 \t2k22")}));
    // The Divider page has no single desired value, so its Enter leaves the confirmed text of the
    // other pages alone.
    QCOMPARE(QString::fromStdString(kelmora::LastValueText), QStringLiteral("1k23"));
  }

  // Puts the text in without typing and the focus on the window, so that the key comes to no edit.
  // The window must still take it and calculate the active page from what its edit holds.
  void enterOnTheWindowItselfRecalculates() {
    form->NearValEdit->setText(QStringLiteral("1k"));
    form->setFocus();
    QCOMPARE(QApplication::focusWidget(), form.get());
    QTest::keyClick(form.get(), Qt::Key_Return);
    QCOMPARE(Lines().size(), 3);
    QCOMPARE(Lines().first(), Dec(QStringLiteral("0.00 \t1k  ")));
  }

  // A page change writes the last confirmed text into the value edits, over whatever was typed and
  // not confirmed. The test goes through two pages, so that text typed on the Network page is seen
  // to be lost as well.
  void textTypedWithoutEnterIsLostOnPageChange() {
    ClickTab(Series);
    Type(form->SerValEdit, QStringLiteral("4k7"), false);
    ClickTab(Network);
    for (QLineEdit* edit : ValueEdits()) QCOMPARE(edit->text(), QStringLiteral("1k23"));
    Type(form->NetValEdit, QStringLiteral("4k7"), false);
    ClickTab(Parallel);
    for (QLineEdit* edit : ValueEdits()) QCOMPARE(edit->text(), QStringLiteral("1k23"));
    // Still for 1k23: 1k5 and 6k8 in parallel give 1k2289, 0.09 % below it, and 2k2 and 3k3 give
    // 1k32, 7.32 % above.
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
    // Goes through Dec here and again in the test, which changes nothing more. The Divider's lines
    // do not depend on the confirmed value, so they are those of its start values.
    QTest::newRow("Series to Divider") << int(Series) << int(Divider) << Dec(DividerStartLines);
    QTest::newRow("Nearest to About") << int(Nearest) << int(About) << QStringList{};
    QTest::newRow("Network to Series") << int(Network) << int(Series) << series;
    QTest::newRow("Network to Nearest") << int(Network) << int(Nearest) << nearest;
    QTest::newRow("Network to Divider") << int(Network) << int(Divider) << Dec(DividerStartLines);
    // These expected lines are worked out while the rows are built, before a window exists for
    // them; NetworkLines needs none.
    QTest::newRow("Parallel to Network") << int(Parallel) << int(Network)
                                         << NetworkLines(kelmora::Series::E6, QStringLiteral("4k7"), kelmora::DefaultMaxParts);
    QTest::newRow("Nearest to Network") << int(Nearest) << int(Network)
                                        << NetworkLines(kelmora::Series::E6, QStringLiteral("4k7"), kelmora::DefaultMaxParts);
  }

  void confirmedTextIsCarriedToTheOtherPages() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, lines);
    // The window starts on Nearest, so there the value can be typed at once.
    if (from != Nearest) ClickTab(TPage(from));
    Type(ValueEdit(TPage(from)), QStringLiteral("4k7"), true);
    ClickTab(TPage(to));
    QCOMPARE(form->PCMain->currentIndex(), to);
    QCOMPARE(QString::fromStdString(kelmora::LastValueText), QStringLiteral("4k7"));
    for (QLineEdit* edit : ValueEdits()) QCOMPARE(edit->text(), QStringLiteral("4k7"));
    QCOMPARE(Lines(), Dec(lines));
  }

  void nonAsciiTextIsKeptAsTyped() {
    // Pasted rather than typed, as QTest's key clicks do not produce such characters. The text is
    // carried as a std::string in between and must come back the same in each edit, while the
    // calculation reads the 4k7 at its start and goes by that.
    const QString typed = QStringLiteral("4k7 \u03A9 \u00B1");
    QApplication::clipboard()->setText(typed);
    form->NearValEdit->setFocus();
    QTest::keyClick(form->NearValEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form->NearValEdit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(form->NearValEdit, Qt::Key_Return);
    QCOMPARE(Lines(), Dec(QStringList{QStringLiteral("0.00 \t4k7 "), QStringLiteral("29.79-\t3k3 "), QStringLiteral("44.68 \t6k8 ")}));
    ClickTab(Parallel);
    for (QLineEdit* edit : ValueEdits()) QCOMPARE(edit->text(), typed);
    QCOMPARE(Lines(), Dec(QStringList{QStringLiteral("0.45-\t6k8 \t15k ")}));
  }

  // The mask has one bit for each series: E6 is 1, E12 is 2, E24 is 4, E96 is 8 and E192 is 16, so
  // E6, E24 and E192 together give 21. The limit goes by the finest series that is down: 9.99 for
  // E6 and E12, 8.0 for E24 and 2.0 for E96 and E192. With E12 added, 1k2 takes the place of 1k as
  // the neighbour below 1k23.
  void seriesButtonsSetMaskAndLimit_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("mask");
    QTest::addColumn<float>("limit");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("E12 added") << QStringList{QStringLiteral("SBE12")} << 3 << 9.99f
                               << QStringList{QStringLiteral("2.44-\t1k2 "), QStringLiteral("21.95 \t1k5 ")};
    QTest::newRow("E6 swapped for E12") << QStringList{QStringLiteral("SBE12"), QStringLiteral("SBE6")} << 2 << 9.99f
                                        << QStringList{QStringLiteral("2.44-\t1k2 "), QStringLiteral("21.95 \t1k5 ")};
    QTest::newRow("E24 lowers the limit") << QStringList{QStringLiteral("SBE24")} << 5 << 8.0f
                                          << QStringList{QStringLiteral("2.44-\t1k2 "), QStringLiteral("5.69 \t1k3 ")};
    QTest::newRow("E192 the finest") << QStringList{QStringLiteral("SBE24"), QStringLiteral("SBE192")} << 21 << 2.0f
                                     << QStringList{QStringLiteral("0.00 \t1k23"), QStringLiteral("0.81 \t1k24"), QStringLiteral("1.63-\t1k21")};
    QTest::newRow("E192 off again") << QStringList{QStringLiteral("SBE192"), QStringLiteral("SBE192")} << 1 << 9.99f
                                    << StartLines;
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
    const QToolButton* buttons[] = {form->SBE6, form->SBE12, form->SBE24, form->SBE96, form->SBE192};
    // The buttons stand in the array in the order of the mask's bits, so bit 2, for instance, is
    // that of SBE24.
    for (int bit = 0; bit < 5; ++bit) QCOMPARE(buttons[bit]->isChecked(), bool(mask & (1 << bit)));
    QCOMPARE(Lines(), Dec(lines));
  }

  // The limit on the way: E24 beside E6 gives 8.0, E6 alone 9.99 again, and E96 gives 2.0 with or
  // without E6. When the last series goes up there is nothing to take a limit from, and the 2.0
  // stays until a series is down again.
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
    // Enter without a series calculates nothing and so confirms nothing: LastValueText remains
    // 1k23. The typed text stays in the edit all the same, and the toggle pressed further down
    // calculates from that text.
    Type(form->SerValEdit, QStringLiteral("1k"), true);
    QVERIFY(Lines().isEmpty());
    QCOMPARE(QString::fromStdString(kelmora::LastValueText), QStringLiteral("1k23"));

    QTest::mouseClick(form->SBE12, Qt::LeftButton);
    QCOMPARE(form->ErrLimit, 9.99f);
    QCOMPARE(Lines().size(), 3); // "1k" with E12 on the Series page
  }

  void aboutPageHidesPanelsWhileShortcutsStillToggle() {
    SelectRow(0);
    Key(Qt::Key_A, Qt::AltModifier);
    QCOMPARE(form->PCMain->currentWidget(), form->TSAbout);
    QVERIFY(!form->ResPanel->isVisible());
    QVERIFY(!form->ERBtnPanel->isVisible());
    QVERIFY(form->CloseBtn->isVisible());
    QVERIFY(Lines().isEmpty());
    // The panel is hidden, but ShownHeaders goes by each header's own state and still finds the
    // one of the page before.
    QCOMPARE(ShownHeaders().size(), 1);

    // The toggles are out of sight on this page, yet their keys work on: E12 makes the mask 3, E6
    // and E12 taken away make it 0, E192 makes it 16. The mask and the limit follow, while no line
    // is calculated for a page without results.
    Key(Qt::Key_1, Qt::AltModifier);
    QVERIFY(form->SBE12->isChecked());
    QCOMPARE(int(form->SeriesMask), 3);
    QVERIFY(Lines().isEmpty());
    Key(Qt::Key_6, Qt::AltModifier);
    Key(Qt::Key_1, Qt::AltModifier);
    QCOMPARE(int(form->SeriesMask), 0);
    QVERIFY(Lines().isEmpty());
    Key(Qt::Key_2, Qt::AltModifier);
    QCOMPARE(int(form->SeriesMask), 16);
    QCOMPARE(form->ErrLimit, 2.0f);
    QVERIFY(Lines().isEmpty());

    // Back on a page with results, the lines are at once those of E192, the series chosen while
    // the list was out of sight.
    Key(Qt::Key_N, Qt::AltModifier);
    QVERIFY(form->ResPanel->isVisible());
    QVERIFY(form->ERBtnPanel->isVisible());
    QVERIFY(form->SBE192->isChecked());
    QCOMPARE(Lines(), Dec(QStringList{QStringLiteral("0.00 \t1k23"), QStringLiteral("0.81 \t1k24"), QStringLiteral("1.63-\t1k21")}));
  }

  // On the About page the only redraw comes from the step that leaves no series down. Turning E6
  // on again redraws nothing, as there is nothing to calculate here.
  void aboutPageWithNoSeriesLeftClearsOnToggle() {
    Key(Qt::Key_A, Qt::AltModifier);
    Key(Qt::Key_6, Qt::AltModifier);
    QCOMPARE(ResetsOf([this] { Key(Qt::Key_6, Qt::AltModifier); }), 0); // back on: About computes nothing
    QCOMPARE(ResetsOf([this] { Key(Qt::Key_6, Qt::AltModifier); }), 1); // off: the list is cleared
  }

  void altSixTwiceTurnsE6OffAndOn() {
    QVERIFY(QApplication::focusWidget() == form->NearValEdit);
    // The redraws of one mouse click are the measure for the key. Alt+6 belongs both to the
    // toggle's caption "E&6" and to the menu item, so the key could easily run the toggle twice,
    // which would leave it as it was, or not at all.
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
    QCOMPARE(second, oneClick);
    QCOMPARE(form->NearValEdit->text(), QStringLiteral("1k23")); // the key did not reach the edit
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

  void altDigitTogglesItsSeriesOnce() {
    QFETCH(int, key);
    QFETCH(QString, button);
    auto* toggle = form->findChild<QToolButton*>(button);
    const bool before = toggle->isChecked();
    // The same key from an edit, from the list and from the window itself, since each of these
    // treats keys differently. Pressing it twice has to lead back to the start, so one press is
    // one toggle.
    for (QWidget* focus : {static_cast<QWidget*>(form->NearValEdit), static_cast<QWidget*>(form->ResultsLB),
                           static_cast<QWidget*>(form.get())}) {
      focus->setFocus();
      QTest::keyClick(focus, Qt::Key(key), Qt::AltModifier);
      QCOMPARE(toggle->isChecked(), !before);
      QTest::keyClick(focus, Qt::Key(key), Qt::AltModifier);
      QCOMPARE(toggle->isChecked(), before);
    }
    QCOMPARE(form->NearValEdit->text(), QStringLiteral("1k23"));
  }

  // The rows in which start and target are the same matter most: choosing the page that is already
  // shown has to run the page change too, although the tab widget itself reports no change in that
  // case.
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
  }

  void pageShortcutsRunThePageChangeOnce() {
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, target);
    // A user's click on the tab runs the page change exactly once; its redraws are the measure.
    ClickTab(target == Nearest ? Series : Nearest);
    // The click before this one has made sure that another page is active, since a click on the
    // active tab would redraw nothing and make a useless measure.
    const int oneChange = ResetsOf([&] { ClickTab(TPage(target)); });
    if (form->PCMain->currentIndex() != start) ClickTab(TPage(start));
    const QStringList before = Lines();

    const int resets = ResetsOf([&] { Key(Qt::Key(key), Qt::AltModifier); });
    QCOMPARE(form->PCMain->currentIndex(), target);
    QCOMPARE(resets, oneChange);
    if (target != About) QVERIFY(!Lines().isEmpty());
    // With no text typed in between, running the page change on the same page has to arrive at the
    // same lines.
    if (start == target) QCOMPARE(Lines(), before);
  }

  // Choosing the page again acts like coming from another page: the selection is gone, text that
  // was not confirmed gives way to the last confirmed one, and the list is calculated anew.
  void menuChoosingTheActivePageClearsAndRecalculates() {
    SelectRow(1);
    Type(form->NearValEdit, QStringLiteral("4k7"), false);
    form->Nearest1->trigger();
    QCOMPARE(form->PCMain->currentWidget(), form->TSNearest);
    QVERIFY(form->ResultsLB->selectionModel()->selectedIndexes().isEmpty());
    QCOMPARE(form->NearValEdit->text(), QStringLiteral("1k23"));
    QCOMPARE(Lines(), Dec(StartLines));
  }

  void ctrlTabChangesThePageOnce() {
    ClickTab(Series);
    const int oneChange = ResetsOf([this] { ClickTab(Parallel); });
    ClickTab(Series);
    form->SerValEdit->setFocus();
    // Compared with the redraws of a click on the same tab, from the same page, so that Ctrl+Tab
    // is seen to run the page change once. The focus is in an edit, which must not keep the key.
    QCOMPARE(ResetsOf([this] { Key(Qt::Key_Tab, Qt::ControlModifier); }), oneChange);
    QCOMPARE(form->PCMain->currentWidget(), form->TSParallel);
    QCOMPARE(ShownHeaders(), QList<QHeaderView*>{form->SPResHeader});
    form->ParValEdit->setFocus();
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(form->PCMain->currentWidget(), form->TSSeries);
  }

  void headerFollowsThePage_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("header");
    QTest::newRow("Nearest") << int(Nearest) << QStringLiteral("NearResHeader");
    QTest::newRow("Series") << int(Series) << QStringLiteral("SPResHeader");
    QTest::newRow("Parallel") << int(Parallel) << QStringLiteral("SPResHeader");
    QTest::newRow("Divider") << int(Divider) << QStringLiteral("DivResHeader");
    QTest::newRow("Network") << int(Network) << QStringLiteral("NetResHeader");
  }

  // Goes through the About page first, so that even for Nearest, the start page, there is a real
  // page change to test. Series and Parallel share one header.
  void headerFollowsThePage() {
    QFETCH(int, page);
    QFETCH(QString, header);
    ClickTab(About);
    ClickTab(TPage(page));
    const QList<QHeaderView*> shown = ShownHeaders();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first()->objectName(), header);
    QVERIFY(shown.first()->isVisible());
  }

  void altWFromAnotherPageShowsTheNetworkPage_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("focus");
    QTest::newRow("Series, in its edit") << int(Series) << QStringLiteral("SerValEdit");
    QTest::newRow("Divider, in RoMinEdit") << int(Divider) << QStringLiteral("RoMinEdit");
    QTest::newRow("Nearest, in the list") << int(Nearest) << QStringLiteral("ResultsLB");
    QTest::newRow("About, on the window") << int(About) << QStringLiteral("MainForm");
  }

  void altWFromAnotherPageShowsTheNetworkPage() {
    QFETCH(int, page);
    QFETCH(QString, focus);
    if (page != Nearest) ClickTab(TPage(page));
    // The window cannot find itself by findChild, which looks at children only, so its name is
    // handled apart.
    QWidget* focused = focus == form->objectName() ? form.get() : form->findChild<QWidget*>(focus);
    QVERIFY(focused);
    focused->setFocus();
    auto* edit = qobject_cast<QLineEdit*>(focused);
    // Kept to show that Alt+W did not type a letter. For the list and the window there is no edit
    // and nothing to compare.
    const QString text = edit ? edit->text() : QString();
    QTest::keyClick(focused, Qt::Key_W, Qt::AltModifier);
    QCOMPARE(form->PCMain->currentWidget(), form->TSNetwork);
    QCOMPARE(ShownHeaders(), QList<QHeaderView*>{form->NetResHeader});
    QVERIFY(form->ResPanel->isVisible() && form->ERBtnPanel->isVisible());
    if (edit) QCOMPARE(edit->text(), text); // the key did not reach the edit
    QCOMPARE(form->NetValEdit->text(), QStringLiteral("1k23"));
    QCOMPARE(Lines(), Dec(NetworkLines(kelmora::Series::E6, QStringLiteral("1k23"), kelmora::DefaultMaxParts)));
  }

  void enterOnTheNetworkPage_data() {
    QTest::addColumn<QStringList>("toggles");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("parts"); // set with the Down and Up keys
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("lines"); // empty: those of the calculation itself
    // E24 goes down before E6 goes up, so the mask runs 1, 5, 4 and a series is down throughout.
    const QStringList e24{QStringLiteral("SBE24"), QStringLiteral("SBE6")};
    QTest::newRow("1k234, E24, one part") << e24 << 4 << QStringLiteral("1k234") << 1 << int(Qt::Key_Return)
                                          << Network1k234E24OnePart;
    QTest::newRow("1k234, E24, three parts") << e24 << 4 << QStringLiteral("1k234") << 3 << int(Qt::Key_Return)
                                             << QStringList{};
    QTest::newRow("4k7, E6, keypad Enter") << QStringList{} << 1 << QStringLiteral("4k7") << 3 << int(Qt::Key_Enter)
                                           << QStringList{};
    QTest::newRow("33R, E6 and E12, two parts") << QStringList{QStringLiteral("SBE12")} << 3 << QStringLiteral("33R") << 2
                                                << int(Qt::Key_Return) << QStringList{};
    QTest::newRow("100k, E192, four parts") << QStringList{QStringLiteral("SBE192"), QStringLiteral("SBE6")} << 16
                                            << QStringLiteral("100k") << 4 << int(Qt::Key_Return) << QStringList{};
    QTest::newRow("zero") << QStringList{} << 1 << QStringLiteral("abc") << 3 << int(Qt::Key_Return)
                          << QStringList{QStringLiteral("Dummy")};
  }

  // Sets the number of parts first and the value last, and types it without Enter, so that the key
  // at the end is what the checks are about.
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
    form->PartsSpin->setFocus();
    // The steps are bounded, so a spin box that does not react fails the check below instead of
    // looping for ever. Between 1 and 4, three steps reach each value from each other one.
    for (int step = 0; step < 4 && form->PartsSpin->value() != parts; ++step) {
      Key(form->PartsSpin->value() > parts ? Qt::Key_Down : Qt::Key_Up);
    }
    QCOMPARE(form->PartsSpin->value(), parts);
    Type(form->NetValEdit, value, false);
    QSignalSpy reachedEdit(form->NetValEdit, &QLineEdit::returnPressed);
    QTest::keyClick(form->NetValEdit, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    // The lines come from a calculation of the test's own except where the row spells them out, as
    // for one part and for the value zero.
    const QStringList expected = lines.isEmpty() ? NetworkLines(kelmora::SeriesMask(mask), value, parts) : lines;
    QCOMPARE(Lines(), Dec(expected));
    // Each number of parts up to the chosen one contributes five lines, so three parts give 15.
    // The value zero gives the one line "Dummy" and is left out.
    if (value != QLatin1String("abc")) QCOMPARE(Lines().size(), 5 * parts);
    QCOMPARE(QString::fromStdString(kelmora::LastValueText), value);
    QCOMPARE(reachedEdit.count(), 1);
    QVERIFY(reports.isEmpty());
  }

  // The column runs counts the calculations expected. A step that changes the number runs one; a
  // step against the end of the range runs none, so three Down keys from 3 make two runs. Page
  // Down goes straight to 1 in one run. Digits alone run nothing until Enter; a 5 is not accepted,
  // so the value stays 3, but its Enter still calculates.
  void partsSpinBoxSetsTheNumberOfLines_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("parts");
    QTest::addColumn<int>("runs");
    QTest::newRow("Down key") << QStringLiteral("down") << 2 << 1;
    QTest::newRow("Down key twice") << QStringLiteral("down down") << 1 << 2;
    QTest::newRow("Down key at 1") << QStringLiteral("down down down") << 1 << 2;
    QTest::newRow("Up key") << QStringLiteral("up") << 4 << 1;
    QTest::newRow("Up key at 4") << QStringLiteral("up up") << 4 << 1;
    QTest::newRow("Page Down") << QStringLiteral("pagedown") << 1 << 1;
    QTest::newRow("down arrow clicked") << QStringLiteral("click-down") << 2 << 1;
    QTest::newRow("down arrow clicked twice") << QStringLiteral("click-down click-down") << 1 << 2;
    QTest::newRow("up arrow clicked") << QStringLiteral("click-up") << 4 << 1;
    QTest::newRow("up arrow clicked at 4") << QStringLiteral("click-up click-up") << 4 << 1;
    QTest::newRow("1 typed, Enter") << QStringLiteral("type-1 enter") << 1 << 1;
    QTest::newRow("2 typed, keypad Enter") << QStringLiteral("type-2 keypad-enter") << 2 << 1;
    QTest::newRow("3 typed, Enter") << QStringLiteral("type-3 enter") << 3 << 1;
    QTest::newRow("1 typed without Enter") << QStringLiteral("type-1") << 3 << 0;
    QTest::newRow("5 typed, Enter") << QStringLiteral("type-5 enter") << 3 << 1;
  }

  void partsSpinBoxSetsTheNumberOfLines() {
    QFETCH(QString, action);
    QFETCH(int, parts);
    QFETCH(int, runs);
    Key(Qt::Key_W, Qt::AltModifier);
    QTest::mouseClick(form->SBE24, Qt::LeftButton);
    QTest::mouseClick(form->SBE6, Qt::LeftButton);
    Type(form->NetValEdit, QStringLiteral("1k234"), false);
    // Measures the redraws of one Enter with these very toggles and this value; the count expected
    // below is a multiple of it. The check that it is above 0 keeps the multiple from being met by
    // nothing happening.
    const int oneRun = ResetsOf([this] { Key(Qt::Key_Return); });
    QVERIFY(oneRun > 0);
    QCOMPARE(Lines().size(), 15);
    QSpinBox* spin = form->PartsSpin;
    spin->setFocus();
    const int resets = ResetsOf([&] {
      for (const QString& step : action.split(QLatin1Char(' '))) {
        if (step == QLatin1String("down")) Key(Qt::Key_Down);
        else if (step == QLatin1String("up")) Key(Qt::Key_Up);
        else if (step == QLatin1String("pagedown")) Key(Qt::Key_PageDown);
        else if (step == QLatin1String("click-down")) ClickSpinArrow(spin, QStyle::SC_SpinBoxDown);
        else if (step == QLatin1String("click-up")) ClickSpinArrow(spin, QStyle::SC_SpinBoxUp);
        else if (step == QLatin1String("enter")) Key(Qt::Key_Return);
        else if (step == QLatin1String("keypad-enter")) Key(Qt::Key_Enter, Qt::KeypadModifier);
        else if (step.startsWith(QLatin1String("type-"))) {
          // Replaces the number in the spin box, whose focus may sit in an inner widget; the
          // digits therefore go to the widget that has the focus. The digits are what follows the
          // five characters of "type-".
          Key(Qt::Key_A, Qt::ControlModifier);
          QTest::keyClicks(QApplication::focusWidget(), step.mid(5));
        } else QFAIL(qPrintable(step));
      }
    });
    QCOMPARE(resets, runs * oneRun);
    QCOMPARE(spin->value(), parts);
    const QStringList shown = Lines();
    QCOMPARE(shown.size(), 5 * parts);
    QCOMPARE(shown, Dec(NetworkLines(kelmora::Series::E24, QStringLiteral("1k234"), parts)));
    QCOMPARE(form->NetValEdit->text(), QStringLiteral("1k234"));
    QVERIFY(reports.isEmpty());
  }

  // The 1 is typed but not confirmed, so the 15 lines of three parts are still there. The toggle's
  // calculation must use the number that the user sees in the box, and the value becomes 1 with
  // it.
  void digitsTypedInThePartsSpinBoxCountOnAToggle() {
    Key(Qt::Key_W, Qt::AltModifier);
    form->PartsSpin->setFocus();
    Key(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(form->PartsSpin, QStringLiteral("1"));
    QCOMPARE(Lines().size(), 15);
    Key(Qt::Key_4, Qt::AltModifier);
    QCOMPARE(form->PartsSpin->value(), 1);
    QCOMPARE(Lines(), Dec(NetworkLines(kelmora::Series::E6 | kelmora::Series::E24, QStringLiteral("1k23"), 1)));
    // Taken in already: leaving the spin box changes nothing more.
    QCOMPARE(ResetsOf([this] { form->NetValEdit->setFocus(); }), 0);
  }

  void seriesTogglesRecalculateTheNetworkPage() {
    Key(Qt::Key_W, Qt::AltModifier);
    // Each mask follows from the one before, beginning with E6 alone: E12 down gives 3, E6 up
    // gives 2, and so on through 0 with no series down. The steps must not be reordered or taken
    // out singly.
    struct TStep {
      const char* button;
      kelmora::SeriesMask mask;
    };
    // E6 added to E12 and taken away again keeps the parts, E24 changes them.
    const TStep steps[] = {{"SBE12", 3}, {"SBE6", 2}, {"SBE6", 3}, {"SBE24", 7}, {"SBE12", 5},
                           {"SBE6", 4},  {"SBE24", 0}, {"SBE96", 8}, {"SBE12", 10}};
    for (const TStep& step : steps) {
      QTest::mouseClick(form->findChild<QToolButton*>(QString::fromLatin1(step.button)), Qt::LeftButton);
      const QString where = QString::fromLatin1(step.button) + QStringLiteral(" to ") + QString::number(step.mask);
      QVERIFY2(form->SeriesMask == step.mask, qPrintable(where));
      // Without a series there is nothing to calculate and the list must be empty; the helper is
      // not asked in that case.
      const QStringList expected =
          step.mask == 0 ? QStringList{} : NetworkLines(step.mask, QStringLiteral("1k23"), kelmora::DefaultMaxParts);
      QVERIFY2(Lines() == Dec(expected), qPrintable(where));
    }
    QVERIFY(reports.isEmpty());
  }

  void networkPageWithNoSeriesCalculatesNothing() {
    Key(Qt::Key_6, Qt::AltModifier);
    QCOMPARE(form->SeriesMask, kelmora::SeriesMask(0));
    QCOMPARE(ResetsOf([this] { Key(Qt::Key_W, Qt::AltModifier); }), 1); // cleared, nothing calculated
    QVERIFY(Lines().isEmpty());
    QCOMPARE(ShownHeaders(), QList<QHeaderView*>{form->NetResHeader});
    Type(form->NetValEdit, QStringLiteral("4k7"), true);
    QVERIFY(Lines().isEmpty());
    form->PartsSpin->setFocus();
    // The number goes from 3 to 2 without a calculation, and the text 4k7 stays in the edit
    // unconfirmed. Both are used by the calculation that runs as soon as E6 is down again.
    Key(Qt::Key_Down);
    QVERIFY(Lines().isEmpty());
    QCOMPARE(QString::fromStdString(kelmora::LastValueText), QStringLiteral("1k23"));
    Key(Qt::Key_6, Qt::AltModifier);
    QCOMPARE(Lines(), Dec(NetworkLines(kelmora::Series::E6, QStringLiteral("4k7"), 2)));
  }

  // Two Down keys bring the number of parts from 3 to 1, so the list is the five known lines and
  // row 2 is the one with 1k2. Later two Up keys go back to 3 to get a line with more than one
  // part.
  void ctrlCCopiesANetworkLine() {
    Key(Qt::Key_W, Qt::AltModifier);
    Key(Qt::Key_4, Qt::AltModifier);
    Key(Qt::Key_6, Qt::AltModifier);
    form->PartsSpin->setFocus();
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Type(form->NetValEdit, QStringLiteral("1k234"), true);
    QCOMPARE(Lines(), Dec(Network1k234E24OnePart));
    SelectRow(2);
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText(QStringLiteral("before"));
    form->NetValEdit->setFocus();
    // With the edit's whole text selected, Ctrl+C would normally copy that text. The clipboard
    // shows that the line selected in the list goes first.
    QTest::keyClick(form->NetValEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form->NetValEdit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), Dec(QStringLiteral("2.76-\t1k2")));
    QCOMPARE(form->NetValEdit->text(), QStringLiteral("1k234"));

    // A longer network, from the list itself.
    form->PartsSpin->setFocus();
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    SelectRow(0);
    Key(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), Lines().first());
    // The signs for parts in series and in parallel; one of them must be there, or the line copied
    // would be a single part again.
    QVERIFY2(clipboard->text().contains(QLatin1Char('+')) || clipboard->text().contains(QLatin1Char('|')),
             qPrintable(clipboard->text()));
  }

  // 45 nines are about 1e45, beyond the greatest float of about 3.4e38. The failed run empties the
  // list but leaves the typed text for correction; series, limit, number of parts and the last
  // confirmed value stay as they were.
  void networkOverflowIsReportedAndTheWindowStaysUsable() {
    Key(Qt::Key_W, Qt::AltModifier);
    Key(Qt::Key_4, Qt::AltModifier);
    Type(form->NetValEdit, QStringLiteral("4k7"), true);
    const QString huge(45, QLatin1Char('9'));
    Type(form->NetValEdit, huge, true);
    QCOMPARE(reports, QStringList{QStringLiteral("Floating point overflow.")});
    QVERIFY(Lines().isEmpty());
    QCOMPARE(form->NetValEdit->text(), huge);
    QCOMPARE(QString::fromStdString(kelmora::LastValueText), QStringLiteral("4k7"));
    QCOMPARE(int(form->SeriesMask), 5);
    QCOMPARE(form->ErrLimit, 8.0f);
    QCOMPARE(form->PartsSpin->value(), 3);
    QVERIFY(form->isVisible() && form->isEnabled());

    // The real report: one critical box, and the page answers again afterwards.
    const TShownBoxes shown = BoxesOnEnter(form->NetValEdit);
    QCOMPARE(shown.count, 1);
    QCOMPARE(shown.title, QStringLiteral("Kelmora"));
    QCOMPARE(shown.text, QStringLiteral("Floating point overflow."));
    QCOMPARE(shown.icon, QMessageBox::Critical);
    Type(form->NetValEdit, QStringLiteral("1k234"), true);
    QCOMPARE(Lines(), Dec(NetworkLines(kelmora::Series::E6 | kelmora::Series::E24, QStringLiteral("1k234"), 3)));
    QTest::keyClick(form->PartsSpin, Qt::Key_Down);
    QCOMPARE(Lines().size(), 10);
    ClickTab(Nearest);
    QCOMPARE(form->NearValEdit->text(), QStringLiteral("1k234"));
    QCOMPARE(reports.size(), 1);
  }

  void networkSearchIsKeptWhileThePartsStay() {
    using kelmora::Series::E12;
    using kelmora::Series::E192;
    using kelmora::Series::E24;
    using kelmora::Series::E6;
    using kelmora::Series::E96;
    // The steps build on each other: kept tells whether the cached search of the step just before
    // serves this one too. E6 added to E12 brings no part that was not there, so the search stays;
    // going from E12 to E24 changes the parts and needs a new one.
    struct TStep {
      kelmora::SeriesMask mask;
      bool kept; // the search of the step before serves
    };
    // E6 lies within E12 and E24, E96 within E192; E6 not within E192 (2k2 against 2k21).
    const TStep steps[] = {{E12, false}, {E12, true}, {E6 | E12, true}, {E12, true},       {E24, false},
                           {E6, false},  {E6, true},  {E192, false},    {E96 | E192, true}, {E6 | E192, false},
                           {E6, false}};
    kelmora::TNetworkSearchCache cache;
    const float* before = nullptr;
    for (const TStep& step : steps) {
      // The reference leads into the cached search and holds until the next call that rebuilds it.
      // What is carried to the next step is therefore only the address of the data, which is
      // compared and not read.
      const kelmora::TPartsSet& parts = cache.For(step.mask).Parts();
      const QString where = QString::number(step.mask);
      // Kept or rebuilt, the parts must be those of the mask asked for; being kept is no use if
      // they are the wrong ones.
      QVERIFY2(parts == kelmora::PartsFromSelection(step.mask, kelmora::DefaultPartsMin, kelmora::DefaultPartsMax),
               qPrintable(where));
      // A rebuilt search holds parts made while the old ones were still there.
      QVERIFY2((parts.data() == before) == step.kept, qPrintable(where));
      before = parts.data();
    }
  }

  // The edit has the focus and a selection of its own, so two texts could be meant by Ctrl+C. The
  // line chosen in the list is the one to be copied, exactly as shown, with tab and trailing
  // space.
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

  // With no line selected the key does nothing at all: it does not fall back to the edit's
  // selected text and does not empty the clipboard. The same goes for the menu item.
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

  // Here the focus is in the list, whose view might copy in a way of its own. The whole line with
  // its tabs is expected.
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
    // 1k2 + 30R is exactly 1k23. Its row is looked up by its text, and a value of -1 means that it
    // is not in the list.
    const qsizetype row = Lines().indexOf(Dec(QStringLiteral("0.00 \t1k2 \t30R ")));
    QVERIFY2(row >= 0, qPrintable(Lines().join(QLatin1Char('|'))));
    QListView* list = form->ResultsLB;
    const QPoint at = list->visualRect(list->model()->index(static_cast<int>(row), 0)).center();
    QTest::mouseMove(list->viewport(), at);
    // The event that resting the mouse would bring is sent directly, so the test does not wait for
    // the delay of a real tooltip.
    QHelpEvent hover(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &hover);
    // With E24 alone the parts count as 5 %: 1230 * 0.95 = 1168.5 is written 1k17 and 1230 * 1.05
    // = 1291.5 is written 1k29. As in the list, a minus after the figure marks the side below.
    const QString expected = Dec(QStringLiteral("With 5 % parts: 1k17 \u2026 1k29 (5.00- \u2026 5.00)"));
    QTRY_COMPARE(QToolTip::text(), expected);
    QVERIFY(QToolTip::isVisible());
    // A tooltip belongs to the program and not to the window, so it is taken away before the next
    // check and the tests that follow.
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

  // Scrolls to the end of a long list and then has it rebuilt in one of five ways; in each the
  // list must show its top again. E12 beside E6 on the Divider page gives 28 lines, more than
  // twice what fits.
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
    // End selects the last line and scrolls to it; the check that follows makes sure that there is
    // a scrolled list to begin with.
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
    // Two lines of 13 pixels take up the top 26, so a point 4 pixels above the lower edge has no
    // line under it, as the next check confirms.
    const QPoint blank(list->viewport()->width() / 2, list->viewport()->height() - 4);
    QVERIFY(!list->indexAt(blank).isValid());
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText(QStringLiteral("before"));
    // Either way the line is copied afterwards: by the key after a left click, from the popup menu
    // after a right click. A click on the blank part must not have dropped the selection, or the
    // clipboard would still hold "before".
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

  // The disabled header is among the targets because a disabled widget does not handle the mouse
  // itself, and the menu has to open there all the same. "qt_tabwidget_tabbar" is the name that Qt
  // gives the tab bar of a tab widget.
  void rightClickOpensPopupMenuOutsideEdits_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("page");
    QTest::newRow("results list") << QStringLiteral("ResultsLB") << int(Nearest);
    QTest::newRow("page") << QStringLiteral("TSNearest") << int(Nearest);
    QTest::newRow("label") << QStringLiteral("NearValLabel") << int(Nearest);
    QTest::newRow("header") << QStringLiteral("NearResHeader") << int(Nearest);
    QTest::newRow("series button") << QStringLiteral("SBE12") << int(Nearest);
    QTest::newRow("close button") << QStringLiteral("CloseBtn") << int(Nearest);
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
    // In a scroll area, such as the list or a header, the mouse reaches the viewport and not the
    // widget around it.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) widget = area->viewport();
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
    // Stays true once the window's menu has been seen, in whichever tick that was, so a later text
    // menu cannot cover it up. Both the active popup and the window's menu itself are looked at.
    bool windowMenu = false;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
      QWidget* popup = QApplication::activePopupWidget();
      if (!popup) return;
      ++menus;
      windowMenu = windowMenu || popup == form->PopupMenu || form->PopupMenu->isVisible();
      popup->close();
    });
    // Started before the right click, because the click may not return until the text menu is
    // closed, and it is this timer that closes it.
    closer.start(10);
    RightClick(widget, widget->rect().center());
    QTRY_VERIFY(menus > 0);
    closer.stop();
    QVERIFY(!windowMenu);
  }

  void popupMenuItemsRunTheirHandlers() {
    // Opens the menu over the first line and clicks the item where the menu draws it, waiting for
    // the menu to appear and to go away. The next choice thus begins with a closed menu.
    const auto choose = [this](QAction* item) {
      const QRect firstRow = form->ResultsLB->visualRect(form->ResultsLB->model()->index(0, 0));
      RightClick(form->ResultsLB->viewport(), firstRow.center());
      QTRY_VERIFY(form->PopupMenu->isVisible());
      QTest::mouseClick(form->PopupMenu, Qt::LeftButton, {}, form->PopupMenu->actionGeometry(item).center());
      QTRY_VERIFY(!form->PopupMenu->isVisible());
    };
    choose(form->Network1);
    QCOMPARE(form->PCMain->currentWidget(), form->TSNetwork);
    QCOMPARE(Lines(), Dec(NetworkLines(kelmora::Series::E6, QStringLiteral("1k23"), kelmora::DefaultMaxParts)));
    choose(form->Series1);
    QCOMPARE(form->PCMain->currentWidget(), form->TSSeries);
    choose(form->PUME12);
    QVERIFY(form->SBE12->isChecked());
    QCOMPARE(int(form->SeriesMask), 3);
    SelectRow(0);
    // Emptied first, so that the line found afterwards can only come from the menu item.
    QApplication::clipboard()->setText(QString());
    const QString line = Lines().first();
    choose(form->Copy1);
    QCOMPARE(QApplication::clipboard()->text(), line);
    // Comes last, as the window is gone after it.
    choose(form->Close1);
    QTRY_VERIFY(!form->isVisible());
  }

  void closingEndsTheWindow_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("Close button") << 0;
    QTest::newRow("Alt+C") << 1;
    QTest::newRow("window's own close") << 2;
  }

  // The third way asks the platform window to close, as the title bar's button does. The test has
  // no running main loop that could end, so the end of the program is shown by the two settings
  // that make Qt quit with its last window.
  void closingEndsTheWindow() {
    QFETCH(int, way);
    if (way == 0) QTest::mouseClick(form->CloseBtn, Qt::LeftButton);
    else if (way == 1) Key(Qt::Key_C, Qt::AltModifier);
    else form->windowHandle()->close();
    QTRY_VERIFY(!form->isVisible());
    // Closing the last window ends the program.
    QVERIFY(form->testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(QApplication::quitOnLastWindowClosed());
  }

  // The calculation fails after 4k7 has been confirmed and E24 added. The list is emptied, but
  // mask, limit, the confirmed value and the text in the edit are untouched, so the user can
  // correct the entry.
  void errorIsReportedAndStateKept() {
    QTest::mouseClick(form->SBE24, Qt::LeftButton);
    Type(form->NearValEdit, QStringLiteral("4k7"), true);
    const QString huge(45, QLatin1Char('9'));
    Type(form->NearValEdit, huge, true);
    QCOMPARE(reports, QStringList{QStringLiteral("Floating point overflow.")});
    QVERIFY(Lines().isEmpty());
    QCOMPARE(form->NearValEdit->text(), huge);
    QCOMPARE(int(form->SeriesMask), 5);
    QCOMPARE(form->ErrLimit, 8.0f);
    QCOMPARE(QString::fromStdString(kelmora::LastValueText), QStringLiteral("4k7"));
    QVERIFY(form->isVisible() && form->isEnabled());

    // Still usable: the next action runs normally.
    ClickTab(Series);
    // The page change brings back the last value that could be calculated and not the one that
    // failed.
    QCOMPARE(form->SerValEdit->text(), QStringLiteral("4k7"));
    QVERIFY(!Lines().isEmpty());
    QCOMPARE(reports.size(), 1);
  }

  void realErrorReportIsACriticalBoxTitledKelmora() {
    form->Divider1->trigger();
    Type(form->RatioDivEdit, QStringLiteral("0"), false);
    const TShownBoxes shown = BoxesOnEnter(form->RatioDivEdit);
    QCOMPARE(shown.count, 1);
    QCOMPARE(shown.title, QStringLiteral("Kelmora"));
    QCOMPARE(shown.text, QStringLiteral("Floating point division by zero."));
    QCOMPARE(shown.icon, QMessageBox::Critical);
    QCOMPARE(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The box is closed completely and blocks nothing, so the correction typed next reaches the
    // window.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(Lines().isEmpty());
    QCOMPARE(form->RatioDivEdit->text(), QStringLiteral("0"));
    Type(form->RatioDivEdit, QStringLiteral("1"), true);
    QCOMPARE(Lines(), Dec(DividerStartLines));
  }

  // The shown quote is at most 80 characters: for the megabyte 3 + 37 = 40 from the front, an
  // ellipsis, and 35 + 4 = 39 from the end. In the row of control characters the length of 10
  // bytes is given because the text holds a NUL, and the literal is split after it so that the
  // digit 5 does not become part of the octal escape.
  void errorBoxShowsTheInputShortAndPlain_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("quoted");
    const QString megabyte(1 << 20, QLatin1Char('x'));
    QTest::newRow("a megabyte") << QStringLiteral("<b>") + megabyte + QStringLiteral("</b>")
                                << QStringLiteral("<b>") + QString(37, QLatin1Char('x')) + QChar(0x2026) +
                                       QString(35, QLatin1Char('x')) + QStringLiteral("</b>");
    QTest::newRow("markup") << QStringLiteral("<b>1k</b>") << QStringLiteral("<b>1k</b>");
    // Control characters are shown as escapes; a NUL does not end the message.
    QTest::newRow("control characters") << QString::fromUtf8("1\x1b[2J\t\0" "5\u0085", 10)
                                         << QStringLiteral("1\\x1b[2J\\t\\05\\u0085");
    // As an escape the control character takes up four places, from the 40th on, so a cut after 40
    // characters would go through it. The head therefore ends at the 39 ones before it; the tail
    // has its usual 39.
    QTest::newRow("a long paste cut beside an escape")
        << QString(39, QLatin1Char('1')) + QChar(0x1b) + QString(41, QLatin1Char('2'))
        << QString(39, QLatin1Char('1')) + QChar(0x2026) + QString(39, QLatin1Char('2'));
  }

  void errorBoxShowsTheInputShortAndPlain() {
    QFETCH(QString, pasted);
    QFETCH(QString, quoted);
    form->Divider1->trigger();
    QApplication::clipboard()->setText(pasted);
    form->RatioEdit->setFocus();
    QTest::keyClick(form->RatioEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form->RatioEdit, Qt::Key_V, Qt::ControlModifier);
    const TShownBoxes shown = BoxesOnEnter(form->RatioEdit);
    QCOMPARE(shown.count, 1);
    QCOMPARE(shown.text, QLatin1Char('\'') + quoted + QStringLiteral("' is not a valid floating point value."));
    // As plain text the box shows "<b>" as it was typed; a format that accepts markup would turn
    // it into bold type.
    QCOMPARE(shown.format, Qt::PlainText);
    // Compared with QVERIFY and not with QCOMPARE, which would write both texts into the log on
    // failure, here up to a megabyte each.
    QVERIFY(form->RatioEdit->text() == pasted);
    Type(form->RatioEdit, Dec(QStringLiteral("0.5")), true);
    QCOMPARE(Lines(), Dec(DividerStartLines));
  }

  // Checks the shortening by itself: a quote of up to 80 characters stays, a longer one keeps 40
  // from the front and 39 from the end around an ellipsis. Text outside quotes is left alone,
  // however long.
  void shownReportTextShortensOnlyALongQuote() {
    const auto invalid = [](const QString& quoted) {
      return QLatin1Char('\'') + quoted + QStringLiteral("' is not a valid floating point value.");
    };
    const auto times = [](const QString& text, int count) { return text.repeated(count); };
    const QString ellipsis(QChar(0x2026));
    const QString digits80 = times(QStringLiteral("0123456789"), 8);
    // The "A" at the end is the 81st character and has to turn up at the end of the tail, which
    // shows that the tail is counted from the end of the quote.
    const QString digits81 = digits80 + QLatin1Char('A');
    const QString omega = QStringLiteral("\u03A9");
    // Together with the accented letter below, shows that characters are counted and not code
    // units: 81 of either are 162 units, and the cut leaves whole ones on both sides.
    const QString emoji = QStringLiteral("\U0001F600"); // two UTF-16 units
    const QString accented = QStringLiteral("e\u0301"); // one character of two code points
    // The apostrophe in "it's" must not be taken for the closing quote, or the long rest of the
    // text would be left uncut.
    const QString apostrophes = QStringLiteral("it's ") + digits81;
    const auto as = [](int count) { return QString(count, QLatin1Char('a')); };
    const auto bs = [](int count) { return QString(count, QLatin1Char('b')); };
    struct TCase {
      const char* what;
      QString text;
      QString shown;
    };
    const TCase cases[] = {
        {"exactly 80 kept", invalid(digits80), invalid(digits80)},
        {"81 shortened in the middle", invalid(digits81),
         invalid(digits81.left(40) + ellipsis + digits81.right(39))},
        {"empty quote", invalid(QString()), invalid(QString())},
        {"80 Greek letters kept", invalid(times(omega, 80)), invalid(times(omega, 80))},
        {"81 Greek letters", invalid(times(omega, 81)), invalid(times(omega, 40) + ellipsis + times(omega, 39))},
        {"80 emoji kept", invalid(times(emoji, 80)), invalid(times(emoji, 80))},
        {"81 emoji", invalid(times(emoji, 81)), invalid(times(emoji, 40) + ellipsis + times(emoji, 39))},
        {"81 accented letters", invalid(times(accented, 81)),
         invalid(times(accented, 40) + ellipsis + times(accented, 39))},
        {"apostrophes inside the quote", invalid(apostrophes),
         invalid(apostrophes.left(40) + ellipsis + apostrophes.right(39))},
        {"a message without quotes", QStringLiteral("Floating point overflow."),
         QStringLiteral("Floating point overflow.")},
        {"a long message without quotes", QString(200, QLatin1Char('x')) + QLatin1Char('.'),
         QString(200, QLatin1Char('x')) + QLatin1Char('.')},
        {"a lone apostrophe", QLatin1Char('\'') + QString(200, QLatin1Char('x')),
         QLatin1Char('\'') + QString(200, QLatin1Char('x'))},
        // The cut moves out of an escape: the head ends before it, the tail starts after it.
        {"an escape across the head's end", invalid(as(39) + QStringLiteral("\\x1b") + bs(41)),
         invalid(as(39) + ellipsis + bs(39))},
        {"an escape across the tail's start", invalid(as(45) + QStringLiteral("\\u0085") + bs(37)),
         invalid(as(40) + ellipsis + bs(37))},
        {"escapes whole on both sides", invalid(times(QStringLiteral("\\0"), 41)),
         invalid(times(QStringLiteral("\\0"), 20) + ellipsis + times(QStringLiteral("\\0"), 19))},
    };
    for (const TCase& c : cases) {
      const QString shown = kelmora::ShownReportText(c.text);
      QVERIFY2(shown == c.shown, qPrintable(QString::fromLatin1(c.what) + QStringLiteral(": ") + shown));
    }
  }

  // Covers failures that are no arithmetic errors, each arriving through a different kind of
  // event. The text of the exception gets a full stop at its end, but "Disk on fire." already has
  // one and is given no second.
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
      // Throws from inside the redraw, in the middle of a calculation or a page change, so the
      // exception passes through the handler of the event that was sent. It must be caught there
      // and reported once.
      if (failure == 0) throw std::bad_alloc();
      if (failure == 1) throw std::length_error("basic_string::_M_create");
      throw std::runtime_error("Disk on fire.");
    });
    if (way == 0) Type(form->NearValEdit, QStringLiteral("4k7"), true);
    else if (way == 1) QTest::mouseClick(form->SBE12, Qt::LeftButton);
    else if (way == 2) ClickTab(Series);
    else Key(Qt::Key_N, Qt::AltModifier);
    QCOMPARE(reports, QStringList{report});
    QVERIFY(form->isVisible() && form->isEnabled());
    // A run that fails in the redraw confirms nothing, not even for the row in which 4k7 had been
    // typed with Enter.
    QCOMPARE(QString::fromStdString(kelmora::LastValueText), QStringLiteral("1k23"));

    // Usable again once memory is back.
    form->ResultsModel = new kelmora::TResultsModel(form->Results, form.get());
    // The list and form->ResultsModel have to refer to the same model again, as the helpers read
    // the lines through the list and count redraws on the member.
    form->ResultsLB->setModel(form->ResultsModel);
    Key(Qt::Key_S, Qt::AltModifier);
    Type(form->SerValEdit, QStringLiteral("4k7"), true);
    QVERIFY(!Lines().isEmpty());
    QCOMPARE(QString::fromStdString(kelmora::LastValueText), QStringLiteral("4k7"));
    QCOMPARE(reports.size(), 1);
  }

  void shortcutsActInTheWindowOnly() {
    // A control added to a page later takes the shortcuts too.
    auto* added = new QLineEdit(form->TSNearest);
    added->setGeometry(3, 70, 65, 21);
    added->show();
    added->setFocus();
    QCOMPARE(QApplication::focusWidget(), added);
    // The added edit is unknown to the window's code; its key is still taken as a shortcut, and no
    // digit appears in the edit.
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
    // A line is selected in the main window on purpose: if that window took the other one's
    // Ctrl+C, the clipboard would get this line. The click moves the focus there, so the other
    // edit is given it back afterwards.
    SelectRow(0);
    other.setFocus();
    QApplication::clipboard()->setText(QString());
    QTest::keyClick(&other, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("other"));
    QTest::keyClick(&other, Qt::Key_1, Qt::AltModifier);
    QVERIFY(form->SBE12->isChecked());
  }

  // Three ways in which a very long text can end: the digits overflow and leave the old value
  // confirmed; the letters count as zero and are confirmed with their full length; the spaces
  // after 4k7 do not affect the value, but they are kept as part of the text.
  void megabytePastedIntoAnEdit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("lastValue");
    const int megabyte = 1 << 20;
    QTest::newRow("digits") << QString(megabyte, QLatin1Char('9')) << QStringLiteral("Floating point overflow.")
                            << QStringList{} << QStringLiteral("1k23");
    const QString letters(megabyte, QLatin1Char('x'));
    QTest::newRow("letters") << letters << QString() << QStringList{QStringLiteral("Dummy")} << letters;
    const QString padded = QStringLiteral("4k7") + QString(megabyte, QLatin1Char(' '));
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
    form->NearValEdit->setFocus();
    QTest::keyClick(form->NearValEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form->NearValEdit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form->NearValEdit->text().size(), text.size());
    QTest::keyClick(form->NearValEdit, Qt::Key_Return);
    QCOMPARE(reports, report.isEmpty() ? QStringList{} : QStringList{report});
    QCOMPARE(Lines(), Dec(lines));
    // QVERIFY here and below keeps texts of a megabyte out of the log on failure.
    QVERIFY(form->NearValEdit->text() == text);
    QVERIFY(QString::fromStdString(kelmora::LastValueText) == lastValue);
    QCOMPARE(form->SeriesMask, kelmora::Series::E6);

    ClickTab(Series);
    QVERIFY(form->SerValEdit->text() == lastValue);
    Type(form->SerValEdit, QStringLiteral("4k7"), true);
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
    // What decides is the quotient: 0.5 / 0 is a division by zero, 0 / 0 an invalid operation. An
    // empty minimum resistance is reported as invalid too. A ratio of 1 is no error in this sense:
    // it is answered by a line in the list, with nothing reported.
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
      // All cases run in the same window, one after the other, so each also shows that the failure
      // before it left nothing behind. Only the record of reports is emptied in between.
      reports.clear();
      Type(form->RatioEdit, ratio, false);
      Type(form->RatioDivEdit, QString::fromLatin1(c.divisor), false);
      Type(form->RoMinEdit, QString::fromLatin1(c.roMin), true);
      const QString where = ratio + QStringLiteral(" / ") + QString::fromLatin1(c.divisor);
      QVERIFY2(reports == (c.report ? QStringList{QString::fromLatin1(c.report)} : QStringList{}),
               qPrintable(where + QStringLiteral(": ") + reports.join(QStringLiteral(" | "))));
      QVERIFY2(Lines() == Dec(c.lines), qPrintable(where));
      QCOMPARE(form->RatioEdit->text(), ratio);
      QCOMPARE(form->RatioDivEdit->text(), QString::fromLatin1(c.divisor));
      QCOMPARE(form->RoMinEdit->text(), QString::fromLatin1(c.roMin));
      QCOMPARE(form->RoMaxEdit->text(), QStringLiteral("10k"));
      QCOMPARE(form->SeriesMask, kelmora::Series::E6);
      QCOMPARE(form->ErrLimit, kelmora::StartErrLimit);
      QCOMPARE(QString::fromStdString(kelmora::LastValueText), QStringLiteral("1k23"));
      QCOMPARE(form->PCMain->currentWidget(), form->TSDivider);
      QVERIFY(form->isVisible() && form->isEnabled());
    }
    // Responsive afterwards: a series toggle recalculates at once.
    QTest::mouseClick(form->SBE12, Qt::LeftButton);
    QCOMPARE(Lines().size(), 28);
  }

  // Goes over all the widgets that the window contains, so a control added later without an
  // accessible name fails here without being listed anywhere.
  void everyControlHasAnAccessibleName() {
    // Qt's own inner widgets (named "qt_…" or not at all) take their names from their owners.
    for (QWidget* widget : form->findChildren<QWidget*>()) {
      const QString name = widget->objectName();
      if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
      QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(name));
    }
    for (QAction* action : form->PopupMenu->actions()) QVERIFY(!action->text().isEmpty());
  }
};

int main(int argc, char* argv[]) {
  // Must come before the QApplication, which picks its platform when it is made. A platform set
  // from outside is respected, so the same tests can run on a real display or with the prepared
  // screens.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  TMainFormTest test;
  // QApplication has already taken its own options out of argc and argv, so QtTest sees the rest,
  // such as the name of a single test to run. The test object is made after the application and
  // destroyed before it, as its windows need one.
  return QTest::qExec(&test, argc, argv);
}

#include "main_form_test.moc"
