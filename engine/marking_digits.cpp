// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "engine/marking_digits.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace kelmora {
namespace {

constexpr int kLowestExponent = -5;
constexpr int kHighestExponent = 9;

} // namespace

std::optional<TDigits> SignificantDigits(float value) {
  if (!(value > 0) || !std::isfinite(value)) return std::nullopt;
  // Printed with a precision, a single is rounded from its exact value: "4.70e+03".
  std::array<char, 32> text{};
  const auto printed = std::to_chars(text.begin(), text.end(), value, std::chars_format::scientific, 2);
  if (printed.ec != std::errc()) return std::nullopt;
  int exponent = 0;
  std::from_chars(text.data() + 5 + (text[5] == '+'), printed.ptr, exponent);
  const int mantissa = (text[0] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0');
  exponent -= 2;
  if (exponent < kLowestExponent || exponent > kHighestExponent) return std::nullopt;
  if (MarkedValue(mantissa, exponent) != value) return std::nullopt;
  const int significant = mantissa % 100 == 0 ? 1 : mantissa % 10 == 0 ? 2 : 3;
  return TDigits{mantissa, exponent, significant};
}

float MarkedValue(int digits, int exponent) {
  // One rounding either way: 999 × 10^9 is exact in double, and digits and
  // 10^5 are exact singles, whose quotient IEEE division rounds once.
  double power = 1;
  for (int i = 0; i < std::abs(exponent); ++i) power *= 10;
  if (exponent >= 0) return static_cast<float>(digits * power);
  return static_cast<float>(digits) / static_cast<float>(power);
}

} // namespace kelmora
