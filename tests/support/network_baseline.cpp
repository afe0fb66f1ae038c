// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "tests/support/network_baseline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelmora::testing {
namespace {

// Finds the smallest relative error by solving for one member of a network instead of trying them
// all. The constructor builds the sorted pair table once; Best then fixes one side, computes the
// partner that would hit the target exactly, and has Nearest test the table entries around it. Two
// entries suffice because series and parallel values both rise with the partner, so entries
// further out only miss by more.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Solves x | y = v for y: v = 50 and x = 100 give 100. A parallel value stays below both members,
// so v >= x has no finite answer; infinity then makes Nearest test the largest entry.
double ParallelPartner(double v, double x) { return v >= x ? kInfinity : 1 / (1 / v - 1 / x); }
double Parallel(double a, double b) { return a * b / (a + b); }

// The entries of `sorted` next to `wanted`, each passed to `error`; the smallest result.
template <class Error> double Nearest(const std::vector<double>& sorted, double wanted, Error&& error) {
  const auto at = std::lower_bound(sorted.begin(), sorted.end(), wanted);
  double best = kInfinity;
  if (at != sorted.end()) best = std::min(best, error(*at));
  if (at != sorted.begin()) best = std::min(best, error(*(at - 1)));
  return best;
}

} // namespace

// The parts keep the order they come in and are binary searched later, so the set must be
// ascending.
TBaselineSearch::TBaselineSearch(TPartsSet parts) : parts_(parts.begin(), parts.end()) {
  for (std::size_t a = 0; a < parts_.size(); ++a) {
    for (std::size_t b = 0; b <= a; ++b) {
      pairs_.push_back(parts_[a] + parts_[b]);
      pairs_.push_back(Parallel(parts_[a], parts_[b]));
    }
  }
  std::sort(pairs_.begin(), pairs_.end());
}

double TBaselineSearch::Best(float desired, int partCount) const {
  const double d = desired;
  const auto error = [d](double value) { return std::fabs(value - d) / d; };
  double best = kInfinity;
  const auto series = [&](const std::vector<double>& table, double x) {
    best = std::min(best, Nearest(table, d - x, [&](double y) { return error(x + y); }));
  };
  const auto parallel = [&](const std::vector<double>& table, double x) {
    best = std::min(best, Nearest(table, ParallelPartner(d, x), [&](double y) { return error(Parallel(x, y)); }));
  };
  switch (partCount) {
  case 1: best = Nearest(parts_, d, error); break;
  case 2:
    for (const double a : parts_) {
      series(parts_, a);
      parallel(parts_, a);
    }
    break;
  case 3:
    for (const double c : parts_) {
      series(pairs_, c);
      parallel(pairs_, c);
    }
    break;
  default:
    for (const double x : pairs_) {
      series(pairs_, x);
      parallel(pairs_, x);
    }
    // Three parts against one: a pure series or parallel chain already regroups into two pairs
    // above, so only the mixed forms are left.
    for (const double c : parts_) {
      for (const double e : parts_) {
        best = std::min(best, Nearest(pairs_, ParallelPartner(d, e) - c, [&](double x) { return error(Parallel(x + c, e)); }));
        best = std::min(best, Nearest(pairs_, ParallelPartner(d - e, c), [&](double x) { return error(Parallel(x, c) + e); }));
      }
    }
    break;
  }
  return best;
}

} // namespace kelmora::testing
