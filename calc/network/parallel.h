// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <limits>

#include "engine/parallel.h"

namespace kelmora::network_search {

// The y with x | y = v: the partner that brings x down to v in parallel, at
// double precision, where the search forms values in double (its walks, its
// windows, the pair table); the pair itself is ParallelPair (engine/parallel.h).
//   ParallelPartner(2, 3) -> 6; ParallelPartner(3, 3) -> infinity
inline double ParallelPartner(double v, double x) {
  if (v <= 0) return 0;
  if (v >= x) return std::numeric_limits<double>::infinity();
  return 1 / (1 / v - 1 / x);
}

} // namespace kelmora::network_search
