// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// FormatValue written the plain way, step by step from FixedDecimals, that the
// tests and the sweep hold the real one equal to.
#include <charconv>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/float_rules.h"
#include "engine/value_text.h"

namespace kelmora::checks {

inline std::string PlainFormatValue(float value) {
  if (value < 0) return "-" + PlainFormatValue(-value);
  const auto exponentText = [](float exact) {
    char buffer[16];
    const auto end =
        std::to_chars(buffer, std::end(buffer), static_cast<double>(exact), std::chars_format::scientific, 2).ptr;
    std::string text(buffer, end);
    if (const auto e = text.find('e'); e != std::string::npos) text[e] = 'E';
    return text;
  };
  if (!std::isfinite(value)) return exponentText(value);
  // Scaled by 1000, each step rounded to single (up at extended precision),
  // until the value lies in 1 … 999 (0 stays 0); the groups p to T have letters.
  const float exact = value;
  int group = 0;
  while (value != 0 && value < 1) {
    value = Store(static_cast<long double>(value) * 1000);
    --group;
  }
  while (value > 999) {
    value = value / 1000.0f;
    ++group;
  }
  if (group < -4 || group > 4) return exponentText(exact);
  const int decimals = value >= 100 ? 0 : value >= 10 ? 1 : value >= 1 ? 2 : 3;
  std::string text = FixedDecimals(value, decimals, ".");
  const char letter = MultiplierLetters[static_cast<std::size_t>(group + 4)];
  if (decimals > 0) {
    text[text.find('.')] = letter;
  } else {
    text.push_back(letter);
  }
  for (auto it = text.rbegin(); it != text.rend() && *it == '0'; ++it) *it = ' ';
  return text;
}

} // namespace kelmora::checks
