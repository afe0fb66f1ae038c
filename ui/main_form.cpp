// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "ui/main_form.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QChildEvent>
#include <QContextMenuEvent>
#include <QFont>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <initializer_list>
#include <new>
#include <stdexcept>
#include <string>

#include "calc/calculations.h"
#include "calc/worst_case.h"
#include "calc/network_calc.h"
#include "engine/errors.h"
#include "ui/band_picture.h"
#include "ui/error_report.h"
#include "ui/form_controls.h"
#include "ui/results_view.h"
#include "ui/series_toggle.h"
#include "ui/window_placement.h"

namespace kelmora {
namespace {

constexpr int ClientWidth = 377;
constexpr int ClientHeight = 216;
constexpr int FontPixels = 11;
// Where the layout's font is missing (everywhere but Windows), this one stands
// in: metric-compatible with the usual sans-serif UI fonts and packaged by
// Debian as fonts-liberation.
constexpr char LayoutFont[] = "MS Sans Serif";
constexpr char SubstituteFont[] = "Liberation Sans";

std::string Utf8(const QLineEdit* edit) { return edit->text().toUtf8().toStdString(); }

TCalcContext Context(TResultsList& results, SeriesMask mask, float errLimit, const QString& separator) {
  return {results, mask, errLimit, separator.toUtf8().toStdString()};
}

QHeaderView* MakeHeader(QWidget* parent, const char* name, const QStringList& sections) {
  auto* header = new QHeaderView(Qt::Horizontal, parent);
  header->setObjectName(QString::fromLatin1(name));
  auto* model = new QStandardItemModel(0, static_cast<int>(sections.size()), header);
  model->setHorizontalHeaderLabels(sections);
  header->setModel(model);
  header->setMinimumSectionSize(1);
  header->setDefaultSectionSize(ResultsTabStop);
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setSectionsClickable(false);
  header->setHighlightSections(false);
  header->setStretchLastSection(false);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  header->setGeometry(0, 1, 160, 16);
  header->setAccessibleName(QStringLiteral("Results header"));
  return header;
}

} // namespace

TMainForm::TMainForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QString::fromLatin1(AppTitle));
  setAccessibleName(QString::fromLatin1(AppTitle));
  setFixedSize(ClientWidth, ClientHeight);
  move(380, 406);

  QFont::insertSubstitution(QString::fromLatin1(LayoutFont), QString::fromLatin1(SubstituteFont));
  QFont layoutFont{QString::fromLatin1(LayoutFont)};
  layoutFont.setPixelSize(FontPixels);
  setFont(layoutFont);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, colours.color(QPalette::Button));
  colours.setColor(QPalette::WindowText, Qt::black);
  setPalette(colours);
  setAutoFillBackground(true);

  DecimalSeparator_ = QLocale::system().decimalPoint();

  BuildPages();
  BuildPanels();
  BuildMenu();

  ResultsModel = new TResultsModel(Results, this);
  ResultsLB->setModel(ResultsModel);
  BandPicture->Follow(*ResultsLB, Results, SeriesMask);
  // The worst case of a line with the parts of the selected series.
  ResultsModel->SetToolTips([this](std::size_t row) {
    return QString::fromStdString(
        WorstCaseText(Results.Parts(row), {SeriesMask, {}}, DecimalSeparator_.toUtf8().toStdString()));
  });

  ReportError = [this](const QString& text) {
    QMessageBox box(QMessageBox::Critical, QString::fromLatin1(AppTitle), ShownReportText(text), QMessageBox::Ok, this);
    // The quoted input is shown as typed, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
  };

  connect(PCMain, &QTabWidget::currentChanged, this, [this] { Handle([this] { PCMainChange(); }); });
  for (QToolButton* button : {SBE6, SBE12, SBE24, SBE96, SBE192}) {
    connect(button, &QToolButton::clicked, this, [this] { Handle([this] { SBE6Click(); }); });
  }
  connect(PartsSpin, &QSpinBox::valueChanged, this, [this] { Handle([this] { PartsSpinChange(); }); });
  connect(CloseBtn, &QPushButton::clicked, this, [this] { Handle([this] { CloseBtnClick(); }); });
  const std::pair<QAction*, void (TMainForm::*)()> menuHandlers[] = {
      {Nearest1, &TMainForm::Nearest1Click}, {Series1, &TMainForm::Series1Click},
      {Parallel1, &TMainForm::Parallel1Click}, {Divider1, &TMainForm::Divider1Click},
      {Network1, &TMainForm::Network1Click},
      {About1, &TMainForm::About1Click},     {PUME6, &TMainForm::PUME6Click},
      {PUME12, &TMainForm::PUME12Click},     {PUME24, &TMainForm::PUME24Click},
      {PUME96, &TMainForm::PUME96Click},     {PUME192, &TMainForm::PUME192Click},
      {Close1, &TMainForm::Close1Click},     {Copy1, &TMainForm::Copy1Click}};
  for (const auto& [action, handler] : menuHandlers) {
    connect(action, &QAction::triggered, this, [this, h = handler] { Handle([this, h] { (this->*h)(); }); });
  }

  WatchKeys(this);
  NearValEdit->setFocus();
  Handle([this] { FormCreate(); });
}

