// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
//
// The divider's ratio texts against a reference reading of their grammar:
// optional spaces, an optional sign, digits with at most one decimal
// separator (at least one digit in all), an optional exponent ("e" or "E",
// optional sign, digits), optional spaces. Everything else is refused.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "calc/ratio_text.h"
#include "fuzz_checks.h"

namespace kelmora::fuzz {
namespace {

bool AllDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), checks::IsDigit); }

std::string_view WithoutSign(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  return text;
}

// The number in the "C" locale's spelling when `text` follows the grammar.
// Cut from the outside in: spaces, then the exponent, then the separator.
std::optional<std::string> Reference(std::string_view text, std::string_view separator) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);

  std::string number;
  if (text.front() == '-') number = "-";
  text = WithoutSign(text);

  const std::size_t mark = text.find_first_of("eE");
  std::string_view exponent;
  if (mark != std::string_view::npos) {
    exponent = text.substr(mark + 1);
    text = text.substr(0, mark);
    if (WithoutSign(exponent).empty() || !AllDigits(WithoutSign(exponent))) return std::nullopt;
  }

  const std::size_t point = text.find(separator);
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + separator.size());
  if (!AllDigits(whole) || !AllDigits(fraction) || whole.size() + fraction.size() == 0) return std::nullopt;

  number.append(whole).append(".").append(fraction);
  if (mark != std::string_view::npos) number.append("e").append(exponent);
  return number;
}

} // namespace
} // namespace kelmora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kelmora;
  using namespace kelmora::fuzz;
  FuzzedDataProvider provider(data, size);
  const std::string separator = ConsumeSeparator(provider);
  const std::string text = provider.ConsumeRemainingBytesAsString();

  const auto number = Reference(text, separator);
  // The process runs in the "C" locale, so strtold reads the reference spelling.
  const long double expected = number ? std::strtold(number->c_str(), nullptr) : 0;
  try {
    const long double value = ReadRatioText(text, separator);
    Require(number.has_value(), "a text outside the grammar is refused", text);
    Require(value == expected && std::signbit(value) == std::signbit(expected), "the number's value", text);
  } catch (const TKelmoraError& error) {
    if (error.Kind() == TErrorKind::InvalidNumber) {
      Require(!number, "a text of the grammar is accepted", text);
      Require(error.what() == "'" + EscapeForMessage(text) + "' is not a valid floating point value", "the message names the text",
              text);
    } else {
      Require(error.Kind() == TErrorKind::Overflow && number && std::isinf(expected), "overflow only beyond the range", text);
    }
  }
  return 0;
}
