// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include "calc/error_column.h"

namespace kelmora {
namespace {

TEST(ErrorColumn, MagnitudeThenSign) {
  struct Case { float e; const char* separator; const char* column; const char* dividerColumn; };
  constexpr Case kCases[] = {
      {-2.4390244f, ".", "2.44-", "2.44-"}, {21.95122f, ".", "21.95 ", "21.95 "},
      {36.363636f, ".", "36.36 ", "36.36 "}, {3.125f, ".", "3.13 ", "3.13 "},
      {-0.002f, ".", "0.00-", "0.00-"},     {0.0f, ".", "0.00 ", "0.00-"},
      {-0.0f, ".", "0.00 ", "0.00-"},       {0.001f, ".", "0.00 ", "0.00 "},
      {-9.09f, ",", "9,09-", "9,09-"},      {123.456f, ".", "123.46 ", "123.46 "},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ErrorColumn(c.e, c.separator), c.column) << c.e;
    EXPECT_EQ(DividerErrorColumn(c.e, c.separator), c.dividerColumn) << c.e;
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
