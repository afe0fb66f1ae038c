// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The plain definition of "the single nearest to n × 10^e", decided in
// integers, to check the engine's rounding points against.
#include <bit>
#include <cmath>
#include <cstdint>

namespace kelmora::checks {

// Whether `f` is the single nearest to n × 10^e (ties to the even
// significand): n × 10^e lies between the midpoints of f and its two
// neighbours. Every quantity is scaled to an integer; for positive normal f
// up to 10^13 and e from -5 to 12 they stay below 2^63.
inline bool IsNearestSingle(float f, std::uint64_t n, int e) {
  if (!(f > 0) || !std::isnormal(f)) return false;
  const float below = std::nextafter(f, 0.0f);
  const float above = std::nextafter(f, INFINITY);
  // Each neighbour as a 24-bit significand times 2^q; all over 2^(qMin - 1).
  struct TScaled { std::uint64_t Significand; int Exponent; };
  auto scaled = [](float x) {
    int exponent = 0;
    const float fraction = std::frexp(x, &exponent);
    return TScaled{static_cast<std::uint64_t>(std::ldexp(fraction, 24)), exponent - 24};
  };
  const TScaled s[] = {scaled(below), scaled(f), scaled(above)};
  const int q0 = std::min({s[0].Exponent, s[1].Exponent, s[2].Exponent}) - 1;
  auto units = [q0](TScaled x) { return x.Significand << (x.Exponent - q0); };
  const std::uint64_t lowMid = (units(s[0]) + units(s[1])) / 2;
  const std::uint64_t highMid = (units(s[1]) + units(s[2])) / 2;

  // x × 2^-q0 and mid × 2^0, both times 10^max(0, -e) and 2^max(0, -q0).
  std::uint64_t x = n;
  for (int i = 0; i < e; ++i) x *= 10;
  if (q0 < 0) x <<= -q0;
  auto lift = [&](std::uint64_t mid) {
    if (q0 > 0) mid <<= q0;
    for (int i = 0; i < -e; ++i) mid *= 10;
    return mid;
  };
  const std::uint64_t low = lift(lowMid);
  const std::uint64_t high = lift(highMid);
  const bool even = (std::bit_cast<std::uint32_t>(f) & 1) == 0;
  return (x > low || (x == low && even)) && (x < high || (x == high && even));
}

} // namespace kelmora::checks
