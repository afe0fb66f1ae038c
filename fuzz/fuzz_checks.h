// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// What every harness asserts about a calculation's run: it ends with lines or
// with one of the system's own errors, the update batch closed, every line
// well-formed and the list in its order; and the values of each line: they
// are preferred values of the selection, written as the line shows them, and
// they give the line's own error column.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calculations.h"
#include "calc/network/divider_ranking.h"
#include "calc/parts_set.h"
#include "calc/preferred_walk.h"
#include "engine/errors.h"
#include "engine/find_preferred.h"
#include "engine/float_rules.h"
#include "engine/value_text.h"
#include "tests/support/batch_probe.h"
#include "tests/support/letter_code_checks.h"

namespace kelmora::fuzz {

// A failed property aborts, which libFuzzer reports with the input.
inline void Require(bool holds, const char* property, std::string_view detail = {}) {
  if (holds) return;
  std::fprintf(stderr, "property failed: %s: '%.*s'\n", property, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

// A desired value anywhere in the singles, spread by its exponent.
inline float ConsumeDesired(FuzzedDataProvider& provider) {
  const double exponent = provider.ConsumeFloatingPointInRange(-38.0, 38.53);
  const auto desired = static_cast<float>(std::pow(10.0, exponent));
  return desired > 0 ? desired : 1e-38f;
}

// Decimal separators of real locales: ".", ",", and the Arabic one (two bytes).
// Up to `wanted` distinct parts of any size a letter code shows exactly, ascending.
inline TPartsSet ConsumeParts(FuzzedDataProvider& provider, std::size_t wanted) {
  TPartsSet parts;
  while (parts.size() < wanted && provider.remaining_bytes() >= sizeof(float)) {
    const float part = provider.ConsumeFloatingPointInRange(1e-12f, 9.99e14f);
    if (IsPartValue(part) && LetterCodeIsExact(part)) parts.push_back(part);
  }
  std::sort(parts.begin(), parts.end());
  parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
  return parts;
}

// A divider search's lines (or a form's) against the enumeration's: the
// same lines, |e| to the last bit and networks, in the same order.
inline void RequireSameDividers(const std::vector<TRankedDivider>& found, const std::vector<TRankedDivider>& expected) {
  Require(found.size() == expected.size(), "as many lines as the enumeration finds");
  for (std::size_t i = 0; i < found.size(); ++i) {
    Require(found[i].Line == expected[i].Line, "the enumeration's line", found[i].Line + " for " + expected[i].Line);
    Require(found[i].Error == expected[i].Error, "the enumeration's |e|", found[i].Line);
    Require(found[i].R1 == expected[i].R1 && found[i].R2 == expected[i].R2, "the networks of its texts", found[i].Line);
  }
}

inline std::string ConsumeSeparator(FuzzedDataProvider& data) {
  static constexpr const char* kSeparators[] = {".", ",", "\xd9\xab"};
  return kSeparators[data.ConsumeIntegralInRange<std::size_t>(0, 2)];
}

// One calculation's run: the list it fills, the selection and the separator.
struct TCalcRun {
  TResultsList Results;
  SeriesMask Mask = 0;
  std::string Separator;
  std::string LastValueText;
  TCalcContext Context() {
    return {Results, Mask, ListingLimit(Mask, 9.99f), Separator, nullptr, std::nullopt, &LastValueText};
  }
};

inline TCalcRun ConsumeRun(FuzzedDataProvider& data) {
  TCalcRun run;
  run.Mask = data.ConsumeIntegralInRange<SeriesMask>(1, Series::All);
  run.Separator = ConsumeSeparator(data);
  return run;
}

// An error column, "12.34" and a sign character ("-" or a space): the
// magnitude in hundredths, or nothing when the column is malformed.
inline std::optional<long long> ErrorColumnHundredths(std::string_view column, std::string_view separator) {
  if (column.size() < 4 + separator.size() || (column.back() != '-' && column.back() != ' ')) return std::nullopt;
  const std::string_view number = column.substr(0, column.size() - 1);
  const std::size_t point = number.size() - 2 - separator.size();
  if (number.substr(point, separator.size()) != separator) return std::nullopt;
  const std::string digits = std::string(number.substr(0, point)) + std::string(number.substr(point + separator.size()));
  if (!std::all_of(digits.begin(), digits.end(), checks::IsDigit)) return std::nullopt;
  if (digits.size() > 15) return std::numeric_limits<long long>::max();
  return std::stoll(digits);
}

// A value column: letter code of four or five characters, or beyond the
// letters three digits in exponent form ("2.50E-13").
inline bool IsValueColumn(std::string_view text) { return checks::IsValueText(text); }

// Every line of the list: either one of `notes` standing alone, or an error
// column and `columns` value columns, each after a tab. With `listed`, the
// error is one that the listing limit lets through.
inline void CheckLines(const TCalcRun& run, std::size_t columns, bool listed,
                       std::initializer_list<std::string_view> notes) {
  const auto& lines = run.Results.Lines();
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    Require(!TResultsList::Precedes(lines[i + 1], lines[i]), "lines in the list's order", lines[i + 1]);
  }
  const long long limit = std::lround(ListingLimit(run.Mask, 0) * 100.0);
  for (const std::string& line : lines) {
    if (std::find(notes.begin(), notes.end(), line) != notes.end()) {
      Require(lines.size() == 1, "a note stands alone", line);
      continue;
    }
    const std::size_t tab = line.find('\t');
    const auto hundredths = ErrorColumnHundredths(std::string_view(line).substr(0, tab), run.Separator);
    Require(tab != std::string::npos && hundredths.has_value(), "the error column", line);
    Require(!listed || *hundredths <= limit, "an error within the listing limit", line);
    std::string_view rest = std::string_view(line).substr(tab);
    for (std::size_t c = 0; c < columns; ++c) {
      Require(!rest.empty() && rest.front() == '\t', "a tab before each value", line);
      rest.remove_prefix(1);
      const std::size_t end = std::min(rest.find('\t'), rest.size());
      Require(IsValueColumn(rest.substr(0, end)), "a value column", line);
      rest.remove_prefix(end);
    }
    Require(rest.empty(), "nothing after the last value", line);
  }
}

// The columns of a result line: the error column, then the value columns.
inline std::vector<std::string> Columns(const std::string& line) {
  std::vector<std::string> columns;
  std::size_t start = 0;
  for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
    columns.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
  columns.push_back(line.substr(start));
  return columns;
}

// The interval of values that FormatValue writes as `text`: what the text
// shows, within half a unit of its last digit (letter code: a blanked zero
// counts as a digit; exponent form: the third digit). The room for reading
// the text back, 2^-20 of the value, is far below a unit.
struct TShownInterval {
  long double Low;
  long double High;
};

inline TShownInterval ShownInterval(std::string_view text) {
  long double shown = 0;
  long double halfUnit = 0;
  if (checks::IsExponentText(text)) {
    const std::string digits(text);
    shown = std::strtold(digits.c_str(), nullptr);
    halfUnit = std::pow(10.0L, std::atoi(digits.c_str() + 5) - 2) / 2;
  } else {
    shown = ParseValue(text);
    const std::size_t letter = text.find_first_of(MultiplierLetters);
    const int group = static_cast<int>(MultiplierLetters.find(text[letter])) - 4;
    const auto places = static_cast<int>(text.size() - letter - 1);
    halfUnit = std::pow(10.0L, 3 * group - places) / 2;
  }
  const long double room = halfUnit + shown * 0x1p-20L;
  return {std::max(0.0L, shown - room), shown + room};
}

// The preferred singles of the selection that FormatValue writes as `text`,
// found by stepping through the text's interval. Nothing when a step cannot
// be made: next to the largest preferred values the search raises the
// overflow error, since their neighbours lie beyond the single range.
inline std::optional<std::vector<float>> PreferredWithText(std::string_view text, SeriesMask mask) {
  const TShownInterval interval = ShownInterval(text);
  std::vector<float> found;
  if (interval.Low == 0 && FormatValue(0) == text) found.push_back(0);
  float below = static_cast<float>(interval.Low);
  while (below > 0 && below >= interval.Low) below = std::nextafter(below, 0.0f);
  try {
    for (auto p = StepPreferred(below, mask, TDirection::Up); p && *p <= interval.High;
         p = StepPreferred(*p, mask, TDirection::Up)) {
      if (FormatValue(*p) == text) found.push_back(*p);
    }
  } catch (const TKelmoraError&) {
    return std::nullopt;
  }
  return found;
}

// Calls `check` with the preferred singles that the value columns `first` …
// of `line` stand for, one choice after another, until it holds. False when
// no choice makes it hold, or a column is no preferred value of the
// selection; true, checking nothing, when a column cannot be placed.
template <typename Check>
bool SomeChoiceHolds(const std::vector<std::string>& columns, std::size_t first, std::size_t count, SeriesMask mask,
                     const Check& check) {
  std::vector<std::vector<float>> choices;
  for (std::size_t c = first; c < first + count; ++c) {
    auto found = PreferredWithText(columns[c], mask);
    if (!found) return true;
    if (found->empty()) return false;
    choices.push_back(std::move(*found));
  }
  std::vector<std::size_t> at(count, 0);
  std::vector<float> values(count);
  while (true) {
    for (std::size_t c = 0; c < count; ++c) values[c] = choices[c][at[c]];
    try {
      if (check(values)) return true;
    } catch (const TKelmoraError&) {
    }
    std::size_t c = 0;
    while (c < count && ++at[c] == choices[c].size()) at[c++] = 0;
    if (c == count) return false;
  }
}

// Runs `calculation`; an error must be one of `kinds`, and the batch closed.
// True when the run ended without an error.
template <typename Calculation>
bool RunChecked(TCalcRun& run, Calculation calculation, std::initializer_list<TErrorKind> kinds) {
  bool completed = true;
  try {
    calculation(run.Context());
  } catch (const TKelmoraError& error) {
    bool expected = false;
    for (const TErrorKind kind : kinds) expected = expected || error.Kind() == kind;
    Require(expected, "an error the calculation can raise", error.what());
    completed = false;
  }
  Require(testing::BatchesClosed(run.Results), "the update batch closed");
  return completed;
}

} // namespace kelmora::fuzz
