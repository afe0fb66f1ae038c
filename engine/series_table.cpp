// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "engine/series_table.h"

#include <algorithm>

namespace kelmora {
namespace {

// Lookups by set, name or caption, where the row order of SeriesTable decides which series wins.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

const TSeriesRow* FinestSeries(SeriesMask mask) {
  // Searches from the last row, so E6 with E24 stops at E24.
  const auto finest = std::find_if(SeriesTable.rbegin(), SeriesTable.rend(),
                                   [mask](const TSeriesRow& row) { return (row.Bit & mask) != 0; });
  return finest == SeriesTable.rend() ? nullptr : &*finest;
}

std::optional<SeriesMask> SeriesNamed(std::string_view name) {
  for (const TSeriesRow& row : SeriesTable) {
    // Lengths are compared too, so "E1" does not match "E12".
    if (std::equal(name.begin(), name.end(), row.Name.begin(), row.Name.end(),
                   [](char a, char b) { return Lower(a) == Lower(b); })) {
      return row.Bit;
    }
  }
  return std::nullopt;
}

char AccessKey(std::string_view caption) {
  const auto amp = caption.find('&');
  // With '&' last there is no key, and indexing would run past the view.
  if (amp == std::string_view::npos || amp + 1 == caption.size()) return '\0';
  return caption[amp + 1];
}

} // namespace kelmora
