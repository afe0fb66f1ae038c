// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// What every harness asserts about a calculation's run: it ends with lines or
// with one of the system's own errors, the update batch closed, every line
// well-formed and the list in its order.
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

#include "calc/calculations.h"
#include "engine/errors.h"
#include "tests/support/letter_code_checks.h"

namespace kelmora::fuzz {

// A failed property aborts, which libFuzzer reports with the input.
inline void Require(bool holds, const char* property, std::string_view detail = {}) {
  if (holds) return;
  std::fprintf(stderr, "property failed: %s: '%.*s'\n", property, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

// Decimal separators of real locales: ".", ",", and the Arabic one (two bytes).
inline std::string ConsumeSeparator(FuzzedDataProvider& data) {
  static constexpr const char* kSeparators[] = {".", ",", "\xd9\xab"};
  return kSeparators[data.ConsumeIntegralInRange<std::size_t>(0, 2)];
}

struct TRun {
  TResultsList Results;
  SeriesMask Mask = 0;
  std::string Separator;
  TCalcContext Context() { return {Results, Mask, ListingLimit(Mask, 9.99f), Separator}; }
};

inline TRun ConsumeRun(FuzzedDataProvider& data) {
  TRun run;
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
inline void CheckLines(const TRun& run, std::size_t columns, bool listed,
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

// Runs `calculation`; an error must be one of `kinds`, and the batch closed.
template <typename Calculation>
void RunChecked(TRun& run, Calculation calculation, std::initializer_list<TErrorKind> kinds) {
  try {
    calculation(run.Context());
  } catch (const TKelmoraError& error) {
    bool expected = false;
    for (const TErrorKind kind : kinds) expected = expected || error.Kind() == kind;
    Require(expected, "an error the calculation can raise", error.what());
  }
  Require(run.Results.UpdateCount() == 0, "the update batch closed");
}

} // namespace kelmora::fuzz
