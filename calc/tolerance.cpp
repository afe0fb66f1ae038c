// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/tolerance.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

namespace kelmora {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The long double nearest to the decimal "0.DIGITS" or "1.DIGITS"; from_chars
// rounds the whole text once, however many digits it has.
long double Nearest(const std::string& text) {
  long double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

} // namespace

TTolerance::TTolerance(int whole, std::string fraction) : whole_(whole), fraction_(std::move(fraction)) {
  // t / 100 = 0.D with D the two digits of the whole part and the fraction.
  std::string d = std::string{static_cast<char>('0' + whole_ / 10), static_cast<char>('0' + whole_ % 10)} + fraction_;
  d.erase(d.find_last_not_of('0') + 1);
  if (d.empty()) {
    low_ = high_ = 1;
    return;
  }
  high_ = Nearest("1." + d);
  // 1 − 0.D = 0.D', D' = 10^n − D: nines' complement, and ten for the last
  // digit, which is not 0.
  std::string complement = d;
  for (char& c : complement) c = static_cast<char>('9' - (c - '0'));
  complement.back() = static_cast<char>(complement.back() + 1);
  low_ = Nearest("0." + complement);
}

std::optional<TTolerance> TTolerance::Read(std::string_view text) {
  const auto point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if (!std::all_of(whole.begin(), whole.end(), IsDigit) || !std::all_of(fraction.begin(), fraction.end(), IsDigit)) {
    return std::nullopt;
  }
  const std::string_view significant = whole.substr(std::min(whole.find_first_not_of('0'), whole.size()));
  if (significant.size() > 2) return std::nullopt;
  int value = 0;
  for (const char c : significant) value = value * 10 + (c - '0');
  std::string digits(fraction);
  digits.erase(digits.find_last_not_of('0') + 1);
  return TTolerance(value, std::move(digits));
}

std::string TTolerance::Text(std::string_view decimalSeparator) const {
  std::string text = std::to_string(whole_);
  if (!fraction_.empty()) text.append(decimalSeparator).append(fraction_);
  return text;
}

int TTolerance::Order(const TTolerance& other) const {
  if (whole_ != other.whole_) return whole_ < other.whole_ ? -1 : 1;
  // Without trailing zeros the digit strings order as the fractions do.
  return fraction_.compare(other.fraction_);
}

const TTolerance& SeriesTolerance(SeriesMask series) {
  static const auto kTolerances = [] {
    std::vector<TTolerance> tolerances;
    for (const TSeriesRow& row : SeriesTable) tolerances.push_back(*TTolerance::Read(row.Tolerance));
    return tolerances;
  }();
  // No series: the coarsest one's.
  const TSeriesRow* tightest = FinestSeries(series);
  return kTolerances[tightest ? static_cast<std::size_t>(tightest - SeriesTable.data()) : 0];
}

const TTolerance& StockPartTolerance() {
  static const TTolerance kOne = *TTolerance::Read("1");
  return kOne;
}

} // namespace kelmora
