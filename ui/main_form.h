// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The program's one window. Its members are the controls and the state that
// the calculations share (SeriesMask, ErrLimit; LastValueText is calc's global).
// Every user action ends in Recalculate, which runs the calculation of the
// active page into Results; ResultsLB shows Results through TResultsModel,
// and BandPicture the colour bands of the line selected in it.
//
//   key, click, menu --> handler (errors caught here, and only here) --> Recalculate
//       --> CalcNearest | CalcSeries | CalcParallel | CalcDivider | CalcNetwork (calc/) --> Results
//
// The Network page's controls, and the search it keeps between runs, come from network_page.h.
//
// The menu's shortcuts act wherever the focus is in the window and before the
// focused control: the window filters the key events of its own widgets and
// takes those keys away from the controls and from Qt's shortcut map, where the
// tabs' access keys would make them ambiguous.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "calc/results_list.h"
#include "engine/pref_table.h"
#include "ui/network_page.h"

class QAction;
class QFrame;
class QHeaderView;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace kelmora {

class TBandPicture;
class TResultsModel;

// The application title: the window's caption and the title of error boxes.
inline constexpr char AppTitle[] = "Kelmora";

class TMainForm : public QWidget {
  Q_OBJECT

public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  void setVisible(bool visible) override;

  QTabWidget* PCMain;
  QWidget* TSNearest;
  QWidget* TSSeries;
  QWidget* TSParallel;
  QWidget* TSDivider;
  QWidget* TSNetwork;
  QWidget* TSAbout;
  QLabel* NearValLabel;
  QLabel* SerValLabel;
  QLabel* ParValLabel;
  QLineEdit* NearValEdit;
  QLineEdit* SerValEdit;
  QLineEdit* ParValEdit;
  QLabel* RatioLabel;
  QLineEdit* RatioEdit;
  QLabel* SlashLabel;
  QLineEdit* RatioDivEdit;
  QLabel* RoMaxLabel;
  QLineEdit* RoMaxEdit;
  QLabel* RoMinLabel;
  QLineEdit* RoMinEdit;
  QLabel* NetValLabel;
  QLineEdit* NetValEdit;
  QLabel* PartsLabel;
  QSpinBox* PartsSpin;
  QLabel* EmblemImage;
  QLabel* TitleLabel;
  QLabel* NoticeLabel1;
  QLabel* NoticeLabel2;
  QFrame* ERBtnPanel;
  QToolButton* SBE6;
  QToolButton* SBE12;
  QToolButton* SBE24;
  QToolButton* SBE96;
  QToolButton* SBE192;
  QPushButton* CloseBtn;
  QFrame* ResPanel;
  QListView* ResultsLB;
  QHeaderView* NearResHeader;
  QHeaderView* DivResHeader;
  QHeaderView* SPResHeader;
  TBandPicture* BandPicture;
  QHeaderView* NetResHeader;
  QMenu* PopupMenu;
  QAction* Nearest1;
  QAction* Series1;
  QAction* Parallel1;
  QAction* Divider1;
  QAction* Network1;
  QAction* About1;
  QAction* PUME6;
  QAction* PUME12;
  QAction* PUME24;
  QAction* PUME96;
  QAction* PUME192;
  QAction* Close1;
  QAction* Copy1;

  kelmora::SeriesMask SeriesMask = 0;
  float ErrLimit = 0;
  // The lines of ResultsLB.
  TResultsList Results;
  TResultsModel* ResultsModel;
  // The Network page's search, rebuilt only when that page runs with other parts.
  TNetworkSearchCache NetworkSearch;

  // The standard error report; by default a critical message box titled
  // AppTitle that shows the text as ShownReportText gives it. Replaceable so
  // that a test can watch the whole texts without a modal box.
  std::function<void(const QString& text)> ReportError;

  void Recalculate();
  void CalcNearest();
  void CalcSeries();
  void CalcParallel();
  void CalcDivider();
  void CalcNetwork();

  void FormCreate();
  void FormKeyPress(const QKeyEvent& key);
  void SBE6Click();
  void PUME6Click();
  void PUME12Click();
  void PUME24Click();
  void PUME96Click();
  void PUME192Click();
  void PartsSpinChange();
  void PCMainChange();
  void Nearest1Click();
  void Series1Click();
  void Parallel1Click();
  void Divider1Click();
  void Network1Click();
  void About1Click();
  void Copy1Click();
  void CloseBtnClick();
  void Close1Click();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void BuildPages();
  void BuildPanels();
  void BuildMenu();
  // The event boundary: runs one handler and reports the error that ends it.
  void Handle(const std::function<void()>& handler);
  void ShowPage(QWidget* page);
  void ToggleSeries(QToolButton* button);
  QAction* ActionFor(const QKeyEvent& key) const;
  bool IsValueEdit(const QObject* object) const;
  // Puts the key filter on the widget and on those of its descendants that lie in this window.
  void WatchKeys(QWidget* widget);
  // Moves the window, frame included, into its screen's available geometry where it does not fit.
  void KeepOnScreen();

  QString DecimalSeparator_;
  // The first receiver of the key press under way.
  QPointer<QWidget> keyReceiver_;
  bool shown_ = false;
  bool activated_ = false;
};

} // namespace kelmora
