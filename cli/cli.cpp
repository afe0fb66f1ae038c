// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "cli/cli.h"

#include <array>
#include <optional>
#include <ostream>
#include <string>

#include "calc/calculations.h"
#include "engine/errors.h"

namespace kelmora {
namespace {

constexpr std::string_view kUsage =
    "Usage: kelmora-cli [--series E6,E12,E24,E96,E192] nearest VALUE\n"
    "       kelmora-cli [--series ...] series VALUE\n"
    "       kelmora-cli [--series ...] parallel VALUE\n"
    "       kelmora-cli [--series ...] divider RATIO DIVISOR ROMAX ROMIN\n"
    "Values are in resistor letter code (4k7, 1k23, 2M2). The series default to E6;\n"
    "names are comma-separated or the option is repeated.\n";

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

// Adds each comma-separated series of `list` to `mask`; false on an unknown name.
bool AddSeries(std::string_view list, SeriesMask& mask, std::string& unknown) {
  while (true) {
    const auto comma = list.find(',');
    const auto name = list.substr(0, comma);
    const auto series = SeriesOf(name);
    if (!series) {
      unknown = name;
      return false;
    }
    mask = static_cast<SeriesMask>(mask | *series);
    if (comma == std::string_view::npos) return true;
    list.remove_prefix(comma + 1);
  }
}

int UsageError(std::ostream& err, std::string_view problem) {
  err << "kelmora-cli: " << problem << "\n" << kUsage;
  return ExitUsageError;
}

} // namespace

int RunCli(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
           std::string_view decimalSeparator) {
  SeriesMask mask = 0;
  bool seriesGiven = false;
  std::size_t i = 0;
  // Options come before the page name only, so that "divider -1 2 10k 1k" reads -1 as a number.
  for (; i < args.size() && args[i].starts_with("-"); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg == "--help" || arg == "-h") {
      out << kUsage;
      return ExitOk;
    }
    std::string_view list;
    if (arg == "--series") {
      if (++i == args.size()) return UsageError(err, "--series needs a list of series");
      list = args[i];
    } else if (arg.starts_with("--series=")) {
      list = arg.substr(9);
    } else {
      return UsageError(err, "unknown option '" + std::string(arg) + "'");
    }
    std::string unknown;
    if (!AddSeries(list, mask, unknown)) return UsageError(err, "unknown series '" + unknown + "'");
    seriesGiven = true;
  }
  if (!seriesGiven) mask = Series::E6;
  if (i == args.size()) return UsageError(err, "no page given");

  const std::string_view page = args[i++];
  const auto operands = args.subspan(i);
  const std::size_t wanted = page == "divider" ? 4 : 1;
  if (page != "nearest" && page != "series" && page != "parallel" && page != "divider") {
    return UsageError(err, "unknown page '" + std::string(page) + "'");
  }
  if (operands.size() != wanted) return UsageError(err, "wrong number of values for " + std::string(page));

  TResultsList results;
  const TCalcContext calc{results, mask, ListingLimit(mask, 9.99f), std::string(decimalSeparator)};
  int status = ExitOk;
  std::string failure;
  try {
    if (page == "nearest") CalcNearest(calc, operands[0]);
    else if (page == "series") CalcSeries(calc, operands[0]);
    else if (page == "parallel") CalcParallel(calc, operands[0]);
    else CalcDivider(calc, {operands[0], operands[1], operands[2], operands[3]});
  } catch (const TKelmoraError& error) {
    failure = ReportText(error);
    status = ExitCalculationError;
  }
  for (const auto& line : results.Lines()) out << line << '\n';
  if (status != ExitOk) err << failure << '\n';
  return status;
}

} // namespace kelmora
