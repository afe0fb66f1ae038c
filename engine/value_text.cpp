// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "engine/value_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <unordered_set>

#include "engine/errors.h"
#include "engine/float_rules.h"

namespace kelmora {
namespace {

// The power of ten that a letter stands for.
std::optional<int> LetterExponent(unsigned char c) {
  switch (c) {
  case 'p': case 'P': return -12;
  case 'n': case 'N': return -9;
  case 'u': case 'U': return -6;
  case 'm': return -3;
  case '.': case 'R': case 'r': return 0;
  case 'k': case 'K': return 3;
  case 'M': return 6;
  case 'g': case 'G': return 9;
  case 't': case 'T': return 12;
  default: return std::nullopt;
  }
}

// value × 10^exponent, the exact power, rounded once to single. A quotient by an
// exact power rounded to 64 bits never lands on a single's midpoint, so the
// second rounding is harmless.
float ApplyFactor(float value, int exponent) {
  long double power = 1;
  for (int i = 0; i < (exponent < 0 ? -exponent : exponent); ++i) power *= 10;
  return Store(exponent >= 0 ? value * power : value / power);
}

constexpr int kLowestGroup = -4;
constexpr int kHighestGroup = 4;

// Three significant digits of the exact value, "2.50E-13". to_chars rounds the
// exact value to nearest. No single beyond the letters lies halfway between
// two such texts, so this is half away from zero as well: a halfway value
// above 999T is a multiple of 5^12, more than a 24-bit significand holds, and
// one below 0.999p has 5^15 in its denominator, so it is no binary fraction.
void AppendExponentText(std::string& text, float value) {
  char buffer[16];
  const auto end =
      std::to_chars(buffer, std::end(buffer), static_cast<double>(value), std::chars_format::scientific, 2).ptr;
  const std::size_t start = text.size();
  text.append(buffer, end);
  if (const auto e = text.find('e', start); e != std::string::npos) text[e] = 'E';
}

// ParseValue's reading, with each byte it skips and each letter it sees
// (by position) told to `skipped` and `letter`: the one definition of the
// reading, for the value alone and for the value with what it went past.
template <class Skipped, class Letter>
float ReadValue(std::string_view text, Skipped&& skipped, Letter&& letter) {
  float value = 0;
  std::size_t fractionDigits = 0;
  std::optional<int> exponent;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= '0' && c <= '9') {
      // value × 10 is exact in double; only adding the digit needs care.
      value = StoreSum(static_cast<double>(value) * 10, c - '0');
      if (exponent) ++fractionDigits;
    } else if (const auto factor = LetterExponent(c)) {
      exponent = factor;
      letter(i);
    } else {
      skipped(i);
    }
  }
  if (!exponent) return value;
  // One division per digit, each rounded: "0.12" is not 12 / 100.
  for (std::size_t i = 0; i < fractionDigits && value != 0; ++i) value = value / 10.0f;
  return *exponent == 0 ? value : ApplyFactor(value, *exponent);
}

} // namespace

float ParseValue(std::string_view text) {
  return ReadValue(text, [](std::size_t) {}, [](std::size_t) {});
}

TValueReading ReadValueText(std::string_view text) {
  constexpr std::string_view kBlanks = " \t";
  const std::size_t first = std::min(text.find_first_not_of(kBlanks), text.size());
  const std::size_t end = text.find_last_not_of(kBlanks) + 1;
  TValueReading reading;
  std::unordered_set<std::string> seen;
  // The end of the last character taken whole: its later bytes are skipped with it.
  std::size_t taken = 0;
  const auto skipped = [&](std::size_t at) {
    if (at < first || at >= end || at < taken) return;
    std::string character(text.substr(at, Utf8CharacterLength(text.substr(at))));
    taken = at + character.size();
    // A set beside the list: a megabyte of distinct characters is no square of it.
    if (seen.insert(character).second) reading.Skipped.push_back(std::move(character));
  };
  std::size_t letters = 0;
  bool leadingPoint = false;
  char last = 0;
  const auto letter = [&](std::size_t at) {
    last = text[at];
    if (letters++ == 0) leadingPoint = last == '.';
  };
  reading.Value = ReadValue(text, skipped, letter);
  // A point and then a letter is "4.7k" as it is meant; any other letter
  // before the last one had its factor replaced.
  if (letters > 2 || (letters == 2 && !leadingPoint)) reading.OverrulingLetter = last;
  return reading;
}

std::string FormatValue(float value) {
  std::string text;
  AppendFormattedValue(text, value);
  return text;
}

