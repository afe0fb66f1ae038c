// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/ratio_text.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

#include "engine/errors.h"

namespace kelmora {
namespace {

// Reads a decimal number in one pass from left to right, checking the text while copying it into a
// second string without the spaces and with '.' as separator. Only that copy reaches the C
// library. Malformed text is refused before the conversion, overflow after it.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The C library's conversion is correctly rounded; it reads the text that the
// grammar check rebuilt, in the "C" locale whatever the process's locale.
long double ConvertInCLocale(const std::string& number) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  errno = 0;
  const long double value = strtold_l(number.c_str(), nullptr, cLocale);
  // ERANGE can also mean underflow, so the infinity test lets a tiny number such as 1e-6000
  // through.
  if (errno == ERANGE && std::isinf(value)) throw TKelmoraError(TErrorKind::Overflow);
  return value;
}

} // namespace

long double ReadRatioText(std::string_view text, std::string_view decimalSeparator) {
  const auto refuse = [text] { return TKelmoraError::InvalidNumber(text); };
  std::string number;
  std::size_t i = 0;
  const auto skipSpaces = [&] {
    while (i < text.size() && text[i] == ' ') ++i;
  };
  const auto takeDigits = [&] {
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) number.push_back(text[i++]);
    return i - start;
  };
  const auto takeSign = [&] {
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number.push_back(text[i++]);
  };

  skipSpaces();
  takeSign();
  std::size_t digits = takeDigits();
  // Every text starts with the empty one, so without the first test an empty separator would add a
  // '.'.
  if (!decimalSeparator.empty() && text.substr(i).starts_with(decimalSeparator)) {
    i += decimalSeparator.size();
    number.push_back('.');
    digits += takeDigits();
  }
  // Counts both sides of the separator: with ".", "5." and ".5" pass, "." does not.
  if (digits == 0) throw refuse();
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    number.push_back('e');
    takeSign();
    // "1e" must stop here: the conversion would read it as 1.
    if (takeDigits() == 0) throw refuse();
  }
  skipSpaces();
  if (i != text.size()) throw refuse();
  return ConvertInCLocale(number);
}

} // namespace kelmora
