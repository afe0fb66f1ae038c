// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// Shows a TResultsList in a list view. The model takes a copy of the lines
// whenever the list asks to be redrawn (after a change outside a batch, once
// per closed batch), so the view never sees a batch half filled. The delegate
// draws each line with tab stops every ResultsTabStop pixels, the width of one
// header section, so that the columns stand under the header. The view behaves
// as a list box: a rebuilt list shows its first line, the first Down or Up
// into a list without a selected line selects the line with the focus frame
// (the first, once Tab brings the focus in), and a click beside the lines keeps
// the selection.

#include <QAbstractListModel>
#include <functional>
#include <QListView>
#include <QStringList>
#include <QStyledItemDelegate>

#include "calc/results_list.h"

namespace kelmora {

inline constexpr int ResultsTabStop = 36;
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

class TResultsDelegate : public QStyledItemDelegate {
  Q_OBJECT

public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};

class TResultsView : public QListView {
  Q_OBJECT

public:
  using QListView::QListView;

  void reset() override;

protected:
  void keyPressEvent(QKeyEvent* event) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event = nullptr) const override;
};

} // namespace kelmora
