// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "cli/options.h"

#include <array>
#include <charconv>
#include <optional>

#include "calc/network/network_search.h"
#include "engine/errors.h"
#include "engine/series_table.h"
#include "engine/value_text.h"

namespace kelmora {
namespace {

// The usage's list of series, their names joined by commas: "E3,E6,…,E192".
constexpr std::size_t kSeriesListSize = [] {
  std::size_t size = 0;
  for (const TSeriesRow& row : SeriesTable) size += row.Name.size() + 1;
  return size - 1;
}();
constexpr std::array<char, kSeriesListSize> kSeriesListChars = [] {
  std::array<char, kSeriesListSize> chars{};
  std::size_t at = 0;
  for (const TSeriesRow& row : SeriesTable) {
    if (at != 0) chars[at++] = ',';
    for (const char c : row.Name) chars[at++] = c;
  }
  return chars;
}();
constexpr std::string_view kSeriesList{kSeriesListChars.data(), kSeriesListChars.size()};

// Every use adds its comma-separated series to the selection.
std::string ReadSeries(std::span<const std::string> values, TCliOptions& options) {
  SeriesMask mask = 0;
  for (std::string_view list : values) {
    while (true) {
      const auto comma = list.find(',');
      const auto name = list.substr(0, comma);
      const auto series = SeriesNamed(name);
      if (!series) return "unknown series " + QuoteForMessage(name);
      mask = static_cast<SeriesMask>(mask | *series);
      if (comma == std::string_view::npos) break;
      list.remove_prefix(comma + 1);
    }
  }
  options.NamedSeries = mask;
  return {};
}

std::string ReadParts(std::span<const std::string> values, TCliOptions& options) {
  options.PartsFile = values.back();
  return options.PartsFile.empty() ? "--parts needs a file" : "";
}

// A resistance of an option: one letter-code value, read as data is, above 0.
std::optional<float> Resistance(std::optional<float> value) {
  if (value && *value > 0) return value;
  return std::nullopt;
}
std::optional<float> ReadResistance(std::string_view text) { return Resistance(ReadLetterCodeValue(text)); }

// "MIN..MAX" in letter code, MIN up to MAX: "10R..1M". The bounds are read as
// stock lines are, so that a stock part lies within bounds typed as it is.
std::string ReadRange(std::span<const std::string> values, TCliOptions& options) {
  const std::string_view text = values.back();
  const auto dots = text.find("..");
  const auto bound = [&](std::string_view part) { return Resistance(ReadSpelledValue(part)); };
  const auto min = dots == std::string_view::npos ? std::nullopt : bound(text.substr(0, dots));
  const auto max = dots == std::string_view::npos ? std::nullopt : bound(text.substr(dots + 2));
  if (!min || !max || *min > *max) return "--range needs MIN..MAX, two resistances, the smaller first: " + QuoteForMessage(text);
  options.Range = TPartsRange{*min, *max};
  return {};
}

std::string ReadMaxParts(std::span<const std::string> values, TCliOptions& options) {
  const std::string& text = values.back();
  // A digit; whether the page takes it is the page's to say (cli.cpp).
  if (text.size() != 1 || text[0] < '0' || text[0] > '9') {
    return "--max-parts needs a number from 1 to " + std::to_string(TNetworkSearch::MaxPartCount) + ": " + QuoteForMessage(text);
  }
  options.MaxParts = text[0] - '0';
  return {};
}

std::string ReadTarget(std::span<const std::string> values, TCliOptions& options) {
  options.Target = ReadResistance(values.back());
  return options.Target ? "" : "--target needs a resistance above 0: " + QuoteForMessage(values.back());
}

std::string ReadWorstCase(std::span<const std::string>, TCliOptions& options) {
  options.WorstCase = true;
  return {};
}

// A plain decimal number from 0 up to below 100, taken exactly: "5", "0.5", "99.99999999".
std::string ReadTolerance(std::span<const std::string> values, TCliOptions& options) {
  const std::string& text = values.back();
  options.Tolerance = TTolerance::Read(text);
  return options.Tolerance ? "" : "--tolerance needs a percentage from 0 up to below 100: " + QuoteForMessage(text);
}

// A number or letter code ("50n", "-1u", "0.00005"), kept as typed: the
// calculation reads it and names it in its message when it is no current.
std::string ReadPinCurrent(std::span<const std::string> values, TCliOptions& options) {
  options.PinCurrent = values.back();
  return options.PinCurrent.empty() ? "--pin-current needs a current in amperes" : "";
}

std::string ReadVrefTolerance(std::span<const std::string> values, TCliOptions& options) {
  const std::string& text = values.back();
  options.VrefTolerance = TTolerance::Read(text);
  return options.VrefTolerance ? "" : "--vref-tolerance needs a percentage from 0 up to below 100: " + QuoteForMessage(text);
}

std::string ReadTradeOff(std::span<const std::string>, TCliOptions& options) {
  options.TradeOff = true;
  return {};
}

// Seconds, a decimal number above 0 with a point: "10", "0.5".
std::string ReadTimeLimit(std::span<const std::string> values, TCliOptions& options) {
  const std::string& text = values.back();
  double seconds = 0;
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (problem != std::errc{} || end != text.data() + text.size() || !(seconds > 0) || !(seconds < 1e9)) {
    return "--time-limit needs a number of seconds above 0: " + QuoteForMessage(text);
  }
  options.TimeLimit = seconds;
  return {};
}

constexpr std::array<TCliOption, 11> kOptions{{
    {CliOption::Series, "--series", kSeriesList, "a list of series", ReadSeries},
    {CliOption::Parts, "--parts", "FILE", "a file", ReadParts},
    {CliOption::Range, "--range", "MIN..MAX", "MIN..MAX", ReadRange},
    {CliOption::MaxParts, "--max-parts", "N", "a number from 1 to 4", ReadMaxParts},
    {CliOption::Target, "--target", "VALUE", "a resistance", ReadTarget},
    {CliOption::WorstCase, "--worst-case", "", "", ReadWorstCase},
    {CliOption::Tolerance, "--tolerance", "PCT", "a percentage", ReadTolerance},
    {CliOption::PinCurrent, "--pin-current", "A", "a current in amperes", ReadPinCurrent},
    {CliOption::VrefTolerance, "--vref-tolerance", "PCT", "a percentage", ReadVrefTolerance},
    {CliOption::TradeOff, "--trade-off", "", "", ReadTradeOff},
    {CliOption::TimeLimit, "--time-limit", "S", "a number of seconds", ReadTimeLimit},
}};

} // namespace

std::span<const TCliOption> CliOptions() { return kOptions; }

SeriesMask SelectedSeries(const TCliOptions& options) {
  return options.NamedSeries.value_or(options.PartsFile.empty() ? Series::E6 : SeriesMask{0});
}

} // namespace kelmora
