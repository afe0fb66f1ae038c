// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers

// The window as it opens and as it looks: its start-up state, its place on
// the screen, the layout of its controls, their fonts, limits and names, and
// a down series toggle that stands out in every style.

#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStyleFactory>
#include <QToolButton>
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include "main_form_fixture.h"
#include "wcag.h"

using kelmora::TMainForm;
using namespace kelmora::testing;

namespace {

// The luminance of a rendered control's background: the median over its
// inside, where the caption's strokes are a minority; and the luminance of
// the pixel that stands out most from it, a caption stroke.
struct TRendered {
  double Background;
  double Ink;
};

// Grabs the widget as it paints itself and samples its inside pixel by pixel. The widget must be
// more than 8 pixels wide and high, or no pixel is left for the median. A toggle of 31 × 23 leaves
// 23 × 15 = 345 samples at a scale of 1, and the median is the one at index 172.
TRendered Rendered(QWidget* widget) {
  const QImage image = widget->grab().toImage();
  // The image counts device pixels while the widget's size is in logical ones, so the loop bounds
  // are multiplied by this factor. Without it, a scale of 2 would sample only the top left
  // quarter.
  const qreal scale = image.devicePixelRatio();
  // Four pixels off each side keep the toggle's border and bevel out of the median.
  const QRect inside = QRect(QPoint(0, 0), widget->size()).adjusted(4, 4, -4, -4);
  std::vector<double> luminances;
  for (int y = int(inside.top() * scale); y <= int(inside.bottom() * scale); ++y) {
    for (int x = int(inside.left() * scale); x <= int(inside.right() * scale); ++x) {
      luminances.push_back(Luminance(image.pixel(x, y)));
    }
  }
  // A full sort is not needed: nth_element puts the middle value in its place, and the order of
  // the others does not matter to the loop below.
  std::nth_element(luminances.begin(), luminances.begin() + std::ptrdiff_t(luminances.size() / 2), luminances.end());
  const double background = luminances[luminances.size() / 2];
  double ink = background;
  for (double l : luminances) {
    // Ink starts as the background itself, so a control of one flat colour returns two equal
    // luminances.
    if (ContrastRatio(l, background) > ContrastRatio(ink, background)) ink = l;
  }
  return {background, ink};
}

// setColor without a colour group sets the role for active, inactive and disabled widgets alike,
// so the colours do not depend on which window has the focus.
QPalette DarkPalette() {
  QPalette dark;
  const QColor window(0x35, 0x35, 0x35);
  // The bevel shades are derived from the window colour: lighter(150) multiplies its value by 1.5,
  // taking 0x35 (53) to about 80, and darker(150) divides by 1.5, giving about 35.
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
  for (const auto& [role, colour] : roles) dark.setColor(role, colour);
  return dark;
}

} // namespace

