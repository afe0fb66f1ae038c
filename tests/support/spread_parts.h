// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "calc/parts_set.h"
#include "engine/value_text.h"

namespace kelmora::testing {

// Up to `count` parts from lo to hi, spread evenly over the values of three
// digits there: stock lists that can be placed far from a target.
//   SpreadParts(1, 300, 2000) -> 1R, 1R01, …, 300R (2,000 parts)
inline TPartsSet SpreadParts(float lo, float hi, std::size_t count) {
  TPartsSet all;
  for (double unit = std::pow(10.0, std::floor(std::log10(lo)) - 2); unit * 100 <= hi; unit *= 10) {
    for (int digits = 100; digits < 1000; ++digits) {
      const auto part = static_cast<float>(digits * unit);
      if (part >= lo && part <= hi && IsPartValue(part) && LetterCodeIsExact(part)) all.push_back(part);
    }
  }
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());
  if (all.size() <= count) return all;
  TPartsSet parts;
  for (std::size_t i = 0; i < count; ++i) parts.push_back(all[i * (all.size() - 1) / (count - 1)]);
  return parts;
}

} // namespace kelmora::testing
