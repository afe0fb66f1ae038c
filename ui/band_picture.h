// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The colour bands of the selected result line's resistors, drawn in the free
// area left of the results: up to four small bodies side by side, in the order
// the line writes its parts (a divider's R1 and R2; RO is no part), each with
// its bands as the window's series selection marks it and its letter code
// under it. A part without a band code keeps its place as a plain body with
// its letter code, so that the others still stand where the line has them;
// a line without resistors ("Dummy") shows nothing.
//
//   selection or rebuild of the view --> Follow's handler --> TResultsList::Parts(row)
//       --> BandColours (engine/) --> paintEvent
//
// The picture only looks: it takes no focus and lets the mouse through to
// whatever lies under it.

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "calc/line_parts.h"
#include "calc/results_list.h"
#include "engine/colour_bands.h"
#include "engine/pref_table.h"

class QAbstractItemView;

namespace kelmora {

class TBandPicture : public QWidget {
  Q_OBJECT

public:
  static constexpr int MaxResistors = 4;

  explicit TBandPicture(QWidget* parent);

  // From now on shows the line selected in `view`, whose model's rows are the
  // lines of `results`, marked by the selection `mask` holds at that moment;
  // clears itself when the view's model is reset. Call once the view has its model.
  void Follow(const QAbstractItemView& view, const TResultsList& results, const SeriesMask& mask);

  // The resistors of one line as `mask` marks them.
  void ShowLine(const TLineParts& parts, SeriesMask mask);
  void Clear();

  // Where the body of the resistor at `index`, counted from the left, is drawn.
  static QRect BodyRect(int index);

  // The letter code under a body as it is written: its text, its font and
  // the rectangle it fills, within its slot and clear of the slot's ends,
  // so that no label runs into its neighbour's. A code too wide for the
  // slot ("1.00E+15") is written smaller, and cut short with "…" only where
  // the smallest font is still too wide.
  struct TLabel {
    QString Text;
    QFont Font;
    QRect Rect;
  };
  // The label of the resistor at `index` of the line shown; none beyond its resistors.
  std::optional<TLabel> Label(int index) const;

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  struct TResistor {
    QString Code;
    std::optional<TBandList> Bands;
  };
  std::vector<TResistor> resistors_;
};

} // namespace kelmora
