// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "cli/options.h"

#include <array>
#include <optional>

namespace kelmora {
namespace {

struct TSeriesName {
  std::string_view Name;
  SeriesMask Bit;
};
constexpr std::array<TSeriesName, 5> kSeriesNames{{{"e6", Series::E6},
                                                   {"e12", Series::E12},
                                                   {"e24", Series::E24},
                                                   {"e96", Series::E96},
                                                   {"e192", Series::E192}}};

std::optional<SeriesMask> SeriesOf(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  for (const auto& series : kSeriesNames) {
    if (series.Name == folded) return series.Bit;
  }
  return std::nullopt;
}

// Every use adds its comma-separated series to the selection.
std::string ReadSeries(std::span<const std::string> values, TCliOptions& options) {
  SeriesMask mask = 0;
  for (std::string_view list : values) {
    while (true) {
      const auto comma = list.find(',');
      const auto name = list.substr(0, comma);
      const auto series = SeriesOf(name);
      if (!series) return "unknown series '" + std::string(name) + "'";
      mask = static_cast<SeriesMask>(mask | *series);
      if (comma == std::string_view::npos) break;
      list.remove_prefix(comma + 1);
    }
  }
  options.Mask = mask;
  return {};
}

constexpr std::array<TCliOption, 1> kOptions{{
    {CliOption::Series, "--series", "E6,E12,E24,E96,E192", "a list of series", ReadSeries},
}};

} // namespace

std::span<const TCliOption> CliOptions() { return kOptions; }

} // namespace kelmora
