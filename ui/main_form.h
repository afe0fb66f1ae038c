// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The program's one window. Its members are the pages, the controls around
// them and the state that the calculations share (SeriesMask, ErrLimit,
// LastValueText). Every user action ends in Recalculate, which runs the
// calculation of the active page into Results; ResultsLB shows Results
// through TResultsModel, and BandPicture the colour bands of the line
// selected in it.
//
//   key, click, menu --> handler (errors caught here, and only here) --> Recalculate
//       --> the active page's Calculate (window_page.h) --> calc/ --> Results
//
// Each page is a TWindowPage in a file of its own, which builds and owns its
// controls and runs its calculation: value_pages.h (Nearest, Series,
// Parallel), divider_page.h, network_page.h, form_page.h, about_page.h. The
// window's table of pages (BuildPages, main_form.cpp) adds them in tab order; their tabs,
// menu items, results headers, value edits, Recalculate, PCMainChange and
// IsValueEdit follow it. series_panel.h builds the row of series toggles, with
// the Stock toggle that adds the parts of stock_list.h (its handlers in
// stock_toggle.cpp).
//
// The menu's shortcuts act wherever the focus is in the window and before the
// focused control: the window filters the key events of its own widgets and
// takes those keys away from the controls and from Qt's shortcut map, where the
// tabs' access keys would make them ambiguous (key_routing.cpp).

#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "calc/calc_context.h"
#include "calc/network/network_search_cache.h"
#include "calc/results_list.h"
#include "engine/pref_table.h"
#include "ui/about_page.h"
#include "ui/background_run.h"
#include "ui/divider_page.h"
#include "ui/network_page.h"
#include "ui/results_view.h"
#include "ui/series_panel.h"
#include "ui/stock_list.h"
#include "ui/value_pages.h"
#include "ui/window_page.h"

class QAction;
class QFrame;
class QHeaderView;
class QKeyEvent;
class QLineEdit;
class QListView;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace kelmora {

class TBandPicture;
class TResultsModel;

// The application title: the window's caption and the title of error boxes.
inline constexpr char AppTitle[] = "Kelmora";

class TMainForm : public QWidget, public TSeriesPanelControls {
  Q_OBJECT

public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  void setVisible(bool visible) override;

  QTabWidget* PCMain;
  TNearestPage* TSNearest;
  TSeriesPage* TSSeries;
  TParallelPage* TSParallel;
  TDividerPage* TSDivider;
  TNetworkPage* TSNetwork;
  TAboutPage* TSAbout;
  QPushButton* CloseBtn;
  QFrame* ResPanel;
  TResultsView* ResultsLB;
  TBandPicture* BandPicture;
  // Over the empty list while a calculation runs beside the window's thread:
  // a busy bar, and a button that drops the run.
  QProgressBar* BusyBar;
  QPushButton* CancelBtn;
  QMenu* PopupMenu;
  QAction* PUMStockToggle;
  QAction* PUMStock;
  QAction* Close1;
  QAction* Copy1;
  QAction* WorstCase1;

  kelmora::SeriesMask SeriesMask = 0;
  float ErrLimit = 0;
  // The desired-value text that the Nearest, Series, Parallel or Network
  // calculation last used, exactly as typed; shown in the pages'
  // desired-value edits on a page change. Empty until the first calculation.
  std::string LastValueText;
  // The lines of ResultsLB.
  TResultsList Results;
  TResultsModel* ResultsModel;
  // The networks' search of the Network page and of the Divider page's three
  // and four parts, rebuilt only when a run needs other parts.
  TNetworkSearchCache NetworkSearch;
  // The parts SBStock adds to the selection while it is down.
  TStockList StockList;
  // Where the slow calculations run; it holds NetworkSearch while a run has not ended.
  TBackgroundRun CalcRun;

  // The standard error report; by default a critical message box titled
  // AppTitle that shows the text as ShownReportText gives it. Replaceable so
  // that a test can watch the whole texts without a modal box.
  std::function<void(const QString& text)> ReportError;

  // Asks for a stock list's file; an empty path when the user cancels. By
  // default a file dialog; replaceable so that a test can give the path.
  std::function<QString()> ChooseStockFile;

  void Recalculate();

  void FormCreate();
  void FormKeyPress(const QKeyEvent& key);
  void SBE6Click();
  void PUME3Click();
  void PUME6Click();
  void PUME12Click();
  void PUME24Click();
  void PUME48Click();
  void PUME96Click();
  void PUME192Click();
  void SBStockClick();
  void PUMStockClick();
  // Flips SBStock, then does what its click does.
  void PUMStockToggleClick();
  void PartsSpinChange();
  void PCMainChange();
  // A page's menu item: shows the page, even the one already shown.
  void PageItemClick(TWindowPage* page);
  void Copy1Click();
  void WorstCase1Click();
  void CloseBtnClick();
  // Drops the calculation under way beside the window's thread; the list
  // stays empty. Escape in a value edit does the same.
  void CancelBtnClick();
  void Close1Click();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  // A page of PCMain and the results header it shows, a row of pages_.
  struct TPage {
    TWindowPage* Sheet;
    // None on a page without results, which hides them and the series toggles.
    QHeaderView* Header;
  };

  void BuildPages();
  void AddPage(TWindowPage* page);
  void BuildPanels();
  void BuildHeaders();
  void BuildMenu();
  // The row of the active page; none for a sheet without one.
  const TPage* ActivePage() const;
  // The line of ResultsLB that is selected; none (invalid) when no line is.
  QModelIndex SelectedLine() const;
  // The tooltip of the list's line at `row`, "" for none.
  QString LineToolTip(std::size_t row) const;
  // The desired-value edits, in the pages' order, each set from the one before, the first from LastValueText.
  void ShowLastValueText();
  // The event boundary: runs one handler and reports the error that ends it.
  void Handle(const std::function<void()>& handler);
  void ToggleSeries(kelmora::SeriesMask series);
  // The parts of the selection: the series whose toggles are down, and the stock list while SBStock is down.
  TPartsChoice Parts() const;
  TPageContext Context();
  // Runs the job beside the window's thread on the selection as it stands; its lines replace the list's.
  void StartBeside(TPageJob job);
  // The lines of a run beside the window's thread, into Results.
  void ShowLines(const TResultsList& lines);
  // The Stock toggle's tooltip from StockList.
  void ShowStockList();
  // A file dialog for a stock list, from the folder of the last one.
  QString StockFileDialog();
  // Asks for a stock list and reads it; false when none was chosen. A file
  // that fails raises its error and leaves the list as it was.
  bool ReadChosenStockList();
  QAction* ActionFor(const QKeyEvent& key) const;
  bool IsValueEdit(const QObject* object) const;
  // Puts the key filter on the widget and on those of its descendants that lie in this window.
  void WatchKeys(QWidget* widget);
  // Moves the window, frame included, into its screen's available geometry where it does not fit.
  void KeepOnScreen();

  std::vector<TPage> pages_;
  QString DecimalSeparator_;
  // The first receiver of the key press under way.
  QPointer<QWidget> keyReceiver_;
  bool shown_ = false;
  bool activated_ = false;
};

} // namespace kelmora
