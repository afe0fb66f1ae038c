// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "ui/results_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>

namespace kelmora {

TResultsModel::TResultsModel(TResultsList& list, QObject* parent)
    : QAbstractListModel(parent), list_(list) {
  list.SetOnRedraw([this] { Reload(); });
  Reload();
}

int TResultsModel::rowCount(const QModelIndex& parent) const {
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
  beginResetModel();
  lines_.clear();
  lines_.reserve(static_cast<qsizetype>(list_.Count()));
  for (const auto& line : list_.Lines()) {
    lines_.append(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
  }
  endResetModel();
}

QSize TResultsDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return {option.rect.width(), ResultsItemHeight};
}

void TResultsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const QString text = item.text;
  // The style draws the row's background, selection and focus; the text is
  // drawn here because the style's text layout has no tab stops of its own.
  item.text.clear();
  const QWidget* widget = option.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

  QTextOption textOption;
  textOption.setWrapMode(QTextOption::NoWrap);
  textOption.setTabStopDistance(ResultsTabStop);
  QTextLayout layout(text, option.font, painter->device());
  layout.setTextOption(textOption);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) line.setLineWidth(option.rect.width());
  layout.endLayout();

  const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                     : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                              : QPalette::Inactive;
  const QPalette::ColorRole role =
      (option.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
  painter->save();
  painter->setPen(option.palette.color(group, role));
  painter->setClipRect(option.rect);
  const qreal top = option.rect.top() + (option.rect.height() - layout.boundingRect().height()) / 2;
  layout.draw(painter, QPointF(option.rect.left() + ResultsTextInset, top));
  painter->restore();
}

void TResultsView::reset() {
  QListView::reset();
  // Every calculation rebuilds the whole list; its best lines come first.
  scrollToTop();
}

void TResultsView::keyPressEvent(QKeyEvent* event) {
  const bool step = (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) &&
                    (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  const QModelIndex current = currentIndex();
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
  if (!index.isValid() && event && (event->type() == QEvent::MouseButtonPress ||
                                    event->type() == QEvent::MouseButtonRelease)) {
    return QItemSelectionModel::NoUpdate;
  }
  return QListView::selectionCommand(index, event);
}

} // namespace kelmora
