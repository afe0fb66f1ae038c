// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <limits>

namespace kelmora::network_search {

// Two values in parallel at double precision, where the search forms values
// in double (its walks, its windows, the pair table); a network's own value
// is formed at extended precision (NetworkValue).
//   Parallel(3, 6) -> 2
inline double Parallel(double a, double b) { return a * b / (a + b); }

// The y with x | y = v: the partner that brings x down to v in parallel.
//   ParallelPartner(2, 3) -> 6; ParallelPartner(3, 3) -> infinity
inline double ParallelPartner(double v, double x) {
  if (v <= 0) return 0;
  if (v >= x) return std::numeric_limits<double>::infinity();
  return 1 / (1 / v - 1 / x);
}

} // namespace kelmora::network_search