TMainForm::~TMainForm() {
  // The model goes with the window's children, after Results.
  Results.SetOnRedraw({});
  // QWidget's destructor closes the window once the members are gone; the
  // focus leaving the spin box then would confirm its typed digits and recalculate.
  PartsSpin->blockSignals(true);
}

void TMainForm::BuildPages() {
  PCMain = new QTabWidget(this);
  PCMain->setObjectName(QStringLiteral("PCMain"));
  PCMain->setGeometry(0, 0, ClientWidth, ClientHeight);
  PCMain->setFocusPolicy(Qt::NoFocus);
  PCMain->tabBar()->setFocusPolicy(Qt::NoFocus);
  PCMain->setAccessibleName(QStringLiteral("Pages"));

  const auto addPage = [this](const char* name, const QString& caption) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    page->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    PCMain->addTab(page, caption);
    return page;
  };
  TSNearest = addPage("TSNearest", QStringLiteral("&Nearest"));
  TSSeries = addPage("TSSeries", QStringLiteral("&Series"));
  TSParallel = addPage("TSParallel", QStringLiteral("&Parallel"));
  TSDivider = addPage("TSDivider", QStringLiteral("&Divider"));
  TSNetwork = addPage("TSNetwork", QStringLiteral("Net&work"));
  TSAbout = addPage("TSAbout", QStringLiteral("&About"));

  NearValLabel = MakeValueLabel(TSNearest, "NearValLabel");
  SerValLabel = MakeValueLabel(TSSeries, "SerValLabel");
  ParValLabel = MakeValueLabel(TSParallel, "ParValLabel");
  NearValEdit = MakeValueEdit(TSNearest, "NearValEdit", QStringLiteral("1k23"));
  SerValEdit = MakeValueEdit(TSSeries, "SerValEdit", QStringLiteral("1k"));
  ParValEdit = MakeValueEdit(TSParallel, "ParValEdit", QStringLiteral("1k"));
  NearValLabel->setBuddy(NearValEdit);
  SerValLabel->setBuddy(SerValEdit);
  ParValLabel->setBuddy(ParValEdit);

  RatioLabel = MakeLabel(TSDivider, "RatioLabel", QStringLiteral("Ratio"), {0, 19});
  // Written with the locale's decimal separator, which is the only one the
  // ratio's conversion accepts.
  RatioEdit = MakeEdit(TSDivider, "RatioEdit", QStringLiteral("0") + DecimalSeparator_ + QStringLiteral("5"),
                       {31, 16, 65, 21}, QStringLiteral("Ratio"));
  SlashLabel = MakeLabel(TSDivider, "SlashLabel", QStringLiteral("/"), {107, 11});
  QFont slashFont = font();
  slashFont.setPixelSize(19);
  SlashLabel->setFont(slashFont);
  SlashLabel->adjustSize();
  SlashLabel->setAccessibleName(QStringLiteral("divided by"));
  RatioDivEdit = MakeEdit(TSDivider, "RatioDivEdit", QStringLiteral("1"), {120, 16, 65, 21},
                          QStringLiteral("Ratio divisor"));
  RoMaxLabel = MakeLabel(TSDivider, "RoMaxLabel", QStringLiteral("Output R Max"), {0, 51});
  RoMaxEdit = MakeEdit(TSDivider, "RoMaxEdit", QStringLiteral("10k"), {120, 48, 65, 21},
                       QStringLiteral("Output R Max"));
  RoMaxEdit->setMaxLength(6);
  RoMinLabel = MakeLabel(TSDivider, "RoMinLabel", QStringLiteral("Output R Min"), {0, 78});
  RoMinEdit = MakeEdit(TSDivider, "RoMinEdit", QStringLiteral("1k"), {120, 75, 64, 21},
                       QStringLiteral("Output R Min"));
  RoMinEdit->setMaxLength(6);
  RatioLabel->setBuddy(RatioEdit);
  RoMaxLabel->setBuddy(RoMaxEdit);
  RoMinLabel->setBuddy(RoMinEdit);
  setTabOrder(RatioEdit, RatioDivEdit);
  setTabOrder(RatioDivEdit, RoMaxEdit);
  setTabOrder(RoMaxEdit, RoMinEdit);

  const TNetworkPageControls network = BuildNetworkPage(TSNetwork);
  NetValLabel = network.ValueLabel;
  NetValEdit = network.ValueEdit;
  PartsLabel = network.PartsLabel;
  PartsSpin = network.PartsSpin;

  EmblemImage = new QLabel(TSAbout);
  EmblemImage->setObjectName(QStringLiteral("EmblemImage"));
  EmblemImage->setGeometry(8, 8, 33, 33);
  EmblemImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  EmblemImage->setPixmap(QPixmap(QStringLiteral(":/kelmora/kelmora.png")));
  EmblemImage->setAccessibleName(QStringLiteral("Kelmora emblem"));
  TitleLabel = MakeLabel(TSAbout, "TitleLabel", QStringLiteral("Kelmora Dev 2.0"), {56, 16});
  QFont titleFont = font();
  titleFont.setPixelSize(16);
  TitleLabel->setFont(titleFont);
  TitleLabel->setGeometry(56, 16, 155, 20);
  NoticeLabel1 = MakeLabel(TSAbout, "NoticeLabel1",
                           QStringLiteral("Copyright \u00A9 2024-2026 The Kelmora developers"), {56, 64});
  NoticeLabel2 = MakeLabel(TSAbout, "NoticeLabel2", QStringLiteral("Made by the Kelmora developers"),
                           {56, 83});
}

