// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "engine/find_preferred.h"

#include <cmath>
#include <cstdlib>

#include "engine/errors.h"
#include "engine/float_rules.h"

namespace kelmora {
namespace {

// 10^0 … 10^48 at extended precision, each literal correctly rounded (exact
// up to 10^27). Exponents of finite positive singles stay within -48..37.
constexpr long double kPowersOfTen[] = {
    1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L, 1e8L, 1e9L, 1e10L, 1e11L, 1e12L, 1e13L, 1e14L,
    1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L,
    1e28L, 1e29L, 1e30L, 1e31L, 1e32L, 1e33L, 1e34L, 1e35L, 1e36L, 1e37L, 1e38L, 1e39L, 1e40L,
    1e41L, 1e42L, 1e43L, 1e44L, 1e45L, 1e46L, 1e47L, 1e48L};

// index × 10^exponent, rounded once to single. Negative exponents divide by
// the power: exact powers then leave a single rounding of the quotient.
float PreferredValue(int index, int exponent) {
  const auto magnitude = static_cast<std::size_t>(std::abs(exponent));
  if (magnitude >= std::size(kPowersOfTen)) throw TKelmoraError(TErrorKind::RangeCheck);
  const long double power = kPowersOfTen[magnitude];
  const long double mantissa = index;
  return Store(exponent >= 0 ? mantissa * power : mantissa / power);
}

bool Shares(int index, SeriesMask mask) { return (PrefEntry(index) & mask) != 0; }

} // namespace

PrefTriple FindPreferred(float value, SeriesMask mask) {
  if (value == 0) return {value, value, value};

  // t is rounded to single at every step: a wider t gives another k for
  // values such as 99.95.
  int n = 0;
  float t = value;
  while (t > 1000.0f) {
    t = t / 10.0f;
    ++n;
  }
  while (t < 100.0f) {
    t = Store(static_cast<long double>(t) * 10.0L);
    --n;
  }
  const int k = static_cast<int>(std::nearbyint(t)); // halves to even

  PrefTriple triple{};
  if (k == PrefTableFirst) {
    int i = PrefTableLast - 1;
    while (!Shares(i, mask)) --i;
    triple.Lower = PreferredValue(i, n - 1);
  } else {
    int i = k - 1;
    while (!Shares(i, mask)) --i;
    triple.Lower = PreferredValue(i, n);
  }
  if (k == PrefTableLast) {
    int i = PrefTableFirst + 1;
    while (!Shares(i, mask)) ++i;
    triple.Upper = PreferredValue(i, n + 1);
  } else {
    int i = k + 1;
    while (!Shares(i, mask)) ++i;
    triple.Upper = PreferredValue(i, n);
  }

  if (Shares(k, mask)) {
    triple.Nearest = PreferredValue(k, n);
  } else {
    const double below = std::fabs(static_cast<double>(value) - triple.Lower);
    const double above = std::fabs(static_cast<double>(value) - triple.Upper);
    triple.Nearest = below > above ? triple.Upper : triple.Lower;
  }
  return triple;
}

} // namespace kelmora
