// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/rounded_decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/float_rules.h"

namespace kelmora {
namespace {

// The compilers this builds with all have it; it holds a significand times 10^19.
__extension__ typedef unsigned __int128 TWide;

constexpr std::array<TWide, 39> kPowersOfTen = [] {
  std::array<TWide, 39> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

std::string DigitsOf(TWide n) {
  char buffer[40];
  char* const end = std::end(buffer);
  if (n <= UINT64_MAX) return {buffer, std::to_chars(buffer, end, static_cast<std::uint64_t>(n)).ptr};
  char* at = end;
  for (; n != 0; n /= 10) *--at = static_cast<char>('0' + static_cast<int>(n % 10));
  return {at, end};
}

// n / d to the nearest whole number, a half going up.
TWide HalfUpQuotient(TWide n, TWide d) {
  const TWide remainder = n % d;
  return n / d + (remainder >= d - remainder ? 1 : 0);
}

// Where the 128-bit arithmetic would overflow: the value's exact decimal text,
// which printf writes digit for digit when given as many decimals as the value
// has binary fraction digits, rounded as text.
TRoundedDecimal RoundedFromText(long double magnitude, int fractionBits, int position) {
  const int length = std::snprintf(nullptr, 0, "%.*Lf", fractionBits, magnitude);
  if (length <= 0) throw std::runtime_error("a value printf cannot write");
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
  if (std::snprintf(buffer.data(), buffer.size(), "%.*Lf", fractionBits, magnitude) != length) {
    throw std::runtime_error("a value printf cannot write");
  }
  const std::string_view text(buffer.data(), static_cast<std::size_t>(length));
  const std::size_t point = std::min(text.find('.'), text.size());
  std::string digits(text.substr(0, point));
  if (point < text.size()) digits.append(text.substr(point + 1));
  // The digits from the first up to the units of 10^position, then the next one.
  const long long kept = static_cast<long long>(point) - position;
  if (kept < 0) return {"0", position};
  if (static_cast<std::size_t>(kept) >= digits.size()) digits.resize(static_cast<std::size_t>(kept) + 1, '0');
  const bool up = digits[static_cast<std::size_t>(kept)] >= '5';
  digits.resize(static_cast<std::size_t>(kept));
  for (std::size_t i = digits.size(); up; ) {
    if (i == 0) {
      digits.insert(digits.begin(), '1');
      break;
    }
    if (digits[--i] != '9') {
      ++digits[i];
      break;
    }
    digits[i] = '0';
  }
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return {"0", position};
  digits.erase(0, first);
  return {std::move(digits), position};
}

} // namespace

TRoundedDecimal RoundedDecimal(long double magnitude, int position) {
  if (!std::isfinite(magnitude)) FailStore(magnitude);
  if (magnitude == 0) return {"0", position};
  // magnitude = significand × 2^exponent exactly, the significand a 64-bit integer.
  int binaryExponent = 0;
  const long double fraction = std::frexp(magnitude, &binaryExponent);
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  const int exponent = binaryExponent - 64;
  const int fractionBits = std::max(0, -exponent);

  if (position <= 0 && position >= -19) {
    // significand × 10^-position / 2^-exponent
    const TWide scaled = static_cast<TWide>(significand) * kPowersOfTen[static_cast<std::size_t>(-position)];
    if (exponent >= 0) {
      if (exponent < 128 && (exponent == 0 || scaled >> (128 - exponent) == 0)) {
        return {DigitsOf(scaled << exponent), position};
      }
    } else if (exponent > -128) {
      const int shift = -exponent;
      const TWide remainder = scaled & ((TWide{1} << shift) - 1);
      return {DigitsOf((scaled >> shift) + (remainder >= TWide{1} << (shift - 1) ? 1 : 0)), position};
    } else {
      // Below 2^128 / 2^128: at most one unit, for at least one half.
      return {exponent == -128 && scaled >> 127 != 0 ? "1" : "0", position};
    }
  } else if (position > 0 && position < static_cast<int>(kPowersOfTen.size())) {
    // significand × 2^exponent / 10^position
    const TWide unit = kPowersOfTen[static_cast<std::size_t>(position)];
    if (exponent >= 0) {
      if (exponent < 64) return {DigitsOf(HalfUpQuotient(static_cast<TWide>(significand) << exponent, unit)), position};
    } else {
      const int shift = -exponent;
      // A divisor beyond 128 bits is more than twice the significand.
      if (shift >= 128 || unit >> (128 - shift) != 0) return {"0", position};
      return {DigitsOf(HalfUpQuotient(significand, unit << shift)), position};
    }
  }
  return RoundedFromText(magnitude, fractionBits, position);
}

TRoundedDecimal RoundedSignificant(long double magnitude, int digits, int lowest) {
  if (!(magnitude > 0)) return RoundedDecimal(magnitude, lowest);
  // The decade's estimate may be one off; the digits' count corrects it. Once
  // one direction is taken the other is never needed.
  const auto wanted = static_cast<std::size_t>(digits);
  int position = std::max(lowest, static_cast<int>(std::floor(std::log10(magnitude))) - digits + 1);
  TRoundedDecimal rounded = RoundedDecimal(magnitude, position);
  while (rounded.Digits.size() > wanted) rounded = RoundedDecimal(magnitude, ++position);
  while (rounded.Digits.size() < wanted && position > lowest) rounded = RoundedDecimal(magnitude, --position);
  return rounded;
}

void AppendRoundedDecimal(std::string& text, const TRoundedDecimal& rounded, std::string_view decimalSeparator) {
  const std::string& digits = rounded.Digits;
  if (rounded.Position >= 0) {
    text.append(digits);
    if (digits != "0") text.append(static_cast<std::size_t>(rounded.Position), '0');
    return;
  }
  const auto decimals = static_cast<std::size_t>(-static_cast<long long>(rounded.Position));
  if (digits.size() <= decimals) {
    text.append("0").append(decimalSeparator).append(decimals - digits.size(), '0').append(digits);
  } else {
    const std::size_t whole = digits.size() - decimals;
    text.append(digits, 0, whole).append(decimalSeparator).append(digits, whole);
  }
}

} // namespace kelmora
