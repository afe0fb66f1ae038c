// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "calc/error_column.h"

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

} // namespace
} // namespace kelmora
