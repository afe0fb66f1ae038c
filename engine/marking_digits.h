// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <optional>

namespace kelmora {

// The digits every marking code is made of. A code holds at most three
// significant digits and a power of ten, and the value it stands for is the
// single nearest to digits × 10^exponent: the rule by which FindPreferred
// gives the series values, so that a part's value and the value read from its
// marking are the same single.
//
// A value's digits are therefore its exact value rounded to three significant
// digits, and they count only when the single nearest to them is the value
// itself. A value that needs more digits (4k705, or the single nearest to a
// third of an ohm) has no code: no marking is guessed for it.
struct TDigits {
  int Mantissa;    // 100..999: the value is Mantissa × 10^Exponent
  int Exponent;    // -5..9
  int Significant; // 1..3: the digits of Mantissa without its trailing zeros
};

// The digits of a value from 1m to 999G (every code lies in that range).
//   SignificantDigits(4700)  -> {470, 1, 2}
//   SignificantDigits(1.02f) -> {102, -2, 3}
//   SignificantDigits(4705)  -> nothing (four digits);  SignificantDigits(0) -> nothing
std::optional<TDigits> SignificantDigits(float value);

// The single nearest to digits × 10^exponent, for digits 0..999 and exponent -5..9.
//   MarkedValue(47, 2) -> 4700;  MarkedValue(499, -1) -> 49.9f (the single nearest to 49.9)
float MarkedValue(int digits, int exponent);

} // namespace kelmora
