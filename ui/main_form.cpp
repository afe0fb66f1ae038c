// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "ui/main_form.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFont>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>

#include "calc/calculations.h"
#include "calc/worst_case.h"
#include "engine/errors.h"
#include "ui/band_picture.h"
#include "ui/error_report.h"
#include "ui/form_page.h"
#include "ui/reading_hint.h"
#include "ui/results_header.h"
#include "ui/results_view.h"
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

// The fixed width holds every page's tab only with a narrower margin around
// each caption than the style's own; the rest of the tabs' look is the style's.
class TCompactTabsStyle : public QProxyStyle {
public:
  using QProxyStyle::QProxyStyle;
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    constexpr int TabMargins = 16;
    const int value = QProxyStyle::pixelMetric(metric, option, widget);
    return metric == PM_TabBarTabHSpace ? std::min(value, TabMargins) : value;
  }
};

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
  BuildHeaders();
  BuildMenu();

  ResultsModel = new TResultsModel(Results, this);
  ResultsLB->setModel(ResultsModel);
  BandPicture->Follow(*ResultsLB, Results, SeriesMask);
  ResultsModel->SetToolTips([this](std::size_t row) { return LineToolTip(row); });

  ReportError = [this](const QString& text) {
    QMessageBox box(QMessageBox::Critical, QString::fromLatin1(AppTitle), ShownReportText(text), QMessageBox::Ok, this);
    // The quoted input is shown as typed, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
  };

  ChooseStockFile = [this] { return StockFileDialog(); };

  connect(PCMain, &QTabWidget::currentChanged, this, [this] { Handle([this] { PCMainChange(); }); });
  for (QToolButton* button : SeriesToggles(*this)) {
    connect(button, &QToolButton::clicked, this, [this] { Handle([this] { SBE6Click(); }); });
  }
  connect(SBStock, &QToolButton::clicked, this, [this] { Handle([this] { SBStockClick(); }); });
  connect(CloseBtn, &QPushButton::clicked, this, [this] { Handle([this] { CloseBtnClick(); }); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { Handle([this] { CancelBtnClick(); }); });
  connect(&CalcRun, &TBackgroundRun::AwaitedChanged, this, [this](bool awaited) {
    BusyBar->setVisible(awaited);
    CancelBtn->setVisible(awaited);
  });
  const auto onTriggered = [this](QAction* item, void (TMainForm::*handler)()) {
    connect(item, &QAction::triggered, this, [this, handler] { Handle([this, handler] { (this->*handler)(); }); });
  };
  for (const TPage& page : pages_) {
    TWindowPage* sheet = page.Sheet;
    connect(sheet->MenuItem, &QAction::triggered, this,
            [this, sheet] { Handle([this, sheet] { PageItemClick(sheet); }); });
    for (QWidget* edit : sheet->OtherValueEdits()) {
      if (auto* spin = qobject_cast<QSpinBox*>(edit)) {
        connect(spin, &QSpinBox::valueChanged, this, [this] { Handle([this] { PartsSpinChange(); }); });
      }
      if (auto* choice = qobject_cast<QComboBox*>(edit)) {
        connect(choice, &QComboBox::currentIndexChanged, this, [this] { Handle([this] { Recalculate(); }); });
      }
    }
  }
  const std::pair<QAction*, void (TMainForm::*)()> commands[] = {
      {PUME3, &TMainForm::PUME3Click},   {PUME6, &TMainForm::PUME6Click},   {PUME12, &TMainForm::PUME12Click},
      {PUME24, &TMainForm::PUME24Click}, {PUME48, &TMainForm::PUME48Click}, {PUME96, &TMainForm::PUME96Click},
      {PUME192, &TMainForm::PUME192Click}, {PUMStock, &TMainForm::PUMStockClick},
      {PUMStockToggle, &TMainForm::PUMStockToggleClick},
      {Close1, &TMainForm::Close1Click}, {Copy1, &TMainForm::Copy1Click},   {WorstCase1, &TMainForm::WorstCase1Click}};
  for (const auto& [item, handler] : commands) onTriggered(item, handler);
  // The edits read as letter code tell where they read otherwise than they show.
  for (QLineEdit* edit : {TSNearest->NearValEdit, TSSeries->SerValEdit, TSParallel->ParValEdit, TSNetwork->NetValEdit,
                          TSDivider->RoMaxEdit, TSDivider->RoMinEdit}) {
    ShowReadingOf(edit);
  }

  WatchKeys(this);
  TSNearest->NearValEdit->setFocus();
  Handle([this] { FormCreate(); });
}

