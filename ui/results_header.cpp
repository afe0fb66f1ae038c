// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "ui/results_header.h"

#include <QHeaderView>
#include <QPalette>
#include <QStandardItemModel>

#include "ui/results_view.h"

namespace kelmora {

// Builds the strip that captions a page's results columns, with a model of no rows whose header
// labels are the captions. The panel owns the strip and the strip owns the model, as setModel
// takes no ownership.
QHeaderView* MakeResultsHeader(QWidget* panel, const TResultsHeader& header) {
  auto* strip = new QHeaderView(Qt::Horizontal, panel);
  strip->setObjectName(QString::fromLatin1(header.Name));
  auto* model = new QStandardItemModel(0, static_cast<int>(header.Sections.size()), strip);
  model->setHorizontalHeaderLabels(header.Sections);
  strip->setModel(model);
  // The style's own minimum could be wider than a column and would push the captions off the
  // columns below.
  strip->setMinimumSectionSize(1);
  strip->setDefaultSectionSize(ResultsTabStop);
  strip->setSectionResizeMode(QHeaderView::Interactive);
  strip->setSectionsClickable(false);
  strip->setHighlightSections(false);
  strip->setStretchLastSection(header.LastStretches);
  strip->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  strip->setGeometry(0, 1, 160, 16);
  strip->setAccessibleName(QStringLiteral("Results header"));
  if (!header.Draggable) {
    strip->setEnabled(false);
    // Disabled means deaf to the mouse here, not greyed out: the captions stay legible.
    QPalette colours = strip->palette();
    // A disabled widget paints with the Disabled colour group, so that group receives the Active
    // text colours.
    for (const auto role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text}) {
      colours.setColor(QPalette::Disabled, role, colours.color(QPalette::Active, role));
    }
    strip->setPalette(colours);
  }
  return strip;
}

} // namespace kelmora
