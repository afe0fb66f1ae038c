// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The plain meet in the middle that the network search is measured and
// checked against: one table of every two-part network, sorted by value, and
// a binary search in it for the partner of every part, pair of parts, or
// table entry. It finds the |e| of the single best network of each part count
// in double, for parts sets far too large to walk network by network.

#include <vector>

#include "calc/parts_set.h"

namespace kelmora::testing {

class TBaselineSearch {
public:
  explicit TBaselineSearch(TPartsSet parts);
  // The smallest |e| of a network of exactly `partCount` parts (1 to 4).
  double Best(float desired, int partCount) const;

private:
  std::vector<double> parts_;
  std::vector<double> pairs_; // every a + b and a | b, a ≥ b, ascending
};

} // namespace kelmora::testing
