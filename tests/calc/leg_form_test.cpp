// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "calc/leg_form.h"
#include "tests/support/exact_decimal.h"

namespace kelmora {
namespace {

// Checks AchievedText in two ways: against a table of texts written out by hand, and against
// PlainAchievedText, a slow reference that rounds the exact decimal expansion instead of doing
// floating-point arithmetic. The reference is compared over random magnitudes of both signs and
// around powers of ten, where rounding can add a digit. Failures print the value through Describe,
// whose 21 significant digits tell neighbouring 64-bit-significand long doubles apart.
std::string Describe(long double x) {
  char text[48];
  std::snprintf(text, sizeof text, "%.21Lg", x);
  return text;
}

TEST(AchievedText, FourSignificantDigitsZerosKept) {
  struct Case {
    long double value;
    const char* separator;
    const char* text;
  };
  const Case kCases[] = {
      {3.3L, ".", "3.300"},       {3.3014L, ".", "3.301"},     {3.30149L, ",", "3,301"},   {11, ".", "11.00"},
      {11.0249L, ".", "11.02"},   {1000, ".", "1000"},         {12345, ".", "12350"},      {12344.9L, ".", "12340"},
      {0.012345678L, ".", "0.01235"}, {0.01234L, ".", "0.01234"}, {-0.512L, ".", "-0.5120"}, {-0.512L, ",", "-0,5120"},
      {9.9996L, ".", "10.00"},    {9.9994L, ".", "9.999"},     {0.99996L, ".", "1.000"},   {99999, ".", "100000"},
      {0, ".", "0.000"},          {-0.0L, ",", "0,000"},       {1.0625L, ".", "1.063"},    {2.5e-7L, ".", "0.0000002500"},
      {1.5e20L, ".", "150000000000000000000"},
  };
  for (const auto& c : kCases) EXPECT_EQ(AchievedText(c.value, c.separator), c.text) << Describe(c.value);
}

// The plain definition: the exact value rounded half up at its fourth
// significant digit, one place coarser when that carries into the next decade.
std::string PlainAchievedText(long double value) {
  // Zero has no first significant digit to count from; -0 compares equal to 0, so it also leaves
  // here without a sign.
  if (value == 0) return "0.000";
  const testing::TExactDecimal exact = testing::ExactDecimal(std::fabs(value));
  const int wholeDigits = static_cast<int>(exact.Digits.size()) - exact.Decimals;
  // The power of ten of the fourth significant digit: 12345 has five whole digits, giving 1, and
  // 0.01234 gives -5.
  int position = testing::BelowOne(exact) ? -(testing::FirstDecimalPlace(exact) + 3) : wholeDigits - 4;
  std::string units = testing::RoundedUnits(exact, position);
  // 9.9996 at position -3 rounds to 10000 units; dropping the last zero leaves 1000 at -2, so
  // "10.00".
  if (units.size() > 4) {
    units.pop_back();
    ++position;
  }
  const std::string text = position >= 0 ? units + std::string(static_cast<std::size_t>(position), '0')
                                         : testing::WithDecimals(units, -position, ".");
  return (value < 0 ? "-" : "") + text;
}

TEST(AchievedText, AgreesWithThePlainDefinition) {
  std::mt19937_64 random(11);
  for (int i = 0; i < 20000; ++i) {
    // The forced top bit keeps the significand at 0.5 or above, so the exponent alone sets the
    // magnitude.
    const long double significand = std::ldexp(static_cast<long double>(random() | 1ull << 63), -64);
    long double value = std::ldexp(significand, static_cast<int>(random() % 140) - 70);
    if (i % 3 == 0) value = static_cast<float>(value);
    if (i % 2 == 0) value = -value;
    ASSERT_EQ(AchievedText(value, "."), PlainAchievedText(value)) << Describe(value);
  }
  // Every decade's edge and its neighbours, and the carries just below them.
  for (long double p = 1e-12L; p < 1e15L; p *= 10) {
    // Around 1, 0.99995 is the half that carries to 1.000, while 0.99994999 stays 0.9999.
    for (const long double x : {p, p * 0.99995L, p * 0.99994999L}) {
      for (const long double y : {x, std::nextafter(x, 0.0L), std::nextafter(x, 1.0e30L)}) {
        ASSERT_EQ(AchievedText(y, "."), PlainAchievedText(y)) << Describe(y);
      }
    }
  }
}

} // namespace
} // namespace kelmora
