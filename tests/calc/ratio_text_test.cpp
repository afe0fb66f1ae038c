// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <cfloat>
#include <gtest/gtest.h>
#include <string>

#include "calc/ratio_text.h"
#include "engine/errors.h"

namespace kelmora {
namespace {

// Checks how a decimal text with a given separator becomes a long double, and which TKelmoraError
// comes back when it can't. Results are compared exactly with long double literals, so rounding
// through a narrower type would show. The two ends of the range differ: 1e-5000 is accepted as 0,
// while 1e5000 is an overflow error.
TEST(ReadRatioText, AcceptsTheDecimalForm) {
  struct Case { const char* text; const char* separator; long double expected; };
  constexpr Case kCases[] = {
      {"0.5", ".", 0.5L},    {"1", ".", 1},         {" -1e3 ", ".", -1000}, {"+.5", ".", 0.5L},
      {"5.", ".", 5},        {"1E+2", ".", 100},    {"2e-1", ".", 0.2L},    {"0,5", ",", 0.5L},
      {"-0,25e1", ",", -2.5L}, {"0.1", ".", 0.1L},  {"007", ".", 7},        {"1\xd9\xab" "5", "\xd9\xab", 1.5L},
      {"1e-5000", ".", 0},   {"0.3", ".", 0.3L},
  };
  for (const auto& c : kCases) EXPECT_EQ(ReadRatioText(c.text, c.separator), c.expected) << c.text;
  // correctly rounded to the 64-bit significand, from a text of many digits too
  EXPECT_EQ(ReadRatioText("0." + std::string(5000, '3'), "."), 1.0L / 3);
}

TEST(ReadRatioText, RefusesEverythingElseNamingTheText) {
  // The no-break space literal is split before its digit because a hex escape would otherwise take
  // the 1 as a further digit.
  const std::pair<std::string, std::string> kCases[] = {
      {"", "."},      {" ", "."},       {"abc", "."},   {"0x1p3", "."}, {"inf", "."},
      {"nan", "."},   {"infinity", "."}, {"-inf", "."}, {"1e", "."},    {"1e+", "."},
      {"1.2.3", "."}, {"1,5", "."},     {"1.5", ","},   {"--1", "."},   {"1 2", "."},
      {"e5", "."},    {".", "."},       {"+", "."},     {"1\t", "."},   {"\xc2\xa0" "1", "."},
      {"1k", "."},    {"1e5.", "."},
  };
  for (const auto& [text, separator] : kCases) {
    try {
      ReadRatioText(text, separator);
      // Reached only if nothing was thrown; it records the failure and the loop goes on to the
      // next text.
      ADD_FAILURE() << '"' << text << '"';
    } catch (const TKelmoraError& error) {
      EXPECT_EQ(error.Kind(), TErrorKind::InvalidNumber);
      EXPECT_EQ(error.what(), "'" + EscapeForMessage(text) + "' is not a valid floating point value");
    }
  }
}

TEST(ReadRatioText, BeyondTheExtendedRangeOverflows) {
  try {
    // Well formed, but above the largest 80-bit extended value, about 1.19 × 10^4932, hence a
    // different kind of error.
    ReadRatioText("1e5000", ".");
    ADD_FAILURE();
  } catch (const TKelmoraError& error) {
    EXPECT_EQ(error.Kind(), TErrorKind::Overflow);
  }
}

} // namespace
} // namespace kelmora
