// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/network/parts_set.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "calc/preferred_walk.h"
#include "engine/errors.h"
#include "engine/find_preferred.h"
#include "engine/network_text.h"
#include "engine/value_text.h"

namespace kelmora {
namespace {

[[noreturn]] void NoPartsBetween(float min, float max) {
  throw TKelmoraError::InvalidParts("No parts between " + LetterCode(min) + " and " + LetterCode(max));
}


} // namespace

TPartsSet PartsFromSelection(SeriesMask mask, float min, float max) {
  TPartsSet parts;
  if (min > 0 && min <= max) {
    const PrefTriple first = FindPreferred(min, mask);
    std::optional<float> part = first.Nearest == min ? min : first.Upper;
    for (; part && *part <= max; part = StepPreferred(*part, mask, TDirection::Up)) {
      if (IsPartValue(*part)) {
        parts.push_back(*part);
      } else if (*part > 1) {
        break; // beyond the letters above: all further parts are too
      }
    }
  }
  if (parts.empty()) NoPartsBetween(min, max);
  return parts;
}

TPartsSet PartsFromStock(std::string_view contents, std::string_view name) {
  TPartsSet parts;
  std::size_t lineNumber = 0;
  while (!contents.empty()) {
    const std::size_t end = std::min(contents.find('\n'), contents.size());
    std::string_view line = contents.substr(0, end);
    contents.remove_prefix(std::min(end + 1, contents.size()));
    ++lineNumber;
    line = line.substr(0, line.find('#'));
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;

    const auto refuse = [&] {
      return TKelmoraError::InvalidParts(EscapeForMessage(name) + ":" + std::to_string(lineNumber) +
                                         ": not a resistor value: " + QuoteForMessage(line));
    };
    const bool hasDigit = std::any_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; });
    float value = 0;
    try {
      value = ParseValue(line);
    } catch (const TKelmoraError&) {
      throw refuse();
    }
    if (!hasDigit || value == 0 || !IsPartValue(value)) throw refuse();
    // A part is the value its text shows, so that two parts never share a
    // text (which would let a network's text stand for two networks) and a
    // stock 4R99 is the E192 4R99; ParseValue's own rounding may lie a few
    // units of the last place from it, more digits than the text shows farther.
    const std::optional<float> shown = NearestShown(value);
    if (!shown) {
      throw TKelmoraError::InvalidParts(EscapeForMessage(name) + ":" + std::to_string(lineNumber) +
                                        ": more digits than a letter code shows: " + QuoteForMessage(line));
    }
    parts.push_back(*shown);
  }
  if (parts.empty()) throw TKelmoraError::InvalidParts(EscapeForMessage(name) + ": no resistor values");
  std::sort(parts.begin(), parts.end());
  parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
  return parts;
}

TPartsSet PartsWithin(const TPartsSet& parts, float min, float max) {
  TPartsSet within;
  std::copy_if(parts.begin(), parts.end(), std::back_inserter(within),
               [&](float part) { return part >= min && part <= max; });
  if (within.empty()) NoPartsBetween(min, max);
  return within;
}

} // namespace kelmora
