// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// How users type a value of up to three significant digits, built from its
// digits alone: the checks of what a typed value names share them.
#include <string>
#include <vector>

#include "engine/value_text.h"

namespace kelmora::checks {

// m × 10^e (m 100..999) with the letter of 1000^group in the place of the
// point, trailing zeros after it dropped.
//   Typed(470, -3, 0) -> "0R47";  Typed(470, -3, 0, false) -> "R47";  Typed(106, 1, 1) -> "1k06"
inline std::string Typed(int m, int e, int group, bool leadingZero = true) {
  const std::string digits = std::to_string(m);
  const char letter = MultiplierLetters[static_cast<std::size_t>(group + 4)];
  const int whole = static_cast<int>(digits.size()) + e - 3 * group;
  std::string text;
  if (whole <= 0) {
    text = (leadingZero ? "0" : "") + std::string(1, letter) + std::string(static_cast<std::size_t>(-whole), '0') + digits;
  } else if (whole >= static_cast<int>(digits.size())) {
    text = digits + std::string(static_cast<std::size_t>(whole) - digits.size(), '0') + letter;
  } else {
    text = digits.substr(0, static_cast<std::size_t>(whole)) + letter + digits.substr(static_cast<std::size_t>(whole));
  }
  while (text.back() == '0' && text.find(letter) < text.size() - 1) text.pop_back();
  return text;
}

// The forms of m × 10^e: letter code ("470m", "1k06", "4G7"), ohms with R
// ("0R47", "1060R") and without the leading zero ("R47"), with a point
// ("0.47", "1060.") and, for whole ohms, plain digits ("1060").
inline std::vector<std::string> TypedForms(int m, int e) {
  const int group = (e + 2 + 30) / 3 - 10; // the group that puts 1 to 3 digits before the letter
  std::vector<std::string> forms{Typed(m, e, group), Typed(m, e, 0)};
  if (e < -2) forms.push_back(Typed(m, e, 0, false));
  std::string pointed = forms[1];
  pointed[pointed.find('R')] = '.';
  forms.push_back(pointed);
  if (pointed.back() == '.') forms.push_back(pointed.substr(0, pointed.size() - 1));
  return forms;
}

} // namespace kelmora::checks
