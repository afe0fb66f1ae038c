// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "engine/float_rules.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "engine/errors.h"

namespace kelmora {

float Store(long double x) {
  if (std::isnan(x)) throw TKelmoraError(TErrorKind::InvalidOperation);
  const float stored = static_cast<float>(x);
  if (std::isinf(stored)) throw TKelmoraError(TErrorKind::Overflow);
  return stored;
}

long double Divide(long double x, long double y) {
  if (y == 0) throw TKelmoraError(x == 0 ? TErrorKind::InvalidOperation : TErrorKind::DivisionByZero);
  return x / y;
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
  static constexpr double kScale[] = {1, 10, 100, 1000};
  // value × 10^decimals is exact in double; a single of 2^23 or more is already
  // an integer, and below that adding one half is exact too.
  const double scaled = static_cast<double>(value) * kScale[decimals];
  const double units = value >= 0x1p23f ? scaled : std::floor(scaled + 0.5);

  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, "%0*.0f", decimals + 1, units);
  std::string text(buffer, static_cast<std::size_t>(length));
  if (decimals > 0) text.insert(text.size() - static_cast<std::size_t>(decimals), separator);
  return text;
}

} // namespace kelmora