void TMainForm::BuildPanels() {
  ERBtnPanel = new QFrame(this);
  ERBtnPanel->setObjectName(QStringLiteral("ERBtnPanel"));
  ERBtnPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  ERBtnPanel->setGeometry(8, 144, 193, 25);
  ERBtnPanel->setAccessibleName(QStringLiteral("Series"));

  const auto addToggle = [this](const char* name, const QString& caption, int slot) {
    auto* button = new TSeriesToggle(ERBtnPanel);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(1 + 38 * slot, 1, 38, 23);
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    return button;
  };
  SBE6 = addToggle("SBE6", QStringLiteral("E&6"), 0);
  SBE12 = addToggle("SBE12", QStringLiteral("E&12"), 1);
  SBE24 = addToggle("SBE24", QStringLiteral("E2&4"), 2);
  SBE96 = addToggle("SBE96", QStringLiteral("E&96"), 3);
  SBE192 = addToggle("SBE192", QStringLiteral("E19&2"), 4);

  CloseBtn = new QPushButton(QStringLiteral("&Close"), this);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  CloseBtn->setGeometry(8, 176, 193, 33);
  CloseBtn->setFocusPolicy(Qt::NoFocus);
  CloseBtn->setAutoDefault(false);
  CloseBtn->setAccessibleName(QStringLiteral("Close"));

  // In the free strip between the Divider page's last edit and the series toggles.
  BandPicture = new TBandPicture(this);
  BandPicture->setObjectName(QStringLiteral("BandPicture"));
  BandPicture->move(8, 120);

  ResPanel = new QFrame(this);
  ResPanel->setObjectName(QStringLiteral("ResPanel"));
  ResPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  ResPanel->setGeometry(208, 32, 161, 177);
  ResPanel->setAccessibleName(QStringLiteral("Results"));

  ResultsLB = new TResultsView(ResPanel);
  ResultsLB->setObjectName(QStringLiteral("ResultsLB"));
  ResultsLB->setGeometry(1, 17, 159, 159);
  ResultsLB->setFrameShape(QFrame::NoFrame);
  ResultsLB->setSelectionMode(QAbstractItemView::SingleSelection);
  ResultsLB->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ResultsLB->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ResultsLB->setUniformItemSizes(true);
  ResultsLB->setItemDelegate(new TResultsDelegate(ResultsLB));
  ResultsLB->setAccessibleName(QStringLiteral("Results"));

  NearResHeader = MakeHeader(ResPanel, "NearResHeader", {QStringLiteral("%err"), QStringLiteral("R")});
  DivResHeader = MakeHeader(ResPanel, "DivResHeader",
                            {QStringLiteral("%err"), QStringLiteral("R1"), QStringLiteral("R2"),
                             QStringLiteral("RO")});
  SPResHeader = MakeHeader(ResPanel, "SPResHeader",
                           {QStringLiteral("%err"), QStringLiteral("R1"), QStringLiteral("R2")});
  NetResHeader = MakeHeader(ResPanel, "NetResHeader", {QStringLiteral("%err"), QStringLiteral("Network")});
  // A network's text runs on past its tab stop; its caption spans what the text may fill.
  NetResHeader->setStretchLastSection(true);
  for (QHeaderView* header : {DivResHeader, SPResHeader, NetResHeader}) {
    header->setEnabled(false);
    // Disabled means deaf to the mouse here, not greyed out: the captions stay legible.
    QPalette colours = header->palette();
    for (const auto role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text}) {
      colours.setColor(QPalette::Disabled, role, colours.color(QPalette::Active, role));
    }
    header->setPalette(colours);
    header->hide();
  }
}

