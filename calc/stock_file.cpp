// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/stock_file.h"


#include <algorithm>
#include <chrono>
#include <optional>

#include "calc/text_file.h"
#include "engine/errors.h"
#include "engine/value_text.h"

namespace kelmora {
namespace {

// Turns a stock list's text into a sorted set of distinct part values: each line is cut at its
// comment, trimmed and read strictly, and the first bad line ends the whole read with an error.
constexpr std::string_view kBlanks = " \t";

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  // A non-blank exists here, so the last search cannot fail: "  4k7 " gives 4 + 1 - 2 = 3
  // characters.
  return text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
}

} // namespace

TPartText ReadPartText(std::string_view text) {
  const std::optional<float> value = ReadSpelledValue(text);
  if (!value || !IsPartValue(*value)) return {0, TPartTextFault::NotAValue};
  if (!LetterCodeIsExact(*value)) return {*value, TPartTextFault::MoreDigits};
  return {*value, TPartTextFault::None};
}

TPartsSet PartsFromStock(std::string_view contents, std::string_view name) {
  TPartsSet parts;
  ForEachLine(contents, [&](std::size_t lineNumber, std::string_view line) {
    // Without a "#" the search gives npos, and substr then keeps the whole line.
    const std::string_view text = Trimmed(line.substr(0, line.find('#')));
    if (text.empty()) return;

    const auto refuse = [&](std::string_view problem) {
      return TKelmoraError::InvalidParts(EscapeForMessage(name) + ":" + std::to_string(lineNumber) + ": " +
                                         std::string(problem) + ": " + QuoteForMessage(text));
    };
    const TPartText part = ReadPartText(text);
    if (part.Fault == TPartTextFault::NotAValue) throw refuse("not a resistor value");
    if (part.Fault == TPartTextFault::MoreDigits) throw refuse("more digits than a letter code shows");
    parts.push_back(part.Value);
  });
  if (parts.empty()) throw TKelmoraError::InvalidParts(EscapeForMessage(name) + ": no resistor values");
  // unique drops only adjacent equals, so sorting must come first: 4700, 1000, 4700 becomes 1000,
  // 4700.
  std::sort(parts.begin(), parts.end());
  parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
  return parts;
}

TPartsSet ReadStockFile(const std::string& path, TStockFiles files, std::chrono::milliseconds wait) {
  // The path is passed raw because both functions escape it for their messages. The temporary
  // contents outlive the view into them, as the parts hold values only.
  return PartsFromStock(ReadDataFile(path, StockFileMaxBytes, files, wait, &TKelmoraError::InvalidParts), path);
}

} // namespace kelmora
