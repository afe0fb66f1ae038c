// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// What the letter code promises, checked from the outside: shared by the
// exhaustive sweep and the fuzzers.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/value_text.h"

namespace kelmora::checks {

// 1p (the single nearest to 10^-12) up to below 1000T, where FormatValue has
// a letter for the value's group.
inline bool InLettersRange(float value) {
  return value >= 1e-12f && static_cast<double>(value) < 1e15;
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// At least one digit, one letter of MultiplierLetters, digits, then only
// spaces (trailing zeros blanked): "4k7 ", "0R999", "100R ".
inline bool IsLetterCode(std::string_view text) {
  const std::size_t letter = text.find_first_of(MultiplierLetters);
  if (letter == std::string_view::npos || letter == 0) return false;
  if (!std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(letter), IsDigit)) return false;
  std::size_t i = letter + 1;
  while (i < text.size() && IsDigit(text[i])) ++i;
  while (i < text.size() && text[i] == ' ') ++i;
  return i == text.size();
}

// `back`, read from `text` that FormatValue wrote for `value`, lies within half
// a unit of the text's last place (a blanked zero counts as a place). The
// scaling steps of FormatValue and the divisions of ParseValue round a few
// times each; 2^-20 of the value covers them and is far below the half unit
// of three or four shown digits, so one digit off is still caught.
inline bool ReadsBackWithinRounding(float value, std::string_view text, float back) {
  const std::size_t letter = text.find_first_of(MultiplierLetters);
  const int group = static_cast<int>(MultiplierLetters.find(text[letter])) - 4;
  const auto places = static_cast<int>(text.size() - letter - 1);
  long double unit = 1;
  for (int e = 3 * group - places; e > 0; --e) unit *= 10;
  for (int e = 3 * group - places; e < 0; ++e) unit /= 10;
  const long double slack = static_cast<long double>(value) * 0x1p-20L;
  return std::fabs(static_cast<long double>(back) - value) <= unit / 2 + slack;
}

} // namespace kelmora::checks
