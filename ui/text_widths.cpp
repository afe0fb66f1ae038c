// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "ui/text_widths.h"

#include <QString>

namespace kelmora {

// Sums a text's width from cached measurements, each made the first time it is needed. Width maps
// characters to Alphabet positions through letterOf_, then adds Advance for each one and Kerning
// for each neighbouring pair; the constructor marks both caches as unmeasured.
TTextWidths::TTextWidths(const QFont& font) : metrics_(font) {
  letterOf_.fill(static_cast<unsigned char>(Letters));
  for (std::size_t letter = 0; letter < Letters; ++letter) {
    letterOf_[static_cast<unsigned char>(Alphabet[letter])] = static_cast<unsigned char>(letter);
  }
  advances_.fill(Unmeasured);
  kerning_.fill(Unmeasured);
}

qreal TTextWidths::Advance(std::size_t letter) {
  qreal& advance = advances_[letter];
  if (advance == Unmeasured) advance = metrics_.horizontalAdvance(QString(QLatin1Char(Alphabet[letter])));
  return advance;
}

qreal TTextWidths::Kerning(std::size_t first, std::size_t second) {
  // One row per first character: with the 28 letters of Alphabet, the pair "12" sits at 1 * 28 + 2
  // = 30.
  qreal& kerning = kerning_[first * Letters + second];
  if (kerning == Unmeasured) {
    const QString pair = QString(QLatin1Char(Alphabet[first])) + QLatin1Char(Alphabet[second]);
    kerning = metrics_.horizontalAdvance(pair) - Advance(first) - Advance(second);
  }
  return kerning;
}

qreal TTextWidths::Width(QStringView text) {
  qreal width = 0;
  std::size_t previous = Letters;
  for (const QChar c : text) {
    const std::size_t letter = c.unicode() < letterOf_.size() ? letterOf_[c.unicode()] : Letters;
    // One character outside Alphabet discards the sum so far and has the whole text measured.
    if (letter == Letters) return metrics_.horizontalAdvance(text.toString());
    width += Advance(letter);
    if (previous != Letters) width += Kerning(previous, letter);
    previous = letter;
  }
  return width;
}

} // namespace kelmora
