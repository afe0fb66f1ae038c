// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "ui/results_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "ui/text_widths.h"

namespace kelmora {

// Carries a results list to the screen with its tab-separated columns aligned. A redraw request
// makes the model copy the lines and reset, which calls the view's reset; that measures the
// columns anew into columns_, and the delegate reads the same object through a reference when it
// sizes and paints rows. The header's section widths, total width and offset are then derived from
// those columns and the horizontal scroll bar.
TResultsModel::TResultsModel(TResultsList& list, QObject* parent)
    : QAbstractListModel(parent), list_(list) {
  list.SetOnRedraw([this] { Reload(); });
  Reload();
}

int TResultsModel::rowCount(const QModelIndex& parent) const {
  // The lines form a flat list, so a valid parent, which is a line itself, has no rows.
  return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant TResultsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= lines_.size()) return {};
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return lines_.at(index.row());
  if (role == Qt::ToolTipRole && toolTips_) {
    const QString tip = toolTips_(static_cast<std::size_t>(index.row()));
    if (!tip.isEmpty()) return tip;
  }
  return {};
}

void TResultsModel::Reload() {
  // The copy is complete before endResetModel, because the view reads every line again in answer
  // to that signal.
  beginResetModel();
  lines_.clear();
  lines_.reserve(static_cast<qsizetype>(list_.Count()));
  for (const auto& line : list_.Lines()) {
    lines_.append(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
  }
  endResetModel();
}

TResultsColumns TResultsColumns::Of(const QStringList& lines, const QFont& font) {
  TTextWidths widths(font);
  const auto width = [&](QStringView text) { return static_cast<int>(std::ceil(widths.Width(text))); };
  // Per column: the widest text of the lines that go on past it, and the
  // widest of the lines that end with it.
  QList<int> widest;
  QList<int> ends;
  for (const QString& line : lines) {
    // With "2.76-\t1k2", column 0 is "2.76-", ended by the tab at 5, and counts in widest; column
    // 1 starts at 6, finds no tab and counts in ends. An empty line still passes once, with width
    // 0.
    for (qsizetype column = 0, from = 0;; ++column) {
      const qsizetype tab = line.indexOf(QLatin1Char('\t'), from);
      const QStringView text = QStringView(line).mid(from, (tab < 0 ? line.size() : tab) - from);
      QList<int>& measured = tab < 0 ? ends : widest;
      if (measured.size() <= column) measured.resize(column + 1, 0);
      measured[column] = std::max(measured[column], width(text));
      if (tab < 0) break;
      from = tab + 1;
    }
  }
  TResultsColumns columns;
  // A first column 30 px wide needs 33 and keeps the stop at 36; one of 50 px moves the next start
  // to 53. Later columns add to the start before them, so one wide column shifts all that follow.
  for (const int text : widest) columns.Starts << columns.Starts.last() + std::max(ResultsTabStop, text + ResultsColumnGap);
  // A line that ends in column n has n tabs, so widest has at least n entries and Starts[n]
  // exists. The longest last text widens only the total, never a column start.
  for (qsizetype column = 0; column < ends.size(); ++column) {
    columns.Width = std::max(columns.Width, columns.Starts[column] + ends[column]);
  }
  return columns;
}

TResultsDelegate::TResultsDelegate(const TResultsColumns& columns, QObject* parent)
    : QStyledItemDelegate(parent), columns_(columns) {}

QSize TResultsDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  // Each row reports the widest line's width, which gives the view one scroll range for the whole
  // list.
  return {ResultsTextInset + columns_.Width + ResultsTextInset, ResultsItemHeight};
}

void TResultsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const QString text = item.text;
  // The style draws the row's background, selection and focus; the text is
  // drawn here, each column at its start.
  item.text.clear();
  const QWidget* widget = option.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

  // The text is not drawn by the style, so its colour is picked here to suit the row's state,
  // including a disabled list and an inactive window.
  const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                     : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                              : QPalette::Inactive;
  const QPalette::ColorRole role =
      (option.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
  // The view paints its rows with one painter; pen, font and clip must not carry over to the next
  // row.
  painter->save();
  painter->setPen(option.palette.color(group, role));
  painter->setFont(option.font);
  painter->setClipRect(option.rect);
  for (qsizetype column = 0, from = 0;; ++column) {
    const qsizetype tab = text.indexOf(QLatin1Char('\t'), from);
    const QString field = text.mid(from, (tab < 0 ? text.size() : tab) - from);
    // A field past the measured columns falls back to the last start instead of indexing out of
    // range.
    const int start = columns_.Starts.value(column, columns_.Starts.last());
    QRect cell = option.rect;
    cell.setLeft(option.rect.left() + ResultsTextInset + start);
    // TextDontClip lets a text run beyond its cell; the clip rectangle set above still holds it
    // inside the row.
    painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, field);
    if (tab < 0) break;
    from = tab + 1;
  }
  painter->restore();
}

