// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QStringView>
#include <array>
#include <string_view>

namespace kelmora {

// The widths of texts in one font, as QFontMetricsF::horizontalAdvance gives
// them. A list of thousands of lines holds tens of thousands of distinct
// texts, and measuring each one whole costs about a microsecond; the texts the
// calculations write are made of a few characters (Alphabet), so their width
// is summed from those characters' widths and the kerning of each pair, each
// measured once. Any other text is measured whole.
//   TTextWidths widths(font); widths.Width(u"12.50-") == QFontMetricsF(font).horizontalAdvance("12.50-")
class TTextWidths {
public:
  // Digits, the letter code's letters and the exponent's E, the error
  // column's and the network text's signs.
  static constexpr std::string_view Alphabet = "0123456789pnumRkMGTE.,-+ |()";

  explicit TTextWidths(const QFont& font);

  qreal Width(QStringView text);

private:
  static constexpr std::size_t Letters = Alphabet.size();
  static constexpr qreal Unmeasured = -1e9;

  qreal Advance(std::size_t letter);
  qreal Kerning(std::size_t first, std::size_t second);

  QFontMetricsF metrics_;
  // Where each character below 128 stands in Alphabet, Letters for none.
  std::array<unsigned char, 128> letterOf_;
  std::array<qreal, Letters> advances_;
  std::array<qreal, Letters * Letters> kerning_;
};

} // namespace kelmora