// Most slots look at the fixture's form; those about placement and style also build windows of
// their own, because they need one shown under set conditions. A slot ending in _data fills the
// table for the slot of the same name, which Qt Test then runs once per row.
class TMainFormLookTest : public TMainFormFixture {
  Q_OBJECT

private slots:
  void startUpState() {
    QCOMPARE(form->windowTitle(), QStringLiteral("Kelmora"));
    QCOMPARE(form->objectName(), QStringLiteral("MainForm"));
    QCOMPARE(form->size(), QSize(377, 216));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QCOMPARE(form->pos(), QPoint(380, 406));
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(form->palette().color(QPalette::Window), form->palette().color(QPalette::Button));
    // QFontInfo tells which font was really matched, not the one asked for, so a substitute shows
    // up here by its family.
    const QFontInfo font(form->font());
    QVERIFY2(font.family() == QStringLiteral("MS Sans Serif") || font.family() == QStringLiteral("Liberation Sans"),
             qPrintable(font.family()));
    QCOMPARE(font.pixelSize(), 11);

    QCOMPARE(form->PCMain->currentWidget(), form->TSNearest);
    for (QLineEdit* edit : ValueEdits()) QCOMPARE(edit->text(), QStringLiteral("1k23"));
    QCOMPARE(form->TSNetwork->PartsSpin->value(), kelmora::DefaultMaxParts);
    QCOMPARE(QString::fromStdString(form->LastValueText), QStringLiteral("1k23"));
    QVERIFY(form->SBE6->isChecked());
    for (QToolButton* button : {form->SBE12, form->SBE24, form->SBE96, form->SBE192, form->SBStock}) {
      QVERIFY2(!button->isChecked(), qPrintable(button->objectName()));
    }
    QCOMPARE(form->SeriesMask, kelmora::Series::E6);
    QCOMPARE(form->ErrLimit, kelmora::StartErrLimit);
    // StartErrLimit is a constant and ListingLimit a calculation; this holds the two together, so
    // that the limit at start is the one E6 alone would give.
    QCOMPARE(kelmora::StartErrLimit, kelmora::ListingLimit(kelmora::Series::E6, 0));
    // One header in the list means that those of the other pages are hidden, not merely covered.
    QCOMPARE(ShownHeaders(), QList<QHeaderView*>{Header("NearResHeader")});
    QVERIFY(form->ResPanel->isVisible());
    QVERIFY(form->ERBtnPanel->isVisible());
    QCOMPARE(Lines(), Dec(StartLines));

    QCOMPARE(form->TSDivider->RatioEdit->text(), Dec(QStringLiteral("0.5")));
    QCOMPARE(form->TSDivider->RatioDivEdit->text(), QStringLiteral("1"));
    QCOMPARE(form->TSDivider->RoMaxEdit->text(), QStringLiteral("10k"));
    QCOMPARE(form->TSDivider->RoMinEdit->text(), QStringLiteral("1k"));
  }

  // The expected places follow from the frame: at 1366 × 768 and 125 %, a height of 216 + 4 for
  // the frame from y = 394 ends exactly at 614, while x stays 380 because 380 + 381 fits in 1093.
  // On the small screen both directions are tight: 259 + 381 = 640 and 260 + 220 = 480.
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
    const auto known = std::find_if(std::begin(screens), std::end(screens), [screen](const TScreen& s) {
      return screen->name() == QLatin1String(s.name);
    });
    // A screen without a row fails with its name, instead of reading past the end of the table
    // below.
    QVERIFY2(known != std::end(screens), qPrintable(screen->name()));
    QCOMPARE(form->pos(), known->pos);
    // Checks the frame and not just the contents, as a title bar or border off the screen would be
    // out of reach.
    QVERIFY(screen->availableGeometry().contains(form->frameGeometry()));