TMainForm::~TMainForm() {
  // A run under way uses NetworkSearch; its lines are not wanted any more.
  CalcRun.Drop();
  CalcRun.WaitForDone();
  // The model goes with the window's children, after Results.
  Results.SetOnRedraw({});
  // QWidget's destructor closes the window once the members are gone; the
  // focus leaving a spin box then would confirm its typed digits and
  // recalculate, so the value edits are silenced first.
  for (const TPage& page : pages_) {
    for (QWidget* edit : page.Sheet->OtherValueEdits()) edit->blockSignals(true);
  }
}

void TMainForm::BuildPages() {
  PCMain = new QTabWidget(this);
  PCMain->setObjectName(QStringLiteral("PCMain"));
  PCMain->setGeometry(0, 0, ClientWidth, ClientHeight);
  PCMain->setFocusPolicy(Qt::NoFocus);
  PCMain->tabBar()->setFocusPolicy(Qt::NoFocus);
  auto* tabsStyle = new TCompactTabsStyle(QApplication::style()->name());
  tabsStyle->setParent(PCMain->tabBar());
  PCMain->tabBar()->setStyle(tabsStyle);
  PCMain->setAccessibleName(QStringLiteral("Pages"));

  // The pages in tab order: a page is a file of its own and a row here.
  AddPage(TSNearest = new TNearestPage(PCMain));
  AddPage(TSSeries = new TSeriesPage(PCMain));
  AddPage(TSParallel = new TParallelPage(PCMain));
  AddPage(TSDivider = new TDividerPage(PCMain, DecimalSeparator_));
  AddPage(TSNetwork = new TNetworkPage(PCMain));
  AddPage(new TFormPage(PCMain, DecimalSeparator_));
  AddPage(TSAbout = new TAboutPage(PCMain));
}

void TMainForm::AddPage(TWindowPage* page) {
  PCMain->addTab(page, page->Caption());
  pages_.push_back({page, nullptr});
}

void TMainForm::BuildPanels() {
  static_cast<TSeriesPanelControls&>(*this) = BuildSeriesPanel(this);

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
  // A line wider than the list, a four-part network, can be scrolled to.
  ResultsLB->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  ResultsLB->setUniformItemSizes(true);
  ResultsLB->setAccessibleName(QStringLiteral("Results"));

  // Over the list's first lines, which are empty while a run is awaited.
  BusyBar = new QProgressBar(ResPanel);
  BusyBar->setObjectName(QStringLiteral("BusyBar"));
  BusyBar->setGeometry(8, 24, 145, 14);
  BusyBar->setRange(0, 0);
  BusyBar->setTextVisible(false);
  BusyBar->setAccessibleName(QStringLiteral("Calculating"));
  BusyBar->hide();
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), ResPanel);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setGeometry(8, 44, 75, 23);
  // The focus stays in the edit, where the next input is typed.
  CancelBtn->setFocusPolicy(Qt::NoFocus);
  CancelBtn->setAutoDefault(false);
  CancelBtn->setAccessibleName(QStringLiteral("Cancel"));
  CancelBtn->hide();
}

