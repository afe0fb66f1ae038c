// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/pref_table.h"

namespace kelmora {

// A part's tolerance in percent, from 0 up to below 100, held as the decimal
// it is written in: "99.9" is 99.9 itself, not the single or long double
// nearest to it. A part lies between p × (1 − t/100) and p × (1 + t/100);
// each of the two factors is formed from the decimal exactly and rounded once
// to extended precision, so that 1 − t/100 keeps its digits however close t
// lies to 100 ("99.99999999" is no 100).
//   Read("99.9")      -> factors 0.001 and 1.999, each the nearest long double
//   Read("99.99999")  -> 1e-7 and 1.9999999
//   Read("5")         -> 0.95 and 1.05;  Read("0.50") is Read("0.5")
//   Read("100"), Read("-1"), Read("1e1"), Read("5%"), Read("") -> nothing
class TTolerance {
public:
  // Digits with at most one point among or after them; spaces, signs and
  // exponents are refused.
  static std::optional<TTolerance> Read(std::string_view text);

  long double LowFactor() const { return low_; }
  long double HighFactor() const { return high_; }

  // The percentage without trailing zeros: "5", "0.5", "99.9" (a comma where
  // the separator is one).
  std::string Text(std::string_view decimalSeparator) const;

  // By value: Read("0.5") < Read("1") < Read("10").
  friend bool operator<(const TTolerance& a, const TTolerance& b) { return a.Order(b) < 0; }
  friend bool operator==(const TTolerance& a, const TTolerance& b) { return a.Order(b) == 0; }

private:
  TTolerance(int whole, std::string fraction);
  int Order(const TTolerance& other) const;

  int whole_;            // 0..99
  std::string fraction_; // the digits after the point, without trailing zeros
  long double low_;
  long double high_;
};

// The tolerance of a series, as SeriesTable gives it: E3, E6 20 %, E12 10 %,
// E24 5 %, E48 2 %, E96 1 %, E192 0.5 % (of the tightest one in `series`).
const TTolerance& SeriesTolerance(SeriesMask series);

// The tolerance of a part in no selected series: 1 %.
const TTolerance& StockPartTolerance();

} // namespace kelmora