    // Placed as it is shown, before the platform activates it.
    TMainForm second;
    second.ReportError = form->ReportError;
    second.show();
    QCOMPARE(second.pos(), known->pos);
    // Activation is a second moment at which the window may be moved, so the position is compared
    // before and after it.
    QVERIFY(QTest::qWaitForWindowActive(&second));
    QCOMPARE(second.pos(), known->pos);
  }

  // Activation has to bring the window back by just as much as is needed: the move leaves about
  // 100 × 50 pixels of it in view, and afterwards its frame must lie flush with the bottom right
  // corner of the available area, not at some other place inside it.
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
    QCOMPARE(second.frameGeometry().bottomRight(), available.bottomRight());
  }

  // How a row is read depends on the control. A width of 0 leaves the size unchecked, even where a
  // height is given, and an empty text skips the comparison for labels and edits. For the series
  // toggles only the size counts, since their place is worked out from their neighbours.
  void controlsFollowTheLayout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry"); // an empty size: only the position is fixed
    QTest::addColumn<QString>("text");
    // The control's name doubles as the row's tag, so a failure names the control. Captions are
    // read as UTF-8 because the notice holds a ©.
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
    // Four rows that fit between the tabs and the band picture, the last one Parts'.
    row("RatioLabel", "TSDivider", {0, 6, 0, 0}, "Ratio");
    // The text is left empty here because it goes through Dec, which startUpState does for this
    // edit.
    row("RatioEdit", "TSDivider", {31, 3, 65, 21}, "");
    row("SlashLabel", "TSDivider", {107, 3, 0, 0}, "/");
    row("RatioDivEdit", "TSDivider", {120, 3, 65, 21}, "1");
    row("RoMaxLabel", "TSDivider", {0, 30, 0, 0}, "Output R Max");
    row("RoMaxEdit", "TSDivider", {120, 27, 65, 21}, "10k");
    row("RoMinLabel", "TSDivider", {0, 54, 0, 0}, "Output R Min");
    // One pixel narrower than RoMaxEdit above it: 64, not 65.
    row("RoMinEdit", "TSDivider", {120, 51, 64, 21}, "1k");
    // The access key is T here but R on the Network page, where the label is "Pa&rts".
    row("DivPartsLabel", "TSDivider", {0, 78, 0, 0}, "Par&ts");
    row("DivPartsSpin", "TSDivider", {120, 75, 65, 21}, "");
    row("NetValLabel", "TSNetwork", {3, 43, 0, 13}, "Desired Value");
    row("NetValEdit", "TSNetwork", {119, 40, 65, 21}, "1k23");
    row("PartsLabel", "TSNetwork", {3, 70, 0, 0}, "Pa&rts");
    row("PartsSpin", "TSNetwork", {119, 67, 65, 21}, "");
    row("EmblemImage", "TSAbout", {8, 8, 33, 33}, "");
    row("TitleLabel", "TSAbout", {56, 16, 155, 20}, "Kelmora Dev 2.0");
    row("NoticeLabel1", "TSAbout", {56, 64, 0, 0}, "Copyright © 2024-2026 The Kelmora developers");
    row("NoticeLabel2", "TSAbout", {56, 83, 0, 0}, "Made by the Kelmora developers");
    // The width is used up by the toggles: five of 31 and one of 36 make 191, and a frame of 1 on
    // either side gives 193. Widening a toggle means widening the panel.
    row("ERBtnPanel", "MainForm", {8, 144, 193, 25}, "");
    row("SBE6", "ERBtnPanel", {0, 0, 31, 23}, "E&6");
    row("SBE12", "ERBtnPanel", {0, 0, 31, 23}, "E&12");
    row("SBE24", "ERBtnPanel", {0, 0, 31, 23}, "E2&4");
    row("SBE96", "ERBtnPanel", {0, 0, 31, 23}, "E&96");
    row("SBE192", "ERBtnPanel", {0, 0, 31, 23}, "E19&2");
    row("SBStock", "ERBtnPanel", {0, 0, 36, 23}, "Stoc&k");
    row("CloseBtn", "MainForm", {8, 176, 193, 33}, "&Close");
    row("ResPanel", "MainForm", {208, 32, 161, 177}, "");
    // The list starts where the header ends, 1 + 16 = 17, and its 159 pixels end one short of the
    // panel's 161, leaving its border free.
    row("ResultsLB", "ResPanel", {1, 17, 159, 159}, "");
    row("NearResHeader", "ResPanel", {0, 1, 160, 16}, "");
    row("DivResHeader", "ResPanel", {0, 1, 160, 16}, "");
    row("SPResHeader", "ResPanel", {0, 1, 160, 16}, "");
    row("NetResHeader", "ResPanel", {0, 1, 160, 16}, "");
  }

  // findChild searches all levels below the window, hidden pages included, so no tab has to be
  // opened first. The parent is compared separately because the geometry is relative to it.
  void controlsFollowTheLayout() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    auto* widget = form->findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QVERIFY2(!widget->accessibleName().isEmpty(), "every control has an accessible name");
    if (name.startsWith(QLatin1String("SB"))) {
      // Side by side from the left, in the order of the series, then Stock,
      // all inside the panel's frame; each caption within its toggle.
      const QStringList order{QStringLiteral("SBE6"),  QStringLiteral("SBE12"),  QStringLiteral("SBE24"),
                              QStringLiteral("SBE96"), QStringLiteral("SBE192"), QStringLiteral("SBStock")};
      // A toggle whose name is not in the list gives -1 and fails on the next line, before the
      // index is used.
      const int slot = static_cast<int>(order.indexOf(name));
      QVERIFY(slot >= 0);
      QCOMPARE(widget->size(), geometry.size());
      // QRect::right() is the last column inside the rectangle, so the neighbour starts at right()
      // + 1. With a frame of 1, SBE6 covers columns 1 to 31 and SBE12 starts at 32.
      const int left = slot == 0 ? form->ERBtnPanel->frameWidth()
                                 : form->findChild<QWidget*>(order[slot - 1])->geometry().right() + 1;
      QCOMPARE(widget->x(), left);
      QCOMPARE(widget->y(), form->SBE6->y());
      QVERIFY(form->SBStock->geometry().right() < form->ERBtnPanel->width() - form->ERBtnPanel->frameWidth());
      // The ampersand marks the access key and is not drawn, so it must not count towards the
      // caption's width.
      const QString caption = QString(text).remove(QLatin1Char('&'));
      QVERIFY2(widget->fontMetrics().horizontalAdvance(caption) + 4 <= widget->width(), qPrintable(caption));
    } else if (geometry.width() == 0) {
      QCOMPARE(widget->pos(), geometry.topLeft());
    } else {
      QCOMPARE(widget->geometry(), geometry);
    }
    if (auto* label = qobject_cast<QLabel*>(widget); label && !text.isEmpty()) QCOMPARE(label->text(), text);
    if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && !text.isEmpty()) QCOMPARE(edit->text(), text);
    // Buttons have no exception for an empty text, so a row for a button must carry its caption.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) QCOMPARE(button->text(), text);
    // The buddy is what a screen reader links to the label; on each of the four pages with this
    // caption it must be the edit at the shared place.
    if (auto* label = qobject_cast<QLabel*>(widget); label && label->text() == QLatin1String("Desired Value")) {
      QVERIFY(label->buddy());
      QCOMPARE(label->buddy()->geometry(), QRect(119, 40, 65, 21));
    }
    // A value page's controls stay clear of the series toggles below them and of the results beside them.
    if (parent.startsWith(QLatin1String("TS")) && parent != QLatin1String("TSAbout")) {
      // Page coordinates are mapped to the window's, since the panels are children of the window.
      // DivPartsSpin ends at 95 on its page, so the page may start at most 48 pixels down before
      // it meets the toggles at 144. TSAbout is left out because its title reaches column 210,
      // past the results' left edge at 208.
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
    // Style names are not case-sensitive, so the active style may be spelled differently among the
    // keys; an exact comparison would then give it two pairs of rows.
    for (const QString& key : QStyleFactory::keys()) {
      if (!styles.contains(key, Qt::CaseInsensitive)) styles << key;
    }
    for (const QString& style : styles) {
      QTest::newRow(qPrintable(style + QStringLiteral(", light"))) << style << false;
      QTest::newRow(qPrintable(style + QStringLiteral(", dark"))) << style << true;
    }
  }

  void downSeriesToggleStandsOut() {
    QFETCH(QString, style);
    QFETCH(bool, dark);
    const QString activeStyle = QApplication::style()->name();
    const QPalette before = QApplication::palette();
    // A failing QVERIFY returns from the slot at once. The guard still runs then, so the tests
    // that follow get the style and palette they started with.
    const auto restore = qScopeGuard([&] {
      QApplication::setStyle(activeStyle);
      QApplication::setPalette(before);
    });
    QApplication::setStyle(style);
    // The style must be set first, because the light palette is asked of the style that is now
    // active.
    QApplication::setPalette(dark ? DarkPalette() : QApplication::style()->standardPalette());
    TMainForm themed;
    themed.show();
    QVERIFY(QTest::qWaitForWindowExposed(&themed));
    // Makes sure that one toggle is down and the other up; otherwise the contrast below would
    // compare two equal states.
    QVERIFY(themed.SBE6->isChecked() && !themed.SBE12->isChecked());
    const TRendered down = Rendered(themed.SBE6);
    const TRendered up = Rendered(themed.SBE12);
    // The contrast that WCAG asks of a control's states.
    const double states = ContrastRatio(down.Background, up.Background);
    QVERIFY2(states >= 3.0, qPrintable(QString::number(states)));
    // Ink is the single most contrasting pixel, so the paler edges of smoothed strokes do not
    // lower the ratio. The limit of 4.5 is WCAG's for text of normal size.
    const double caption = ContrastRatio(down.Ink, down.Background);
    QVERIFY2(caption >= 4.5, qPrintable(QString::number(caption)));
  }

  void fontsAndLimitsOfTheEdits() {
    QCOMPARE(QFontInfo(form->TSAbout->TitleLabel->font()).pixelSize(), 16);
    QCOMPARE(QFontInfo(form->TSDivider->SlashLabel->font()).pixelSize(), 19);
    QVERIFY(!form->TSAbout->EmblemImage->pixmap().isNull());
    QCOMPARE(form->TSAbout->EmblemImage->pixmap().size(), QSize(32, 32));
    const QImage emblem = form->TSAbout->EmblemImage->pixmap().toImage();
    // The set counts distinct pixel values, alpha included. Smooth scaling would blend
    // neighbouring colours and soon pass 16.
    QSet<QRgb> colours;
    for (int y = 0; y < emblem.height(); ++y) {
      for (int x = 0; x < emblem.width(); ++x) colours.insert(emblem.pixel(x, y));
    }
    QVERIFY2(colours.size() <= 16, qPrintable(QString::number(colours.size())));
    QCOMPARE(form->TSDivider->RoMaxEdit->maxLength(), 6);
    QCOMPARE(form->TSDivider->RoMinEdit->maxLength(), 6);
    for (QLineEdit* edit : {form->TSNearest->NearValEdit, form->TSSeries->SerValEdit, form->TSParallel->ParValEdit,
                            form->TSNetwork->NetValEdit, form->TSDivider->RatioEdit, form->TSDivider->RatioDivEdit}) {
      // QLineEdit stops at 32767 characters by default, so this limit has to be set on each of
      // these edits.
      QCOMPARE(edit->maxLength(), std::numeric_limits<int>::max());
    }
    QCOMPARE(form->TSNetwork->PartsSpin->minimum(), 1);
    QCOMPARE(form->TSNetwork->PartsSpin->maximum(), 4);
    QCOMPARE(form->TSNetwork->PartsLabel->buddy(), form->TSNetwork->PartsSpin);
    form->TSDivider->MenuItem->trigger();
    // The limit cuts off the end: of nine digits the first six stay. In the second case the letter
    // counts as well, so "1k23456" loses just its last digit.
    Type(form->TSDivider->RoMaxEdit, QStringLiteral("123456789"), false);
    QCOMPARE(form->TSDivider->RoMaxEdit->text(), QStringLiteral("123456"));
    Type(form->TSDivider->RoMinEdit, QStringLiteral("1k23456"), false);
    QCOMPARE(form->TSDivider->RoMinEdit->text(), QStringLiteral("1k2345"));
  }

  // Covers controls that have no row in the layout table, on hidden pages too.
  void everyControlHasAnAccessibleName() {
    // Qt's own inner widgets (named "qt_…" or not at all) take their names from their owners.
    for (QWidget* widget : form->findChildren<QWidget*>()) {
      const QString name = widget->objectName();
      if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
      QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(name));
    }
    // A separator has no text either, so adding one to the menu would fail here.
    for (QAction* action : form->PopupMenu->actions()) QVERIFY(!action->text().isEmpty());
  }
};

// The .moc file included below holds the meta-object of the class, which names the slots to run.
// It has to be included here because the class is defined in a source file and not in a header.
int main(int argc, char* argv[]) { return RunWindowTest<TMainFormLookTest>(argc, argv); }

#include "main_form_look_test.moc"
