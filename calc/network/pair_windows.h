// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The windows of the four-part search around a pair of parts c and d: the
// two-part table entries X that can make (X + c) | d or (X | c) + d lie
// within `reach` of the desired value D. The search asks these for a million
// pairs of parts per search, so they take what depends on d alone from a
// TPartSlope formed once per window.

#include <cmath>
#include <limits>

namespace kelmora::pair_windows {

inline constexpr double Infinity = std::numeric_limits<double>::infinity();

// X is a convex, rising function of the network's value V in both forms, so
// over a window that reaches up to hi its slope is steepest at hi:
//   (X + c) | d:  X = V d / (d − V) − c,         slope (d / (d − V))²
//   (X | c) + d:  X = (V − d) c / (c − V + d),   slope (X / (V − d))² / (1 − r)²
// with r the window's reach over c − (D − d).
struct TPartSlope {
  double SumFirst; // (X + c) | d: (d / (d − hi))², infinite where d ≤ hi
  double Inverse;  // (X | c) + d: 1 / (D − d), infinite from D up
};

inline TPartSlope SlopeOf(double desired, double hi, double d) {
  const double steepest = d > hi ? d / (d - hi) : Infinity;
  // A little more than the square, for its rounding.
  return {steepest * steepest * (1 + 1e-9), d < desired ? 1 / (desired - d) : Infinity};
}

// How far the X of (X + c) | d can lie from the one that meets D exactly.
inline double SumFirstHalfWidth(const TPartSlope& slope, double reach) { return slope.SumFirst * reach; }

// The same for (X | c) + d, where x meets D exactly and c has conductance
// 1 / c; infinite where the window reaches too far over c − (D − d) for the
// bound (r above 10^-3).
inline double ParallelFirstHalfWidth(const TPartSlope& slope, double reach, double x, double conductanceC) {
  const double r = reach * x * conductanceC * slope.Inverse;
  if (!(r <= 1e-3)) return Infinity;
  // (1 − r)^-2 stays below 1.003 for r up to 10^-3.
  return x * x * slope.Inverse * slope.Inverse * reach * 1.003;
}

// How far from `key` a key of an ascending table of keys (values rounded to
// single) can lie when its value lies within `half` of the value whose key is
// `key`: `half`, and the rounding of both keys (2^-24 of a value each).
inline double KeyMargin(float key, double half) { return half + std::fabs(static_cast<double>(key)) * 0x1p-22; }

// True when no entry of such a table can lie within `half` of the value whose
// key is `key`, given the keys just below and just above it: both lie
// farther than KeyMargin. `below` and `above` are infinite where the table
// ends.
inline bool NoneWithin(float below, float above, float key, double half) {
  const double x = key;
  const double margin = KeyMargin(key, half);
  return margin < Infinity && below < x - margin && above > x + margin;
}

} // namespace kelmora::pair_windows
