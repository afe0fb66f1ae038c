// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

// Decimal rounding the slow and plain way, to check the real one against: the
// exact decimal expansion of a long double by schoolbook arithmetic on digit
// strings, rounded as a person rounds on paper.
namespace kelmora::testing {

// Digits × 10^-Decimals, exactly; Digits without leading zeros ("0" for 0).
struct TExactDecimal {
  std::string Digits;
  int Decimals = 0;
};

// The decimal digit string times a small factor.
inline std::string TimesSmall(const std::string& digits, int factor) {
  std::string product(digits.size(), '0');
  int carry = 0;
  for (std::size_t i = digits.size(); i-- > 0;) {
    const int d = (digits[i] - '0') * factor + carry;
    product[i] = static_cast<char>('0' + d % 10);
    carry = d / 10;
  }
  for (; carry != 0; carry /= 10) product.insert(product.begin(), static_cast<char>('0' + carry % 10));
  return product;
}

// x (finite, 0 or more) as significand × 2^exponent, then doubled or halved
// (× 5 / 10) digit by digit.
inline TExactDecimal ExactDecimal(long double x) {
  if (x == 0) return {"0", 0};
  int exponent = 0;
  const long double fraction = std::frexp(x, &exponent);
  TExactDecimal exact{std::to_string(static_cast<std::uint64_t>(std::ldexp(fraction, 64))), 0};
  for (exponent -= 64; exponent > 0; --exponent) exact.Digits = TimesSmall(exact.Digits, 2);
  for (; exponent < 0; ++exponent) {
    exact.Digits = TimesSmall(exact.Digits, 5);
    ++exact.Decimals;
  }
  return exact;
}

// 1 added to a digit string.
inline std::string PlusOne(std::string digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return digits;
    }
    digits[i] = '0';
  }
  return "1" + digits;
}

// The exact value in units of 10^position, rounded half up: the digits of
// the whole units, without leading zeros.
inline std::string RoundedUnits(const TExactDecimal& exact, int position) {
  const long long dropped = static_cast<long long>(exact.Decimals) + position; // digits below the unit
  std::string units;
  if (dropped <= 0) {
    units = exact.Digits + std::string(static_cast<std::size_t>(-dropped), '0');
  } else {
    const auto size = static_cast<long long>(exact.Digits.size());
    units = dropped >= size ? "0" : exact.Digits.substr(0, static_cast<std::size_t>(size - dropped));
    const bool up = dropped <= size && exact.Digits[static_cast<std::size_t>(size - dropped)] >= '5';
    if (up) units = PlusOne(units);
  }
  const std::size_t first = units.find_first_not_of('0');
  return first == std::string::npos ? "0" : units.substr(first);
}

// Units of 10^-decimals written with `decimals` decimals.
inline std::string WithDecimals(std::string units, int decimals, std::string_view separator) {
  const auto places = static_cast<std::size_t>(decimals);
  if (units.size() <= places) units.insert(0, places + 1 - units.size(), '0');
  if (places == 0) return units;
  return units.substr(0, units.size() - places) + std::string(separator) + units.substr(units.size() - places);
}

// Where the first significant digit of a value below 1 stands: 1 for the
// tenths, 2 for the hundredths …
inline int FirstDecimalPlace(const TExactDecimal& exact) {
  return exact.Decimals - static_cast<int>(exact.Digits.size()) + 1;
}

// The exact value is below 1 (and not 0).
inline bool BelowOne(const TExactDecimal& exact) {
  return exact.Digits != "0" && static_cast<int>(exact.Digits.size()) <= exact.Decimals;
}

} // namespace kelmora::testing