void AppendFormattedValue(std::string& text, float value) {
  if (value < 0) {
    text.push_back('-');
    AppendFormattedValue(text, -value);
    return;
  }
  // No caller passes one; the scaling below would never end on infinity.
  if (!std::isfinite(value)) return AppendExponentText(text, value);
  // Beyond the letters when the scaling ends in a group without a letter. The
  // loops stop as soon as that is certain: the division by 1000 undoes at most
  // the last multiplication.
  const float exact = value;
  int group = 0;
  if (value != 0) {
    while (value < 1) {
      if (group < kLowestGroup) return AppendExponentText(text, exact);
      // The product of singles is the exact one rounded once to single, as
      // Store rounds it from extended precision; below 1 it cannot overflow.
      value = value * 1000.0f;
      --group;
    }
  }
  // 999, not 1000: 999.5 is written as 0k999 rather than rounded up to 1000R.
  while (value > 999) {
    if (group == kHighestGroup) return AppendExponentText(text, exact);
    value = value / 1000.0f;
    ++group;
  }
  if (group < kLowestGroup) return AppendExponentText(text, exact);
  const int decimals = value >= 100 ? 0 : value >= 10 ? 1 : value >= 1 ? 2 : 3;

  // FixedDecimals' digits with the letter in the place of its point. From 0
  // to 999 with these decimals they are at most 1000 units: four digits.
  auto units = static_cast<unsigned>(RoundedUnits(value, decimals));
  char reversed[4];
  int count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + units % 10);
    units /= 10;
  } while (units != 0 && count < 4);
  while (count < decimals + 1) reversed[count++] = '0';
  char written[5];
  int length = 0;
  for (int i = count - 1; i >= decimals; --i) written[length++] = reversed[i];
  written[length++] = MultiplierLetters[static_cast<std::size_t>(group - kLowestGroup)];
  for (int i = decimals - 1; i >= 0; --i) written[length++] = reversed[i];
  for (int i = length; i > 0 && written[i - 1] == '0'; --i) written[i - 1] = ' ';
  text.append(written, static_cast<std::size_t>(length));
}

std::string LetterCode(float value) {
  std::string text = FormatValue(value);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

bool HasLetterCode(float value) { return FormatValue(value).find_first_of(MultiplierLetters) != std::string::npos; }

bool IsPartValue(float value) { return value >= 1e-12f && HasLetterCode(value); }

std::optional<float> ShownValue(float value) {
  std::string text = LetterCode(value);
  const std::size_t letter = text.find_first_of(MultiplierLetters);
  if (letter == std::string::npos) return std::nullopt;
  // "1k23" shows 1.23e3: the letter is the point, its group the exponent.
  const auto group = static_cast<int>(MultiplierLetters.find(text[letter])) - 4;
  text[letter] = '.';
  text += "e" + std::to_string(3 * group);
  float shown = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), shown);
  // Next to the ends of the letters the decimal can stand for a single
  // beyond them (0p999 for one below 0.999p), which has no such text.
  if (error != std::errc() || end != text.data() + text.size() || !HasLetterCode(shown)) return std::nullopt;
  return shown;
}

bool LetterCodeIsExact(float value) { return ShownValue(value) == value; }

std::optional<float> NearestShown(float read) {
  // ParseValue rounds once per fraction digit and once for the letter.
  constexpr std::uint32_t kParseUnits = 8;
  const std::optional<float> shown = ShownValue(read);
  if (!shown) return std::nullopt;
  const auto a = std::bit_cast<std::uint32_t>(*shown);
  const auto b = std::bit_cast<std::uint32_t>(read);
  if ((a > b ? a - b : b - a) > kParseUnits) return std::nullopt;
  return shown;
}

float ParseShownValue(std::string_view text) {
  const float read = ParseValue(text);
  return NearestShown(read).value_or(read);
}

namespace {

// The text of one letter-code value as data holds it, without the blanks
// around: digits and at most one letter or point; nothing for anything else.
std::optional<std::string_view> DataValueText(std::string_view text) {
  constexpr std::string_view kBlanks = " \t";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
  bool digit = false;
  bool marked = false;
  for (const char byte : text) {
    const auto c = static_cast<unsigned char>(byte);
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (LetterExponent(c) && !marked) {
      marked = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  return text;
}

} // namespace

std::optional<float> ReadLetterCodeValue(std::string_view text) {
  const std::optional<std::string_view> data = DataValueText(text);
  if (!data) return std::nullopt;
  try {
    return ParseValue(*data);
  } catch (const TKelmoraError&) {
    return std::nullopt;
  }
}

std::optional<float> ReadSpelledValue(std::string_view text) {
  const std::optional<std::string_view> data = DataValueText(text);
  if (!data) return std::nullopt;
  // "1k23" spells 1.23e3: the letter is the point, its power the exponent,
  // and from_chars rounds that decimal once, to the nearest single.
  std::string decimal;
  int exponent = 0;
  for (const char c : *data) {
    if (c >= '0' && c <= '9') {
      decimal.push_back(c);
    } else {
      decimal.push_back('.');
      exponent = *LetterExponent(static_cast<unsigned char>(c));
    }
  }
  decimal += "e" + std::to_string(exponent);
  float value = 0;
  const auto [end, error] = std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
  if (error != std::errc() || end != decimal.data() + decimal.size()) return std::nullopt;
  return value;
}

bool HasLetterCodeMeaning(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= '0' && byte <= '9') || LetterExponent(byte).has_value();
}

} // namespace kelmora