void TMainForm::BuildHeaders() {
  // Pages that give the same header share its strip; only the first page's shows at first.
  for (TPage& page : pages_) {
    const TResultsHeader* header = page.Sheet->ResultsHeader();
    if (!header) continue;
    for (const TPage& before : pages_) {
      if (&before == &page) break;
      if (before.Sheet->ResultsHeader() == header) page.Header = before.Header;
    }
    if (!page.Header) {
      page.Header = MakeResultsHeader(ResPanel, *header);
      page.Header->setVisible(&page == &pages_.front());
    }
    page.Sheet->KeepResultsHeader(page.Header);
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
  for (const TPage& page : pages_) PopupMenu->addAction(page.Sheet->MenuItem);
  AddSeriesItems(*this, addItem);
  // The Stock toggle's own key: a keyboard user puts Stock down and up again
  // here. Its check mark follows the toggle, whatever changed it.
  PUMStockToggle = addItem("PUMStockToggle", QStringLiteral("Stock"), QKeySequence(Qt::ALT | Qt::Key_K));
  PUMStockToggle->setCheckable(true);
  connect(SBStock, &QToolButton::toggled, PUMStockToggle, &QAction::setChecked);
  PUMStock = addItem("PUMStock", QStringLiteral("Stock &list\u2026"), QKeySequence(Qt::ALT | Qt::Key_L));
  Close1 = addItem("Close1", QStringLiteral("&Close"), QKeySequence(Qt::ALT | Qt::Key_C));
  Copy1 = addItem("Copy1", QStringLiteral("C&opy"), QKeySequence(Qt::CTRL | Qt::Key_C));
  // The selected line's tooltip for the keyboard, which has no mouse to rest on the line.
  WorstCase1 = addItem("WorstCase1", QStringLiteral("Wors&t case"), QKeySequence(Qt::CTRL | Qt::Key_W));
}

const TMainForm::TPage* TMainForm::ActivePage() const {
  const QWidget* sheet = PCMain->currentWidget();
  for (const TPage& page : pages_) {
    if (page.Sheet == sheet) return &page;
  }
  return nullptr;
}

void TMainForm::ShowLastValueText() {
  QString text = QString::fromStdString(LastValueText);
  for (const TPage& page : pages_) {
    QLineEdit* edit = page.Sheet->DesiredValueEdit();
    if (!edit) continue;
    edit->setText(text);
    text = edit->text();
  }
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

TPartsChoice TMainForm::Parts() const {
  return {SeriesMask, SBStock->isChecked() ? StockList.Parts() : nullptr};
}

TPageContext TMainForm::Context() {
  const TPartsChoice parts = Parts();
  return {{Results, parts.Mask, ErrLimit, DecimalSeparator_.toUtf8().toStdString(), parts.Stock, std::nullopt,
           &LastValueText},
          NetworkSearch};
}

void TMainForm::Recalculate() {
  // A newer input: the lines of an older run are never shown.
  CalcRun.Drop();
  if (SeriesMask == 0 && !Parts().Stock) {
    Results.Clear();
    return;
  }
  const TPage* page = ActivePage();
  if (!page) return;
  std::optional<TPageJob> job = page->Sheet->Job();
  // An earlier run may still hold the networks' search, and only runs beside the window's thread follow it.
  if (!job || (!job->Slow && !CalcRun.Busy())) {
    page->Sheet->Calculate(Context());
    return;
  }
  // Kept at once, as the calculation would keep it, so that a page change meanwhile shows it.
  if (const QLineEdit* edit = page->Sheet->DesiredValueEdit()) LastValueText = edit->text().toUtf8().toStdString();
  Results.Clear();
  StartBeside(std::move(*job));
}

void TMainForm::StartBeside(TPageJob job) {
  const TPartsChoice parts = Parts();
  // The run's own copy: a list chosen meanwhile leaves it as it was.
  auto stock = parts.Stock ? std::make_shared<const TPartsSet>(*parts.Stock) : nullptr;
  CalcRun.Start(
      [this, run = std::move(job.Run), mask = parts.Mask, limit = ErrLimit,
       separator = DecimalSeparator_.toUtf8().toStdString(), stock](TResultsList& lines) {
        // The run's own lines, and no LastValueText: the window's thread keeps both.
        run({{lines, mask, limit, separator, stock.get(), std::nullopt, nullptr}, NetworkSearch});
      },
      [this](TResultsList& lines, std::exception_ptr error) {
        Handle([this, &lines, error] {
          if (error) std::rethrow_exception(error);
          ShowLines(lines);
        });
      });
}

void TMainForm::ShowLines(const TResultsList& lines) {
  // One redraw, as a run on the window's thread makes once it has begun.
  TUpdateBatch batch(Results);
  // Lines() stands in the run's own order already; added in that order, they keep it.
  Results.Clear(TLineOrder::AsAdded);
  const std::vector<std::string>& texts = lines.Lines();
  for (std::size_t i = 0; i < texts.size(); ++i) Results.Add(texts[i], lines.Parts(i));
}

void TMainForm::FormCreate() {
  LastValueText = "1k23";
  ErrLimit = StartErrLimit;
  ShowLastValueText();
  SBE6->setChecked(true);
  SeriesMask = Series::E6;
  ShowSelectedSeries(*this);
  // Read again, but not in use until SBStock is pressed.
  StockList.Restore();
  ShowStockList();
  Recalculate();
}

void TMainForm::FormKeyPress(const QKeyEvent& key) {
  if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) Recalculate();
  // Cancel's key, while a run is awaited.
  if (key.key() == Qt::Key_Escape && CalcRun.Awaited()) CancelBtnClick();
}

void TMainForm::SBE6Click() {
  SeriesMask = SelectedSeries(*this);
  ShowSelectedSeries(*this);
  ErrLimit = PartsListingLimit(Parts(), ErrLimit);
  Recalculate();
}

void TMainForm::ToggleSeries(kelmora::SeriesMask series) {
  FlipSeries(*this, series);
  SBE6Click();
}

void TMainForm::PUME3Click() { ToggleSeries(Series::E3); }
void TMainForm::PUME6Click() { ToggleSeries(Series::E6); }
void TMainForm::PUME12Click() { ToggleSeries(Series::E12); }
void TMainForm::PUME24Click() { ToggleSeries(Series::E24); }
void TMainForm::PUME48Click() { ToggleSeries(Series::E48); }
void TMainForm::PUME96Click() { ToggleSeries(Series::E96); }
void TMainForm::PUME192Click() { ToggleSeries(Series::E192); }

void TMainForm::PartsSpinChange() { Recalculate(); }

void TMainForm::PCMainChange() {
  CalcRun.Drop();
  Results.Clear();
  const TPage* page = ActivePage();
  QHeaderView* header = page ? page->Header : nullptr;
  const bool results = header != nullptr;
  ResPanel->setVisible(results);
  ERBtnPanel->setVisible(results);
  BandPicture->setVisible(results);
  if (results) {
    for (const TPage& other : pages_) {
      if (other.Header) other.Header->setVisible(other.Header == header);
    }
  }
  ResultsLB->SetHeader(header);
  ShowLastValueText();
  if (SeriesMask != 0 || Parts().Stock) Recalculate();
}

void TMainForm::PageItemClick(TWindowPage* page) {
  {
    // A page chosen from code is no user's page change; PCMainChange runs once, below.
    const QSignalBlocker quiet(PCMain);
    PCMain->setCurrentWidget(page);
  }
  PCMainChange();
}

QModelIndex TMainForm::SelectedLine() const {
  const QModelIndex current = ResultsLB->selectionModel()->currentIndex();
  return current.isValid() && ResultsLB->selectionModel()->isSelected(current) ? current : QModelIndex();
}

QString TMainForm::LineToolTip(std::size_t row) const {
  // The worst case of a line with the parts of the selected series.
  const TLineParts& parts = Results.Parts(row);
  const QString worstCase =
      QString::fromStdString(WorstCaseText(parts, {SeriesMask, {}}, DecimalSeparator_.toUtf8().toStdString()));
  const TPage* page = ActivePage();
  const QString head = page && !worstCase.isEmpty() ? page->Sheet->LineToolTipHead(parts) : QString();
  return head.isEmpty() ? worstCase : head + QLatin1Char('\n') + worstCase;
}

void TMainForm::Copy1Click() {
  const QModelIndex selected = SelectedLine();
  if (selected.isValid()) QApplication::clipboard()->setText(selected.data().toString());
}

void TMainForm::WorstCase1Click() {
  const QModelIndex selected = SelectedLine();
  const QString tip = selected.data(Qt::ToolTipRole).toString();
  if (tip.isEmpty()) return;
  ResultsLB->scrollTo(selected);
  // Under the line's visible start, where the mouse's tooltip would stand.
  const QRect line = ResultsLB->visualRect(selected);
  const QPoint at(std::max(line.left(), 0) + ResultsTextInset, line.bottom());
  QToolTip::showText(ResultsLB->viewport()->mapToGlobal(at), tip, ResultsLB->viewport());
}

void TMainForm::CloseBtnClick() { close(); }
void TMainForm::CancelBtnClick() { CalcRun.Drop(); }
void TMainForm::Close1Click() { close(); }

bool TMainForm::IsValueEdit(const QObject* object) const {
  for (const TPage& page : pages_) {
    if (object == page.Sheet->DesiredValueEdit()) return true;
    for (const QWidget* edit : page.Sheet->OtherValueEdits()) {
      if (object == edit) return true;
    }
  }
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
