// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

// Arithmetic is carried at extended precision (long double, the x87 format with
// a 64-bit significand) and rounded to single where a value is stored. These
// helpers are the only places where that happens, so that overflow, division
// by zero and invalid operations become errors and never NaN or infinity.
namespace kelmora {

// The rounding rules assume it: a sum, product or quotient of two singles
// carried at 64 bits and then stored is the single nearest to the exact
// result (64 is at least 2 × 24 + 2 bits), and a product of two is exact; with
// a long double of 53 bits some results would be rounded twice, differently.
static_assert(std::numeric_limits<long double>::digits == 64, "long double must have a 64-bit significand");

// Raises the error of a Store or Divide that failed; out of line, so that the
// two stay small enough to be inlined into the loops that call them.
[[noreturn]] void FailStore(long double x);
[[noreturn]] void FailDivide(long double x);

// Rounds x to the nearest single, ties to even.
//   Store(0.1L) -> 0.100000001f;  Store(1e39L) -> throws Overflow
inline float Store(long double x) {
  const float stored = static_cast<float>(x);
  if (std::isnan(x) || std::isinf(stored)) FailStore(x);
  return stored;
}

// x / y at extended precision.
//   Divide(1, 0) -> throws DivisionByZero;  Divide(0, 0) -> throws InvalidOperation
inline long double Divide(long double x, long double y) {
  if (y == 0) FailDivide(x);
  return x / y;
}

// The exact sum of two doubles, rounded once to single. A plain double sum
// rounds twice and can lose a halfway case once the addend drops below the
// double's last place (value × 10 + digit from about 2^56 on).
//   StoreSum(5e20, 7) -> the single nearest to 500000000000000000007
float StoreSum(double a, double b);

// value × 10^decimals (0 or more, decimals 0 to 3) rounded to an integer, an
// exact half going away from zero, judged on the exact value of the single:
// the digits that FixedDecimals writes.  RoundedUnits(3.125f, 2) -> 313
double RoundedUnits(float value, int decimals);

// Writes value (0 or more) with exactly `decimals` decimals (0 to 3), an exact
// half going away from zero, judged on the exact value of the single.
//   FixedDecimals(3.125f, 2, ".") -> "3.13";  FixedDecimals(1.005f, 2, ",") -> "1,00"
std::string FixedDecimals(float value, int decimals, std::string_view separator);

// FixedDecimals appended to text, for a line written piece by piece into one
// string rather than joined from temporaries.
void AppendFixedDecimals(std::string& text, float value, int decimals, std::string_view separator);

} // namespace kelmora
