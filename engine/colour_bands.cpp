// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "engine/colour_bands.h"

#include "engine/marking_digits.h"
#include "engine/tightest_series.h"

namespace kelmora {
namespace {

// A value in no selected series: two digits and the multiplier.
constexpr TSeriesMarking kUnmarked{2, std::nullopt, false, false};

// Pink to white. The range also keeps MultiplierColour's cast on a colour that stands for that
// power of ten.
constexpr int kLowestMultiplier = -3;
constexpr int kHighestMultiplier = 9;

// This and the range tests below rely on the enumerator order, black 0 to white 9 before the
// metallic colours and pink.
bool IsDigit(TBandColour colour) { return colour <= TBandColour::White; }
bool IsTolerance(TBandColour colour) {
  return colour != TBandColour::Black && colour != TBandColour::White && colour != TBandColour::Pink;
}
bool IsTemperatureCoefficient(TBandColour colour) { return colour <= TBandColour::Grey; }

int MultiplierExponent(TBandColour colour) {
  switch (colour) {
  case TBandColour::Gold: return -1;
  case TBandColour::Silver: return -2;
  case TBandColour::Pink: return -3;
  default: return static_cast<int>(colour);
  }
}

// The inverse of MultiplierExponent. The exponent must lie in -3 … 9, which BandColours checks
// first: 10 would come out as gold.
TBandColour MultiplierColour(int exponent) {
  switch (exponent) {
  case -1: return TBandColour::Gold;
  case -2: return TBandColour::Silver;
  case -3: return TBandColour::Pink;
  default: return static_cast<TBandColour>(exponent);
  }
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The length test comes before the copy, so a huge word is refused without being duplicated; the
// longest names, such as "yellow", have six letters.
std::optional<TBandColour> ColourNamed(std::string_view name) {
  constexpr std::size_t kLongestName = 6;
  if (name.size() > kLongestName) return std::nullopt;
  std::string folded(name);
  for (char& c : folded) c = Lower(c);
  if (folded == "gray") return TBandColour::Grey;
  for (std::size_t i = 0; i < BandColourCount; ++i) {
    if (BandColourNames[i] == folded) return static_cast<TBandColour>(i);
  }
  return std::nullopt;
}

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '-'; }

} // namespace

std::optional<TBandList> BandColours(float value, SeriesMask mask) {
  const auto digits = SignificantDigits(value);
  if (!digits) return std::nullopt;
  const TSeriesRow* series = FinestSeries(TightestSeries(value, mask));
  const TSeriesMarking& form = series ? series->Marking : kUnmarked;
  if (digits->Significant > form.BandDigits) return std::nullopt;

  // The mantissa carries three digits, so a two-digit form drops the last and raises the exponent
  // by one. 4700 in E24: 470 and 1 become 47 and 2, giving yellow violet red. The check above
  // ensures that the dropped digit is a zero.
  const int drop = 3 - form.BandDigits;
  int shown = digits->Mantissa / (drop == 1 ? 10 : 1);
  const int exponent = digits->Exponent + drop;
  if (exponent < kLowestMultiplier || exponent > kHighestMultiplier) return std::nullopt;

  TBandList bands;
  bands.Count = static_cast<std::size_t>(form.BandDigits);
  // Filled from the right, since shown % 10 yields the last digit first.
  for (int i = form.BandDigits - 1; i >= 0; --i, shown /= 10) {
    bands.Colours[static_cast<std::size_t>(i)] = static_cast<TBandColour>(shown % 10);
  }
  bands.Colours[bands.Count++] = MultiplierColour(exponent);
  if (form.ToleranceBand) bands.Colours[bands.Count++] = *form.ToleranceBand;
  return bands;
}

std::string BandText(const TBandList& bands) {
  std::string text;
  for (const TBandColour colour : bands.Bands()) {
    if (!text.empty()) text.push_back(' ');
    text.append(BandColourNames[static_cast<std::size_t>(colour)]);
  }
  return text;
}

std::optional<float> ReadBands(std::string_view text) {
  TBandList bands;
  std::size_t i = 0;
  while (true) {
    while (i < text.size() && IsSeparator(text[i])) ++i;
    // Separators are skipped before this test, so trailing ones end the list without adding an
    // empty name.
    if (i == text.size()) break;
    const std::size_t start = i;
    while (i < text.size() && !IsSeparator(text[i])) ++i;
    const auto colour = ColourNamed(text.substr(start, i - start));
    // The count is tested before the write below: a seventh name refuses the text instead of
    // running past the array.
    if (!colour || bands.Count == bands.Colours.size()) return std::nullopt;
    bands.Colours[bands.Count++] = *colour;
  }
  if (bands.Count < 3) return std::nullopt;

  const std::size_t digitBands = bands.Count >= 5 ? 3 : 2;
  int digits = 0;
  for (std::size_t d = 0; d < digitBands; ++d) {
    if (!IsDigit(bands.Colours[d])) return std::nullopt;
    digits = digits * 10 + static_cast<int>(bands.Colours[d]);
  }
  const TBandColour multiplier = bands.Colours[digitBands];
  // With three bands there is no tolerance to check; otherwise it follows the multiplier, at index
  // 3 of four bands and index 4 of five or six.
  if (bands.Count > digitBands + 1 && !IsTolerance(bands.Colours[digitBands + 1])) return std::nullopt;
  if (bands.Count == 6 && !IsTemperatureCoefficient(bands.Colours[5])) return std::nullopt;
  // The multiplier needs no check, as every colour stands for a power of ten. Brown, black, black
  // gives 10 and exponent 0.
  return MarkedValue(digits, MultiplierExponent(multiplier));
}

} // namespace kelmora
