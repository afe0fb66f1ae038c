// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// A page of the window: a sheet of PCMain that builds and owns its controls,
// and tells the window what the window does with it: the caption of its tab
// and of its menu item, with the item's shortcut; the header over its
// results; the edits where Enter runs its calculation; and the calculation.
// The window composes the pages from its table (main_form.cpp) and knows
// none of their controls, so that a new page is a file of its own and a row
// there.
//
//   TMainForm::Recalculate --TPageContext (the selection, the results list,
//       the window's LastValueText, the networks' search)--> Calculate --> calc/

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "calc/calc_context.h"
#include "calc/line_parts.h"
#include "calc/network/network_search_cache.h"
#include "ui/results_header.h"

class QHeaderView;
class QLineEdit;

namespace kelmora {

// What a page's calculation reads besides its controls, and where it writes.
struct TPageContext {
  TCalcContext Calc;
  // The networks' search that the pages keep between runs: built when a run
  // first needs it, kept while the parts stay.
  TNetworkSearchCache& NetworkSearch;

  // The search over the context's parts, a stock list's among them.
  TNetworkSearch& Search() const;
};

// A page's calculation that may run beside the window's thread: it holds
// what it read from the page's controls and runs on the context it is given,
// which may be another thread's.
struct TPageJob {
  std::function<void(const TPageContext& context)> Run;
  // It can hold the window longer than the window may wait, so it always runs
  // beside the window's thread; the others only while an earlier run holds
  // the networks' search.
  bool Slow = false;
};

// The tab's and the menu item's identity: the sheet's name, the caption with
// its access key, the menu item's name and its shortcut.
struct TPageItem {
  const char* Name;
  QString Caption;
  const char* MenuItemName;
  QKeySequence Shortcut;
};

class TWindowPage : public QWidget {
public:
  // Built in `parent`, whose font the page's controls take as they are laid out.
  TWindowPage(QWidget* parent, const TPageItem& item);

  const QString& Caption() const { return caption_; }
  // The popup menu's item that shows the page; its shortcut is shown in the
  // menu and routed by the window.
  QAction* const MenuItem;

  // The header over the page's results; none on a page without results,
  // where the window hides them and the series toggles. Pages that give the
  // same header share its strip.
  virtual const TResultsHeader* ResultsHeader() const { return nullptr; }
  // The strip the window made for ResultsHeader(), for a page whose column
  // names follow its controls; the others leave it as it was made.
  virtual void KeepResultsHeader(QHeaderView*) {}
  // Shows the window's LastValueText after every page change; none on a page without a desired value.
  virtual QLineEdit* DesiredValueEdit() const { return nullptr; }
  // Where Enter runs the calculation as well; a spin box or a choice among
  // them runs it on every change.
  virtual QList<QWidget*> OtherValueEdits() const { return {}; }
  // Runs the page's calculation on its controls as they stand; a page that
  // calculates nothing leaves the results as they are.
  virtual void Calculate(const TPageContext& context);
  // The calculation on the controls as they stand, for the inputs whose
  // calculation uses the networks' search; none for the others, which
  // Calculate runs on the window's thread.
  virtual std::optional<TPageJob> Job() { return std::nullopt; }
  // What a result line's tooltip shows above its worst case; "" for nothing.
  virtual QString LineToolTipHead(const TLineParts& parts) const;

private:
  QString caption_;
};

} // namespace kelmora
