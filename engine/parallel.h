// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <concepts>

#include "engine/network_kind.h"

// Resistances in parallel, formed in two ways that agree in exact arithmetic
// and differ in the last places of long double. Which one a value takes is
// part of what each page has always shown, so each keeps its own:
// - A network's value (the Network page, `value`, every divider's legs, the
//   worst case of a network line) is 1 / Σ(1 / member), the members taken in
//   their written order: TGroupValue. It extends to any number of members,
//   and a canonical network has exactly one value.
// - The Parallel page combines its pair as A · B / (A + B), and the Divider
//   page forms RO = R1 · R2 / (R1 + R2), stored for two parts and at extended
//   precision for more: ParallelPair. A Parallel line's worst case combines
//   its pair the same way, so that its columns agree with the line's own.
// - The searches estimate in double with ParallelPair (or by summing
//   conductances), within margins far wider than the two forms differ; what
//   they keep is valued as a network.
namespace kelmora {

// The plain quotient x / y.
struct TQuotient {
  template <std::floating_point T> constexpr T operator()(T x, T y) const { return x / y; }
};

// a · b / (a + b) at the precision of the arguments, divided by `divide`
// (the plain quotient, or one that raises the error of 0 / 0).
//   ParallelPair(3.0L, 6.0L) -> 2;  ParallelPair(1500.0L, 3000.0L) -> 1000 exactly
template <std::floating_point T, class Divide = TQuotient> constexpr T ParallelPair(T a, T b, Divide divide = {}) {
  return divide(a * b, a + b);
}

// A series or parallel group's value from its members' values at extended
// precision, added in order: their sum, or 1 / Σ(1 / member).
//   {Parallel: 3, 6} -> 2;  {Series: 1k, 220R} -> 1220
class TGroupValue {
public:
  explicit TGroupValue(TNetworkKind kind) : series_(kind == TNetworkKind::Series) {}
  void Add(long double member) { sum_ += series_ ? member : 1 / member; }
  long double Value() const { return series_ ? sum_ : 1 / sum_; }

private:
  bool series_;
  long double sum_ = 0;
};

// The value of a group of two members, in that order.
//   GroupValue(TNetworkKind::Parallel, 1k, 1k) -> 500
inline long double GroupValue(TNetworkKind kind, long double first, long double second) {
  TGroupValue value(kind);
  value.Add(first);
  value.Add(second);
  return value.Value();
}

} // namespace kelmora
