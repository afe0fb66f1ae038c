// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// What the letter code promises, checked from the outside: shared by the
// exhaustive sweep and the fuzzers.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/value_text.h"

namespace kelmora::checks {

// The group that scaling by 1000 ends in: times 1000 while below 1, then by
// 1000 while above 999, each step rounded to single.
inline int ScalingGroup(float value) {
  int group = 0;
  while (value != 0 && value < 1) {
    value = value * 1000.0f;
    --group;
  }
  while (value > 999) {
    value = value / 1000.0f;
    ++group;
  }
  return group;
}

// The first or last positive single whose group is `group`. Each scaling step
// rounds monotonically, so the group never falls as the value grows.
inline float GroupEdge(int group, bool last) {
  std::uint32_t low = 1;
  std::uint32_t high = 0x7f7fffff;
  while (low < high) {
    const std::uint32_t middle = low + (high - low + (last ? 1 : 0)) / 2;
    const int at = ScalingGroup(std::bit_cast<float>(middle));
    if (last ? at <= group : at < group) {
      low = last ? middle : middle + 1;
    } else {
      high = last ? middle - 1 : middle;
    }
  }
  return std::bit_cast<float>(low);
}

// Where FormatValue has a letter for the value's group, p to T: 0, and from
// just under 1p (0.999p) up to 999T.
inline bool InLettersRange(float value) {
  static const float first = GroupEdge(-4, false);
  static const float last = GroupEdge(4, true);
  return value == 0 || (value >= first && value <= last);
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

// Three significant digits in exponent form, the first not 0: "2.50E-13".
inline bool IsExponentText(std::string_view text) {
  return text.size() == 8 && text[0] >= '1' && text[0] <= '9' && text[1] == '.' && IsDigit(text[2]) &&
         IsDigit(text[3]) && text[4] == 'E' && (text[5] == '+' || text[5] == '-') && IsDigit(text[6]) &&
         IsDigit(text[7]);
}

// The text FormatValue writes for a positive value: letter code within the
// letters' range, exponent form beyond it.
inline bool IsValueText(std::string_view text) {
  return ((text.size() == 4 || text.size() == 5) && IsLetterCode(text)) || IsExponentText(text);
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

// An exponent text is `value` rounded to its three digits D × 10^(X - 2): the
// value lies within half a unit of D, |value × 10^(2 - X) - D| <= 1/2. The
// product is formed at extended precision, off by less than 2^-58 of itself;
// the slack for that lets only a value within 2^-55 of a midpoint, where
// either text is as good as right, pass with the other rounding, while one
// digit off is a whole unit.
inline bool ExponentTextIsNearest(float value, std::string_view text) {
  static const auto kPowers = [] {
    std::array<long double, 100> powers{};
    powers[50] = 1;
    for (std::size_t i = 51; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    for (std::size_t i = 1; i < 50; ++i) powers[i] = 1 / powers[100 - i];
    return powers;
  }();
  const int digits = (text[0] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0');
  const int exponent = (text[5] == '-' ? -1 : 1) * ((text[6] - '0') * 10 + (text[7] - '0'));
  const long double scaled = static_cast<long double>(value) * kPowers[static_cast<std::size_t>(52 - exponent)];
  return std::fabs(scaled - digits) <= 0.5L + scaled * 0x1p-55L;
}

} // namespace kelmora::checks
