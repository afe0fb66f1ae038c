// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "calc/error_column.h"
#include "tests/support/exact_decimal.h"

namespace kelmora {
namespace {

TEST(ErrorColumn, MagnitudeThenSign) {
  struct Case { float e; const char* separator; const char* column; const char* dividerColumn; };
  constexpr Case kCases[] = {
      {-2.4390244f, ".", "2.44-", "2.44-"}, {3.125f, ".", "3.13 ", "3.13 "},
      {-0.002f, ".", "0.00-", "0.00-"},     {0.0f, ".", "0.00 ", "0.00-"},
      {-0.0f, ".", "0.00 ", "0.00-"},       {0.001f, ".", "0.00 ", "0.00 "},
      {-9.09f, ",", "9,09-", "9,09-"},
      // from 10 on the divider keeps three significant digits, written with two decimals
      {21.95122f, ".", "21.95 ", "22.00 "},     {36.363636f, ".", "36.36 ", "36.40 "},
      {123.456f, ".", "123.46 ", "123.00 "},    {-16.666666f, ".", "16.67-", "16.70-"},
      {15.384615f, ",", "15,38 ", "15,40 "},    {10.05f, ".", "10.05 ", "10.10 "},  // 10.0500002: up
      {10.25f, ".", "10.25 ", "10.30 "},        {9.996f, ".", "10.00 ", "10.00 "},
      {99.96f, ".", "99.96 ", "100.00 "},       {999.5f, ".", "999.50 ", "1000.00 "},
      {1234.5f, ".", "1234.50 ", "1230.00 "},   {1245, ".", "1245.00 ", "1250.00 "},
      {-1244.99f, ".", "1244.99-", "1240.00-"}, {99950, ".", "99950.00 ", "100000.00 "},
      {-12345678, ".", "12345678.00-", "12300000.00-"},
      {3e38f, ".", "300000000549775575777803994281145270272.00 ", "300000000000000000000000000000000000000.00 "},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ErrorColumn(c.e, c.separator), c.column) << c.e;
    EXPECT_EQ(DividerErrorColumn(c.e, c.separator), c.dividerColumn) << c.e;
  }
}

// The plain definition: |e| / 10^k rounded half up, k the power that leaves
// three significant digits but at most two decimals; then two decimals.
std::string PlainThreeDigits(float magnitude) {
  int digits = 1;
  for (long double p = 10; magnitude >= p; p *= 10) ++digits;
  const int k = std::max(-2, digits - 3);
  long double power = 1;
  for (int i = 0; i < std::abs(k); ++i) power *= 10;
  const long double units = std::floor((k < 0 ? magnitude * power : magnitude / power) + 0.5L);
  std::string text = std::to_string(static_cast<unsigned long long>(units));
  if (k >= 0) return text + std::string(static_cast<std::size_t>(k), '0') + ".00";
  const std::size_t places = static_cast<std::size_t>(-k);
  if (text.size() <= places) text.insert(0, places + 1 - text.size(), '0');
  text.insert(text.size() - places, ".");
  return text + std::string(2 - places, '0');
}

// Singles spread over 0 … 10^12, and every exact tie of 10 … 10^7.
TEST(ErrorColumn, DividerColumnAgreesWithThePlainDefinition) {
  std::vector<float> values;
  for (std::uint32_t bits = 0; bits <= std::bit_cast<std::uint32_t>(1e12f); bits += 3989) {
    values.push_back(std::bit_cast<float>(bits));
  }
  for (float v = 10.25f; v < 100; v += 0.5f) values.push_back(v);
  for (float v = 100.5f; v < 1000; v += 1) values.push_back(v);
  for (long long unit = 10; unit <= 1000000; unit *= 10) {
    for (long long v = 100 * unit + unit / 2; v < 1000 * unit; v += unit) values.push_back(static_cast<float>(v));
  }
  for (const float v : values) {
    ASSERT_EQ(DividerErrorColumn(v, "."), PlainThreeDigits(v) + (v > 0 ? " " : "-")) << v;
  }
}

TEST(PercentError, RoundedOnceFromExtendedPrecision) {
  EXPECT_EQ(PercentError(1200, 1230), static_cast<float>((1200.0L - 1230) / 1230 * 100));
  EXPECT_EQ(PercentError(1031.25L, 1000), 3.125f);
  EXPECT_EQ(PercentError(1000, 1000), 0.0f);
  // a sum beyond the single range is still no error at extended precision
  EXPECT_EQ(PercentError(3e38L + 3e38L, 3e38f), 100.0f);
}

std::string Describe(long double x) {
  char text[48];
  std::snprintf(text, sizeof text, "%.21Lg", x);
  return text;
}

TEST(FineErrorColumn, PrecisionItHasThenTheSignOfItsPage) {
  struct Case {
    long double e;
    const char* separator;
    const char* space; // TZeroSign::Space
    const char* minus; // TZeroSign::Minus
  };
  const Case kCases[] = {
      {12.345L, ".", "12.35 ", "12.35 "},           {-1.234L, ".", "1.23-", "1.23-"},
      {0.1234L, ".", "0.123 ", "0.123 "},           {-0.01234L, ",", "0,0123-", "0,0123-"},
      {0.001234L, ".", "0.00123 ", "0.00123 "},     {0.0001234L, ".", "0.000123 ", "0.000123 "},
      {-0.00001234L, ".", "0.000012-", "0.000012-"}, {0.0000016L, ".", "0.000002 ", "0.000002 "},
      {0.0000004L, ".", "0.000000 ", "0.000000 "},  {-0.0000004L, ",", "0,000000-", "0,000000-"},
      {0, ".", "0.00 ", "0.00-"},                   {-0.0L, ",", "0,00 ", "0,00-"},
      // exact halves go away from zero
      {1.125L, ".", "1.13 ", "1.13 "},              {-0.3125L, ".", "0.313-", "0.313-"},
      {0.03125L, ".", "0.0313 ", "0.0313 "},        {0.0234375L, ".", "0.0234 ", "0.0234 "},
      // carries into the next decade
      {0.99951L, ".", "1.00 ", "1.00 "},            {0.099951L, ".", "0.100 ", "0.100 "},
      {0.00099951L, ".", "0.00100 ", "0.00100 "},   {0.000099951L, ".", "0.000100 ", "0.000100 "},
      {-9.9951L, ".", "10.00-", "10.00-"},           {0.99949L, ".", "0.999 ", "0.999 "},
      {0.00099949L, ".", "0.000999 ", "0.000999 "}, {0.00009951L, ".", "0.000100 ", "0.000100 "},
      // what a single holds reaches far
      {0x1p100L, ".", "1267650600228229401496703205376.00 ", "1267650600228229401496703205376.00 "},
      {static_cast<long double>(3e38f), ".", "300000000549775575777803994281145270272.00 ",
       "300000000549775575777803994281145270272.00 "},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(FineErrorColumn(c.e, TZeroSign::Space, c.separator), c.space) << Describe(c.e);
    EXPECT_EQ(FineErrorColumn(c.e, TZeroSign::Minus, c.separator), c.minus) << Describe(c.e);
    std::string appended = "x\t";
    AppendFineErrorColumn(appended, c.e, TZeroSign::Space, c.separator);
    EXPECT_EQ(appended, std::string("x\t") + c.space) << Describe(c.e);
  }
}

// The plain definition on the exact decimal value: two decimals from 1 up;
// below, three significant digits but at most six decimals, a carry into the
// next decade showing one decimal fewer.
std::string PlainFineMagnitude(long double magnitude) {
  if (magnitude == 0) return "0.00";
  const testing::TExactDecimal exact = testing::ExactDecimal(magnitude);
  if (!testing::BelowOne(exact)) return testing::WithDecimals(testing::RoundedUnits(exact, -2), 2, ".");
  const int first = testing::FirstDecimalPlace(exact);
  int decimals = std::min(6, first + 2);
  std::string units = testing::RoundedUnits(exact, -decimals);
  if (decimals == first + 2 && units.size() > 3) {
    units.pop_back();
    --decimals;
  }
  return testing::WithDecimals(units, decimals, ".");
}

// |e| over 10^-12 … 10^9: random long doubles and singles, every decade's
// edge from 10^-9 to 10^6 with its neighbours and the carries below it, the
// halves of each place, 0.0000005 and its neighbours; both signs.
TEST(FineErrorColumn, AgreesWithThePlainDefinition) {
  std::vector<long double> values;
  std::mt19937_64 random(17);
  for (int i = 0; i < 30000; ++i) {
    const long double significand = std::ldexp(static_cast<long double>(random() | 1ull << 63), -64);
    const long double value = std::ldexp(significand, static_cast<int>(random() % 70) - 40);
    values.push_back(i % 2 ? value : static_cast<float>(value));
  }
  const auto withNeighbours = [&](long double x) {
    for (long double y = x, z = x, i = 0; i < 3; ++i, y = std::nextafter(y, 0.0L), z = std::nextafter(z, 1e30L)) {
      values.push_back(y);
      values.push_back(z);
    }
    values.push_back(static_cast<float>(x));
  };
  for (long double p = 1e-9L; p <= 1.01e6L; p *= 10) {
    for (const long double x : {p, p * 0.9995L, p * 0.99995L, p * 0.999995L, p * 0.5L, p * 1.005L}) withNeighbours(x);
  }
  for (const char* text : {"0.0000005", "0.0000015", "0.0000125", "0.0001235", "0.001235", "0.01235", "0.1235",
                           "1.005", "1.115", "2.675", "0.9995", "9.995"}) {
    withNeighbours(std::strtold(text, nullptr));
  }
  // exact halves at two decimals (odd / 8) and at three (odd / 16) and four (odd / 32) below 1
  for (int odd = 1; odd < 4000; odd += 2) {
    values.push_back(odd / 8.0L);
    if (odd < 16) values.push_back(odd / 16.0L);
    if (odd < 4) values.push_back(odd / 32.0L);
  }
  for (const long double value : values) {
    const std::string magnitude = PlainFineMagnitude(value);
    ASSERT_EQ(FineErrorColumn(value, TZeroSign::Space, "."), magnitude + " ") << Describe(value);
    ASSERT_EQ(FineErrorColumn(-value, TZeroSign::Space, "."), magnitude + "-") << Describe(value);
    ASSERT_EQ(FineErrorColumn(value, TZeroSign::Minus, "."), magnitude + " ") << Describe(value);
    ASSERT_EQ(FineErrorColumn(-value, TZeroSign::Minus, "."), magnitude + "-") << Describe(value);
  }
}

} // namespace
} // namespace kelmora