TResultsView::TResultsView(QWidget* parent) : QListView(parent) {
  setItemDelegate(new TResultsDelegate(columns_, this));
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // The range changes with the view's width as well as with the lines, and the header's width
  // depends on it.
  connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { FitHeader(); });
}

void TResultsView::reset() {
  // The columns come before the base reset, so that the layout which follows asks the delegate for
  // sizes from the new lines.
  LayOutColumns();
  QListView::reset();
  // Every calculation rebuilds the whole list; its best lines come first, from their start.
  scrollToTop();
  horizontalScrollBar()->setValue(0);
}

void TResultsView::SetHeader(QHeaderView* header) {
  // The width is recorded only when the header changes. The current header may already be widened:
  // one built at 160 with a scroll range of 40 stands at 200, and recording that would make it
  // grow with each call.
  if (header != header_) {
    // The header left goes back to its own width.
    if (header_) header_->resize(headerWidth_, header_->height());
    header_ = header;
    if (header_) headerWidth_ = header_->width();
  }
  FitHeader();
}

void TResultsView::LayOutColumns() {
  QStringList lines;
  if (const QAbstractItemModel* lineModel = model()) {
    lines.reserve(lineModel->rowCount());
    for (int row = 0; row < lineModel->rowCount(); ++row) lines << lineModel->index(row, 0).data().toString();
  }
  columns_ = TResultsColumns::Of(lines, font());
  FitHeader();
}

void TResultsView::FitHeader() {
  if (!header_) return;
  // Each section but the last spans from its column's start to the next, so Starts {0, 46} gives
  // section 0 a width of 46. Sections without a measured successor keep the plain tab stop.
  for (int section = 0; section + 1 < header_->count(); ++section) {
    const bool laidOut = section + 1 < columns_.Starts.size();
    header_->resizeSection(section, laidOut ? columns_.Starts[section + 1] - columns_.Starts[section] : ResultsTabStop);
  }
  // Wider by as far as the lines scroll, so that a stretched last section still reaches the right edge.
  header_->resize(headerWidth_ + horizontalScrollBar()->maximum(), header_->height());
  header_->setOffset(horizontalScrollBar()->value());
}

void TResultsView::changeEvent(QEvent* event) {
  QListView::changeEvent(event);
  // The starts are text widths in the old font, so they are measured again.
  if (event->type() == QEvent::FontChange) LayOutColumns();
}

void TResultsView::updateGeometries() {
  QListView::updateGeometries();
  // Qt steps by the whole width of a line; a list box steps by about a character.
  horizontalScrollBar()->setSingleStep(fontMetrics().averageCharWidth());
}

void TResultsView::scrollContentsBy(int dx, int dy) {
  QListView::scrollContentsBy(dx, dy);
  // Vertical scrolling leaves the header where it is.
  if (header_ && dx != 0) header_->setOffset(horizontalScrollBar()->value());
}

void TResultsView::keyPressEvent(QKeyEvent* event) {
  // Arrow keys on the keypad carry KeypadModifier and count as plain; with Shift, Ctrl or Alt the
  // key goes to the base class.
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (plain && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
    // One column of lines: the arrows across it scroll a wide line, as a list box's do.
    horizontalScrollBar()->triggerAction(event->key() == Qt::Key_Left ? QAbstractSlider::SliderSingleStepSub
                                                                      : QAbstractSlider::SliderSingleStepAdd);
    event->accept();
    return;
  }
  const bool step = plain && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up);
  const QModelIndex current = currentIndex();
  // Only the first step into a list without a selection is handled here; once a line is selected,
  // the base class moves from it.
  if (step && current.isValid() && !selectionModel()->hasSelection()) {
    // The focus frame marks the line a list box selects first; Qt's view would step past it.
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
    event->accept();
    return;
  }
  QListView::keyPressEvent(event);
}

QItemSelectionModel::SelectionFlags TResultsView::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* event) const {
  // The event may be null, as when the selection is changed by code, and then the base class
  // decides.
  if (!index.isValid() && event && (event->type() == QEvent::MouseButtonPress ||
                                    event->type() == QEvent::MouseButtonRelease)) {
    return QItemSelectionModel::NoUpdate;
  }
  return QListView::selectionCommand(index, event);
}

} // namespace kelmora
