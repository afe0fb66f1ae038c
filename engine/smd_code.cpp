// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "engine/smd_code.h"

#include <algorithm>

#include "engine/marking_digits.h"
#include "engine/tightest_series.h"

namespace kelmora {
namespace {

// Converts between resistor values and the short codes on chip parts, both ways through a decimal
// mantissa and a power of ten. Writing picks the style from the tightest selected series that has
// the value, while reading goes by the shape of the text alone. A value with more significant
// digits than a code holds gives nothing.
constexpr int kHighestPowerDigit = 9;

int PowerOfTen(int exponent) {
  int power = 1;
  while (exponent-- > 0) power *= 10;
  return power;
}

// `digitCount` digits and one more character: the power of ten where the
// value has that many integer digits, otherwise an R for the decimal point
// among the digits.
std::optional<std::string> DigitCode(float value, int digitCount) {
  const auto digits = SignificantDigits(value);
  if (!digits || digits->Significant > digitCount) return std::nullopt;
  // value = shown × 10^exponent, shown without trailing zeros
  const int dropped = 3 - digits->Significant;
  const int shown = digits->Mantissa / PowerOfTen(dropped);
  const int exponent = digits->Exponent + dropped;
  // The count of digits before the decimal point, zero or negative for small values: 4700 gives 2
  // + 2 = 4, 0.047 gives 2 - 3 = -1.
  const int integerDigits = digits->Significant + exponent;

  if (integerDigits >= digitCount) {
    const int power = integerDigits - digitCount;
    // The power has a single character, so ten or more cannot be written.
    if (power > kHighestPowerDigit) return std::nullopt;
    std::string code = std::to_string(shown * PowerOfTen(digitCount - digits->Significant));
    return code + static_cast<char>('0' + power);
  }
  const int before = std::max(integerDigits, 0);
  const int after = digitCount - before;
  // More decimals than places after the R: 0.047 needs three, and two digits offer two.
  if (-exponent > after) return std::nullopt;
  std::string code = std::to_string(shown * PowerOfTen(exponent + after));
  // Restores the leading zeros that the number lost: 0.047 in three digits is 47, then "047", then
  // "R047".
  code.insert(0, static_cast<std::size_t>(digitCount) - code.size(), '0');
  code.insert(static_cast<std::size_t>(before), 1, 'R');
  return code;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<float> ReadEia96(char tens, char ones, char letter) {
  if (!IsDigit(tens) || !IsDigit(ones)) return std::nullopt;
  const int index = (tens - '0') * 10 + (ones - '0');
  // Indices count from 1, so "00" is refused before the subtraction below.
  if (index < 1 || index > static_cast<int>(Eia96Values.size())) return std::nullopt;
  for (const auto& multiplier : Eia96Letters) {
    if (multiplier.Letter == letter) {
      return MarkedValue(Eia96Values[static_cast<std::size_t>(index - 1)], multiplier.Exponent);
    }
  }
  return std::nullopt;
}

} // namespace

std::optional<std::string> ThreeDigitCode(float value) { return DigitCode(value, 2); }

std::optional<std::string> FourDigitCode(float value) { return DigitCode(value, 3); }

std::optional<std::string> SmdCode(float value, SeriesMask mask) {
  const TSeriesRow* series = FinestSeries(TightestSeries(value, mask));
  const auto digits = SignificantDigits(value);
  const bool fourDigits = series ? series->Marking.FourDigitSmd : digits && digits->Significant == 3;
  if (!fourDigits) {
    // Falls through to four digits when three cannot hold the value.
    if (auto code = ThreeDigitCode(value)) return code;
  }
  return FourDigitCode(value);
}

std::optional<std::string> Eia96Code(float value, SeriesMask mask) {
  const TSeriesRow* series = FinestSeries(TightestSeries(value, mask));
  if (!series || !series->Marking.Eia96) return std::nullopt;
  const auto digits = SignificantDigits(value);
  const auto entry = std::find(Eia96Values.begin(), Eia96Values.end(), digits->Mantissa);
  // A value of E192 alone, such as 101, passes the marking test but has no index.
  if (entry == Eia96Values.end()) return std::nullopt;
  // The first match wins, so -2 gives Y and not its alias R.
  const auto* const letter = std::find_if(Eia96Letters.begin(), Eia96Letters.end(),
                                          [&](const TEia96Letter& l) { return l.Exponent == digits->Exponent; });
  if (letter == Eia96Letters.end()) return std::nullopt;
  const auto index = entry - Eia96Values.begin() + 1;
  return std::string{static_cast<char>('0' + index / 10), static_cast<char>('0' + index % 10), letter->Letter};
}

std::optional<float> ReadSmdCode(std::string_view code) {
  if (code.size() != 3 && code.size() != 4) return std::nullopt;
  std::string folded(code);
  for (char& c : folded) c = Upper(c);
  // Tested before the search for R, because R is also an EIA-96 letter.
  if (folded.size() == 3 && folded.back() >= 'A' && folded.back() <= 'Z') {
    return ReadEia96(folded[0], folded[1], folded[2]);
  }
  const auto r = folded.find('R');
  if (r == folded.size() - 1) return std::nullopt;
  int digits = 0;
  for (std::size_t i = 0; i < folded.size(); ++i) {
    if (i == r) continue;
    // A second R ends here too, as only the first is skipped.
    if (!IsDigit(folded[i])) return std::nullopt;
    // Without an R the last digit is the power and stays out: "472" collects 47.
    if (r != std::string::npos || i + 1 < folded.size()) digits = digits * 10 + (folded[i] - '0');
  }
  // Each character after the R is one decimal place: "4R7" is 47 with exponent -1.
  if (r != std::string::npos) return MarkedValue(digits, -static_cast<int>(folded.size() - 1 - r));
  return MarkedValue(digits, folded.back() - '0');
}

} // namespace kelmora