void TMainForm::BuildMenu() {
  PopupMenu = new QMenu(this);
  PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
  PopupMenu->setFont(font());
  PopupMenu->setAccessibleName(QStringLiteral("Menu"));
  const auto addItem = [this](const char* name, const QString& caption, const QKeySequence& shortcut) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    // Shown in the menu; the key itself is routed by eventFilter.
    action->setShortcutContext(Qt::WidgetShortcut);
    PopupMenu->addAction(action);
    return action;
  };
  Nearest1 = addItem("Nearest1", QStringLiteral("&Nearest"), QKeySequence(Qt::ALT | Qt::Key_N));
  Series1 = addItem("Series1", QStringLiteral("&Series"), QKeySequence(Qt::ALT | Qt::Key_S));
  Parallel1 = addItem("Parallel1", QStringLiteral("&Parallel"), QKeySequence(Qt::ALT | Qt::Key_P));
  Divider1 = addItem("Divider1", QStringLiteral("&Divider"), QKeySequence(Qt::ALT | Qt::Key_D));
  Network1 = addItem("Network1", QStringLiteral("Net&work"), QKeySequence(Qt::ALT | Qt::Key_W));
  About1 = addItem("About1", QStringLiteral("&About"), QKeySequence(Qt::ALT | Qt::Key_A));
  PUME6 = addItem("PUME6", QStringLiteral("E6"), QKeySequence(Qt::ALT | Qt::Key_6));
  PUME12 = addItem("PUME12", QStringLiteral("E12"), QKeySequence(Qt::ALT | Qt::Key_1));
  PUME24 = addItem("PUME24", QStringLiteral("E24"), QKeySequence(Qt::ALT | Qt::Key_4));
  PUME96 = addItem("PUME96", QStringLiteral("E96"), QKeySequence(Qt::ALT | Qt::Key_9));
  PUME192 = addItem("PUME192", QStringLiteral("E192"), QKeySequence(Qt::ALT | Qt::Key_2));
  Close1 = addItem("Close1", QStringLiteral("&Close"), QKeySequence(Qt::ALT | Qt::Key_C));
  Copy1 = addItem("Copy1", QStringLiteral("C&opy"), QKeySequence(Qt::CTRL | Qt::Key_C));
}

void TMainForm::Handle(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::bad_alloc&) {
    ReportError(QStringLiteral("Out of memory."));
  } catch (const std::exception& error) {
    // The system's own errors, and what the library raises besides (a
    // length_error for a text beyond its limits).
    ReportError(QString::fromStdString(ReportText(error)));
  }
}

