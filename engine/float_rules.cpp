// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "engine/float_rules.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>

#include "engine/errors.h"

namespace kelmora {

void FailStore(long double x) {
  throw TKelmoraError(std::isnan(x) ? TErrorKind::InvalidOperation : TErrorKind::Overflow);
}

void FailDivide(long double x) {
  throw TKelmoraError(x == 0 ? TErrorKind::InvalidOperation : TErrorKind::DivisionByZero);
}

float StoreSum(double a, double b) {
  // Round to odd in double, then to single: with 53 bits against 24 the
  // second rounding is then the correct one.
  double sum = a + b;
  const double bPart = sum - a;
  const double error = (a - (sum - bPart)) + (b - bPart);
  const bool lastBitEven = (std::bit_cast<std::uint64_t>(sum) & 1) == 0;
  if (error != 0 && lastBitEven && std::isfinite(sum)) {
    sum = std::nextafter(sum, error > 0 ? std::numeric_limits<double>::infinity()
                                        : -std::numeric_limits<double>::infinity());
  }
  return Store(sum);
}

std::string FixedDecimals(float value, int decimals, std::string_view separator) {
  std::string text;
  AppendFixedDecimals(text, value, decimals, separator);
  return text;
}

double RoundedUnits(float value, int decimals) {
  static constexpr double kScale[] = {1, 10, 100, 1000};
  // value × 10^decimals is exact in double; a single of 2^23 or more is already
  // an integer, and below that adding one half is exact too.
  const double scaled = static_cast<double>(value) * kScale[decimals];
  return value >= 0x1p23f ? scaled : std::floor(scaled + 0.5);
}

void AppendFixedDecimals(std::string& text, float value, int decimals, std::string_view separator) {
  const double units = RoundedUnits(value, decimals);

  // The digits, zero-padded to decimals + 1. Every result line writes three of
  // these, so the integers that fit 64 bits (all but the beyond-the-letters
  // values) are written by to_chars rather than printf.
  char buffer[64];
  std::size_t length = 0;
  if (units >= 0 && units < 0x1p63) {
    char digits[24];
    const auto end = std::to_chars(digits, std::end(digits), static_cast<std::uint64_t>(units)).ptr;
    const auto count = static_cast<std::size_t>(end - digits);
    const auto width = static_cast<std::size_t>(decimals + 1);
    const std::size_t zeros = count < width ? width - count : 0;
    std::fill_n(buffer, zeros, '0');
    std::copy(digits, end, buffer + zeros);
    length = zeros + count;
  } else {
    length = static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%0*.0f", decimals + 1, units));
  }

  const std::size_t whole = length - static_cast<std::size_t>(decimals);
  text.append(buffer, whole);
  if (decimals > 0) text.append(separator).append(buffer + whole, static_cast<std::size_t>(decimals));
}

} // namespace kelmora
