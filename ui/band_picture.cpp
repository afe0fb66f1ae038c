// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "ui/band_picture.h"

#include <QAbstractItemView>
#include <QFontInfo>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStringList>
#include <algorithm>

#include "engine/value_text.h"

namespace kelmora {
namespace {

constexpr int SlotWidth = 48;
// A body and a line of the window's font under it.
constexpr int PictureHeight = 24;
constexpr QRect FirstBody(5, 0, 38, 11);
constexpr int BodyRadius = 3;
constexpr int LeadInset = 2;
constexpr int BandWidth = 3;
// Digit and multiplier bands from the left end, one pitch apart; the
// tolerance band stands apart near the right end, as on real parts.
constexpr int FirstBandAt = 4;
constexpr int BandPitch = 6;
constexpr int ToleranceBandAt = 31;

// The blank columns at each end of a slot, which keep labels apart.
constexpr int LabelMargin = 1;
// The smallest font a label is shrunk to before it is cut short.
constexpr int SmallestLabelPixels = 6;

constexpr QColor BodyColour(0xE8, 0xD2, 0xA6);
constexpr QColor OutlineColour(0x8C, 0x6E, 0x46);
constexpr QColor LeadColour(0x70, 0x70, 0x70);
// A pixel each side of every band: white, silver, yellow, gold and pink lie
// within 1.5:1 of the body and would otherwise melt into it.
constexpr QColor BandEdgeColour(0x40, 0x40, 0x40);
constexpr int BandEdge = 1;

// Three bands are two digits and a multiplier (E6 and values of no series);
// four and five end in their tolerance band.
bool HasToleranceBand(const TBandList& bands) { return bands.Count > 3; }

QColor Paint(TBandColour colour) {
  const TRgb rgb = BandColourRgb[static_cast<std::size_t>(colour)];
  return {rgb.Red, rgb.Green, rgb.Blue};
}

} // namespace

TBandPicture::TBandPicture(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAccessibleName(QStringLiteral("Colour bands"));
  resize(sizeHint());
}

void TBandPicture::Follow(const QAbstractItemView& view, const TResultsList& results, const SeriesMask& mask) {
  QItemSelectionModel* selection = view.selectionModel();
  // The selected line as Copy takes it: the current one, while it is selected.
  const auto follow = [this, selection, &results, &mask] {
    const QModelIndex current = selection->currentIndex();
    const bool selected = current.isValid() && selection->isSelected(current) &&
                          static_cast<std::size_t>(current.row()) < results.Count();
    if (selected) ShowLine(results.Parts(static_cast<std::size_t>(current.row())), mask);
    else Clear();
  };
  connect(selection, &QItemSelectionModel::selectionChanged, this, follow);
  connect(selection, &QItemSelectionModel::currentChanged, this, follow);
  // A reset clears the selection without a word.
  connect(view.model(), &QAbstractItemModel::modelReset, this, &TBandPicture::Clear);
}

void TBandPicture::ShowLine(const TLineParts& parts, SeriesMask mask) {
  resistors_.clear();
  QStringList described;
  for (const float value : Resistors(parts)) {
    if (resistors_.size() == MaxResistors) break;
    TResistor resistor{QString::fromStdString(LetterCode(value)), BandColours(value, mask)};
    described << resistor.Code + QStringLiteral(": ") +
                     (resistor.Bands ? QString::fromStdString(BandText(*resistor.Bands))
                                     : QStringLiteral("no colour code"));
    resistors_.push_back(std::move(resistor));
  }
  setAccessibleDescription(described.join(QStringLiteral(", ")));
  update();
}

void TBandPicture::Clear() {
  if (resistors_.empty()) return;
  resistors_.clear();
  setAccessibleDescription({});
  update();
}

QRect TBandPicture::BodyRect(int index) { return FirstBody.translated(index * SlotWidth, 0); }

std::optional<TBandPicture::TLabel> TBandPicture::Label(int index) const {
  if (index < 0 || index >= static_cast<int>(resistors_.size())) return std::nullopt;
  const QString& code = resistors_[static_cast<std::size_t>(index)].Code;
  const int room = SlotWidth - 2 * LabelMargin;
  QFont font = this->font();
  int pixels = QFontInfo(font).pixelSize();
  while (QFontMetrics(font).horizontalAdvance(code) > room && pixels > SmallestLabelPixels) {
    font.setPixelSize(--pixels);
  }
  const QFontMetrics metrics(font);
  // elidedText cuts some texts that fit the room exactly.
  const QString text = metrics.horizontalAdvance(code) <= room ? code : metrics.elidedText(code, Qt::ElideRight, room);
  const int width = std::min(metrics.horizontalAdvance(text), room);
  const int top = BodyRect(index).bottom() + 1;
  return TLabel{text, font, QRect(index * SlotWidth + (SlotWidth - width) / 2, top, width, metrics.height())};
}

QSize TBandPicture::sizeHint() const { return {MaxResistors * SlotWidth + 1, PictureHeight}; }

void TBandPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (int index = 0; index < static_cast<int>(resistors_.size()); ++index) {
    const TResistor& resistor = resistors_[static_cast<std::size_t>(index)];
    const QRect body = BodyRect(index);
    const int slotLeft = index * SlotWidth;
    // Leads short of the slot's ends: parts side by side are not joined.
    painter.fillRect(slotLeft + LeadInset, body.center().y(), SlotWidth - 2 * LeadInset, 1, LeadColour);

    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(BodyColour);
    painter.drawRoundedRect(body, BodyRadius, BodyRadius);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (resistor.Bands) {
      const auto bands = resistor.Bands->Bands();
      const bool tolerance = HasToleranceBand(*resistor.Bands);
      const std::size_t valueBands = tolerance ? bands.size() - 1 : bands.size();
      const auto band = [&](int at, TBandColour colour) {
        painter.fillRect(body.left() + at - BandEdge, body.top() + 1, BandWidth + 2 * BandEdge, body.height() - 2,
                         BandEdgeColour);
        painter.fillRect(body.left() + at, body.top() + 1, BandWidth, body.height() - 2, Paint(colour));
      };
      for (std::size_t i = 0; i < valueBands; ++i) band(FirstBandAt + static_cast<int>(i) * BandPitch, bands[i]);
      if (tolerance) band(ToleranceBandAt, bands.back());
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(OutlineColour);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(body).adjusted(0.5, 0.5, -0.5, -0.5), BodyRadius, BodyRadius);
    painter.setRenderHint(QPainter::Antialiasing, false);

    const TLabel label = *Label(index);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(label.Font);
    painter.drawText(label.Rect, Qt::AlignHCenter | Qt::AlignTop, label.Text);
  }
}

} // namespace kelmora
