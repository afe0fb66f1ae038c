// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "engine/find_preferred.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/errors.h"

namespace kelmora {
namespace {

// 10^-48 … 10^48 in double, the literals correctly rounded (exact up to 10^22).
// Finite positive singles normalise to exponents -47..36 (1.4e-45 is 140 ×
// 10^-47, 3.4e38 is 340 × 10^36), and Lower and Upper reach one further.
constexpr int kLowestExponent = -48;
constexpr double kPowersOfTen[] = {
    1e-48, 1e-47, 1e-46, 1e-45, 1e-44, 1e-43, 1e-42, 1e-41, 1e-40, 1e-39, 1e-38, 1e-37,
    1e-36, 1e-35, 1e-34, 1e-33, 1e-32, 1e-31, 1e-30, 1e-29, 1e-28, 1e-27, 1e-26, 1e-25,
    1e-24, 1e-23, 1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13,
    1e-12, 1e-11, 1e-10, 1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1,
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23,
    1e24, 1e25, 1e26, 1e27, 1e28, 1e29, 1e30, 1e31, 1e32, 1e33, 1e34, 1e35,
    1e36, 1e37, 1e38, 1e39, 1e40, 1e41, 1e42, 1e43, 1e44, 1e45, 1e46, 1e47,
    1e48};

constexpr double PowerOfTen(int exponent) {
  return kPowersOfTen[static_cast<std::size_t>(exponent - kLowestExponent)];
}


// For each binary exponent of a normal single, the decimal exponent n that
// brings the bottom of the binade into [100, 1000), and the value from which on
// it takes n + 1 (infinite when no power of ten lies in the binade).
struct TDecade {
  int Exponent;
  float Above;
};

constexpr auto BuildDecades() {
  std::array<TDecade, 256> decades{};
  double bottom = 0x1p-126;
  for (std::size_t biased = 1; biased < 255; ++biased, bottom *= 2) {
    int n = kLowestExponent + 1;
    while (bottom * PowerOfTen(-n) >= 1000) ++n;
    const double next = PowerOfTen(n + 3);
    decades[biased] = {n, next < 2 * bottom ? static_cast<float>(next) : std::numeric_limits<float>::infinity()};
  }
  return decades;
}
constexpr auto kDecades = BuildDecades();

// The stepwise result without its steps where that is certain. Each step is
// off the exact quotient by at most 2^-24 relative, so after at most 48 steps t
// lies within 48 × 2^-24 < 2^-18 of value / 10^n. Where that quotient is
// farther than this from 100, from 1000 and from every half-integer, the steps
// stop at the same n and round to the same index; the few values near those
// points (0.3 % of them) and the subnormal ones take the steps. The sweep
// checks every positive single against the steps.
TMantissa NormaliseFast(float value) {
  const auto biased = (std::bit_cast<std::uint32_t>(value) >> 23) & 0xff;
  const TDecade& decade = kDecades[biased];
  const int n = decade.Exponent + (value > decade.Above);
  const double t = value * PowerOfTen(-n);
  const double fraction = t - static_cast<int>(t);
  constexpr double kMargin = 0x1p-18;
  if (biased == 0 || t < 100 * (1 + kMargin) || t > 1000 * (1 - kMargin) || std::fabs(fraction - 0.5) < t * kMargin) {
    return NormaliseStepwise(value);
  }
  return {static_cast<int>(t + 0.5), n};
}

// For every selection and table index, the nearest member above and below
// it, so that a search is one look-up instead of a walk over the gaps (E6 has
// none from 681 to 999). Index 1000 has no member above and index 100 none
// below within the table; the decade steps handle those.
constexpr std::size_t kTableSize = PrefTableLast - PrefTableFirst + 1;
using TSelectionTable = std::array<std::array<std::int16_t, kTableSize>, Series::All + 1>;
struct TNeighbours {
  TSelectionTable Above;
  TSelectionTable Below;
};

constexpr TNeighbours BuildNeighbours() {
  TNeighbours neighbours{};
  for (unsigned mask = 1; mask <= Series::All; ++mask) {
    auto& above = neighbours.Above[mask];
    auto& below = neighbours.Below[mask];
    int next = PrefTableLast;
    for (int i = PrefTableLast - 1; i >= PrefTableFirst; --i) {
      above[static_cast<std::size_t>(i - PrefTableFirst)] = static_cast<std::int16_t>(next);
      if (PrefTable[static_cast<std::size_t>(i - PrefTableFirst)] & mask) next = i;
    }
    int previous = PrefTableFirst;
    for (int i = PrefTableFirst + 1; i <= PrefTableLast; ++i) {
      below[static_cast<std::size_t>(i - PrefTableFirst)] = static_cast<std::int16_t>(previous);
      if (PrefTable[static_cast<std::size_t>(i - PrefTableFirst)] & mask) previous = i;
    }
  }
  return neighbours;
}
constexpr TNeighbours kNeighbours = BuildNeighbours();

int Entry(const TSelectionTable& table, SeriesMask mask, int index) {
  return table[mask][static_cast<std::size_t>(index - PrefTableFirst)];
}

// a when pick holds, else b. GCC turns a ?: on floats into a branch, which here
// would go either way at random and cost more than the rest of the search.
float Select(bool pick, float a, float b) {
  const std::uint32_t all = 0u - static_cast<std::uint32_t>(pick);
  return std::bit_cast<float>((std::bit_cast<std::uint32_t>(a) & all) | (std::bit_cast<std::uint32_t>(b) & ~all));
}

} // namespace

// The search's own definition: t is rounded to single at every step, and the
// index depends on it (99.95 becomes 999.5 after one step and gives 1000, not
// 999). t × 10 in single is the exact product rounded once.
// Out of line: it is the rare path of FindPreferred.
[[gnu::noinline]] TMantissa NormaliseStepwise(float value) {
  int n = 0;
  float t = value;
  while (t > 1000.0f) {
    t = t / 10.0f;
    ++n;
  }
  while (t < 100.0f) {
    t = t * 10.0f;
    --n;
  }
  return {static_cast<int>(std::nearbyint(t)), n}; // halves to even
}

TMantissa Normalise(float value) { return NormaliseFast(value); }

// The double product is within 2^-52 of the exact one, and no product of a
// table index and a power of ten lies closer than 10^-11 to the midpoint of
// two singles unless it lies on it, and those (215 × 10^7 and the like) are
// exact in double. So rounding the double gives the single nearest to the
// exact product. The caller checks the range.
float SeriesValue(int index, int exponent) {
  return static_cast<float>(static_cast<double>(index) * PowerOfTen(exponent));
}

PrefTriple FindPreferred(float value, SeriesMask mask) {
  if (!(value > 0)) {
    if (value == 0) return {value, value, value};
    // A negative value never reaches 100 by multiplying its magnitude by ten:
    // the product leaves the single range first.
    throw TKelmoraError(value < 0 ? TErrorKind::Overflow : TErrorKind::InvalidOperation);
  }
  if (value > std::numeric_limits<float>::max()) throw TKelmoraError(TErrorKind::Overflow);

  const auto [k, n] = NormaliseFast(value);
  // Bit 7 names no series; without one, the search would run off the table.
  mask &= Series::All;
  if (mask == 0) throw TKelmoraError(TErrorKind::RangeCheck);

  const float lower = k == PrefTableFirst ? SeriesValue(Entry(kNeighbours.Below, mask, PrefTableLast), n - 1)
                                          : SeriesValue(Entry(kNeighbours.Below, mask, k), n);
  const float upper = k == PrefTableLast ? SeriesValue(Entry(kNeighbours.Above, mask, PrefTableFirst), n + 1)
                                         : SeriesValue(Entry(kNeighbours.Above, mask, k), n);
  const float atIndex = SeriesValue(k, n);
  // Lower lies below the value; the others may lie beyond the single range.
  if (std::isinf(upper) || std::isinf(atIndex)) throw TKelmoraError(TErrorKind::Overflow);

  const bool member = (PrefTable[static_cast<std::size_t>(k - PrefTableFirst)] & mask) != 0;
  // Equal distances give Lower.
  const bool upperNearer = std::fabs(static_cast<double>(value) - lower) > std::fabs(static_cast<double>(value) - upper);
  return {lower, Select(member, atIndex, Select(upperNearer, upper, lower)), upper};
}

} // namespace kelmora
