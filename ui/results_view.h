// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// Shows a TResultsList in a list view. The model takes a copy of the lines
// whenever the list asks to be redrawn (after a change outside a batch, once
// per closed batch), so the view never sees a batch half filled. The view
// lays the lines' tab-separated columns out anew with each model (see
// TResultsColumns) and its delegate draws each column at its start, so that
// the columns stand under the header, which scrolls with the lines; a line
// wider than the view brings a horizontal scroll bar, which Left and Right
// move as well. The view behaves as a list box: a rebuilt list shows its
// first line, the first Down or Up into a list without a selected line
// selects the line with the focus frame (the first, once Tab brings the
// focus in), and a click beside the lines keeps the selection.

#include <QAbstractListModel>
#include <QList>
#include <QListView>
#include <QPointer>
#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>

#include "calc/results_list.h"

class QFont;
class QHeaderView;

namespace kelmora {

inline constexpr int ResultsTabStop = 36;
// The least room between a column's widest text and the next column.
inline constexpr int ResultsColumnGap = 3;
inline constexpr int ResultsItemHeight = 13;
// Left margin of a line's text inside its row.
inline constexpr int ResultsTextInset = 2;

class TResultsModel : public QAbstractListModel {
  Q_OBJECT

public:
  // Takes over the list's redraw notification; the list must outlive the model
  // or have its handler cleared first.
  TResultsModel(TResultsList& list, QObject* parent);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // The tooltip of a row (the list's line at that index), asked for when the
  // mouse rests on it; an empty text shows none.
  using TToolTipSource = std::function<QString(std::size_t row)>;
  void SetToolTips(TToolTipSource source) { toolTips_ = std::move(source); }

private:
  void Reload();

  const TResultsList& list_;
  QStringList lines_;
  TToolTipSource toolTips_;
};

// Where the tab-separated columns of a list's lines start, in pixels from the
// first: every ResultsTabStop, and further where the widest text of a column
// (on the lines that go on past it) would come within ResultsColumnGap of the
// next, so that a column starts at one x on every line, whatever its
// neighbour's width.
//   "2.76-\t1k2", "10.86-\t1k"      -> Starts {0, 36}
//   "2.76-\t1k2", "1400.00 \t1k+1k" -> Starts {0, 46} ("1400.00 " 43 px wide in the window's font)
struct TResultsColumns {
  QList<int> Starts{0}; // one for each column of the line with the most
  int Width = 0;        // from the first start to the end of the widest line

  static TResultsColumns Of(const QStringList& lines, const QFont& font);
};

class TResultsDelegate : public QStyledItemDelegate {
  Q_OBJECT

public:
  // Draws with the columns that `columns` holds at the time of each paint.
  TResultsDelegate(const TResultsColumns& columns, QObject* parent);

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

private:
  const TResultsColumns& columns_;
};

class TResultsView : public QListView {
  Q_OBJECT

public:
  explicit TResultsView(QWidget* parent = nullptr);

  void reset() override;

  // The header above the lines, none on a page without results: its sections
  // follow the columns, it scrolls with the lines, and a last section that
  // stretches reaches as far as they scroll.
  void SetHeader(QHeaderView* header);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event = nullptr) const override;

private:
  void LayOutColumns();
  void FitHeader();

  TResultsColumns columns_;
  QPointer<QHeaderView> header_;
  int headerWidth_ = 0; // as built, when the lines need no scrolling
};

} // namespace kelmora