void TMainForm::Recalculate() {
  if (SeriesMask == 0) {
    Results.Clear();
    return;
  }
  QWidget* page = PCMain->currentWidget();
  if (page == TSNearest) CalcNearest();
  else if (page == TSSeries) CalcSeries();
  else if (page == TSParallel) CalcParallel();
  else if (page == TSDivider) CalcDivider();
  else if (page == TSNetwork) CalcNetwork();
}

void TMainForm::CalcNearest() {
  kelmora::CalcNearest(Context(Results, SeriesMask, ErrLimit, DecimalSeparator_), Utf8(NearValEdit));
}

void TMainForm::CalcSeries() {
  kelmora::CalcSeries(Context(Results, SeriesMask, ErrLimit, DecimalSeparator_), Utf8(SerValEdit));
}

void TMainForm::CalcParallel() {
  kelmora::CalcParallel(Context(Results, SeriesMask, ErrLimit, DecimalSeparator_), Utf8(ParValEdit));
}

void TMainForm::CalcDivider() {
  const std::string ratio = Utf8(RatioEdit);
  const std::string divisor = Utf8(RatioDivEdit);
  const std::string roMax = Utf8(RoMaxEdit);
  const std::string roMin = Utf8(RoMinEdit);
  kelmora::CalcDivider(Context(Results, SeriesMask, ErrLimit, DecimalSeparator_),
                       TDividerTexts{ratio, divisor, roMax, roMin});
}

void TMainForm::CalcNetwork() {
  kelmora::CalcNetwork(Context(Results, SeriesMask, ErrLimit, DecimalSeparator_), Utf8(NetValEdit),
                       NetworkSearch.For(SeriesMask), PartsCount(PartsSpin));
}

void TMainForm::FormCreate() {
  LastValueText = "1k23";
  ErrLimit = StartErrLimit;
  NearValEdit->setText(QString::fromStdString(LastValueText));
  SerValEdit->setText(NearValEdit->text());
  ParValEdit->setText(SerValEdit->text());
  NetValEdit->setText(ParValEdit->text());
  SBE6->setChecked(true);
  SeriesMask = Series::E6;
  Recalculate();
}

void TMainForm::FormKeyPress(const QKeyEvent& key) {
  if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) Recalculate();
}

void TMainForm::SBE6Click() {
  kelmora::SeriesMask mask = 0;
  const std::pair<const QToolButton*, kelmora::SeriesMask> buttons[] = {
      {SBE6, Series::E6}, {SBE12, Series::E12}, {SBE24, Series::E24},
      {SBE96, Series::E96}, {SBE192, Series::E192}};
  for (const auto& [button, bit] : buttons) {
    if (button->isChecked()) mask = static_cast<kelmora::SeriesMask>(mask | bit);
  }
  SeriesMask = mask;
  ErrLimit = ListingLimit(SeriesMask, ErrLimit);
  Recalculate();
}

void TMainForm::ToggleSeries(QToolButton* button) {
  button->setChecked(!button->isChecked());
  SBE6Click();
}

void TMainForm::PUME6Click() { ToggleSeries(SBE6); }
void TMainForm::PUME12Click() { ToggleSeries(SBE12); }
void TMainForm::PUME24Click() { ToggleSeries(SBE24); }
void TMainForm::PUME96Click() { ToggleSeries(SBE96); }
void TMainForm::PUME192Click() { ToggleSeries(SBE192); }

void TMainForm::PartsSpinChange() { Recalculate(); }

void TMainForm::PCMainChange() {
  Results.Clear();
  QWidget* page = PCMain->currentWidget();
  const bool about = page == TSAbout;
  ResPanel->setVisible(!about);
  ERBtnPanel->setVisible(!about);
  BandPicture->setVisible(!about);
  if (!about) {
    NearResHeader->setVisible(page == TSNearest);
    DivResHeader->setVisible(page == TSDivider);
    SPResHeader->setVisible(page == TSSeries || page == TSParallel);
    NetResHeader->setVisible(page == TSNetwork);
  }
  NearValEdit->setText(QString::fromStdString(LastValueText));
  SerValEdit->setText(NearValEdit->text());
  ParValEdit->setText(SerValEdit->text());
  NetValEdit->setText(ParValEdit->text());
  if (SeriesMask != 0) Recalculate();
}

void TMainForm::ShowPage(QWidget* page) {
  {
    // A page chosen from code is no user's page change; PCMainChange runs once, below.
    const QSignalBlocker quiet(PCMain);
    PCMain->setCurrentWidget(page);
  }
  PCMainChange();
}

void TMainForm::Nearest1Click() { ShowPage(TSNearest); }
void TMainForm::Series1Click() { ShowPage(TSSeries); }
void TMainForm::Parallel1Click() { ShowPage(TSParallel); }
void TMainForm::Divider1Click() { ShowPage(TSDivider); }
void TMainForm::Network1Click() { ShowPage(TSNetwork); }
void TMainForm::About1Click() { ShowPage(TSAbout); }

void TMainForm::Copy1Click() {
  const QModelIndex selected = ResultsLB->selectionModel()->currentIndex();
  if (!selected.isValid() || !ResultsLB->selectionModel()->isSelected(selected)) return;
  QApplication::clipboard()->setText(selected.data().toString());
}

void TMainForm::CloseBtnClick() { close(); }
void TMainForm::Close1Click() { close(); }

QAction* TMainForm::ActionFor(const QKeyEvent& key) const {
  const QKeySequence pressed(key.keyCombination());
  for (QAction* action : PopupMenu->actions()) {
    if (action->shortcut() == pressed) return action;
  }
  return nullptr;
}

bool TMainForm::IsValueEdit(const QObject* object) const {
  const std::initializer_list<const QWidget*> edits{NearValEdit, SerValEdit, ParValEdit, RatioEdit, RatioDivEdit,
                                                    RoMaxEdit, RoMinEdit, NetValEdit, PartsSpin};
  for (const QWidget* edit : edits) {
    if (object == edit) return true;
  }
  return false;
}

void TMainForm::WatchKeys(QWidget* widget) {
  widget->installEventFilter(this);
  for (QWidget* child : widget->findChildren<QWidget*>()) {
    if (child->window() == this) child->installEventFilter(this);
  }
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type == QEvent::ChildAdded) {
    // Widgets added later, a page's controls for instance, take the shortcuts too.
    auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child());
    if (child && child->window() == this) WatchKeys(child);
    return false;
  }
  if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != this) return false;
  if (type == QEvent::KeyRelease) {
    keyReceiver_ = nullptr;
    return false;
  }
  const auto& key = *static_cast<QKeyEvent*>(event);
  if (type == QEvent::ShortcutOverride) {
    keyReceiver_ = nullptr;
    if (!ActionFor(key)) return false;
    // Claimed for the key press that follows, so that neither the focused
    // control nor Qt's shortcut map acts on it.
    event->accept();
    return true;
  }
  // A key press that a control ignores travels on to its parents, up to the
  // window; only its first receiver counts, even when a handler has moved the
  // focus meanwhile (an error box does). Every press is preceded by its
  // shortcut override, which ends the previous press's journey.
  if (keyReceiver_ && widget != keyReceiver_ && widget->isAncestorOf(keyReceiver_)) return false;
  keyReceiver_ = widget;
  if (QAction* action = ActionFor(key)) {
    action->trigger();
    return true;
  }
  if (IsValueEdit(widget) || widget == this) Handle([this, &key] { FormKeyPress(key); });
  return false;
}

void TMainForm::setVisible(bool visible) {
  QWidget::setVisible(visible);
  // Only once shown does the window know its frame and its screen.
  if (!visible || shown_) return;
  shown_ = true;
  KeepOnScreen();
}

void TMainForm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !isActiveWindow() || activated_) return;
  activated_ = true;
  // Where the window manager frames the window only once it is mapped, the frame is known from now on.
  KeepOnScreen();
}

void TMainForm::KeepOnScreen() { move(PlaceOnScreen(frameGeometry(), screen()->availableGeometry())); }

void TMainForm::contextMenuEvent(QContextMenuEvent* event) {
  // Reached by a right click anywhere but in an edit, whose own text menu
  // accepts the event before it gets here.
  PopupMenu->popup(event->globalPos());
  event->accept();
}

} // namespace kelmora
