// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calc/network/network_limits.h"
#include "calc/parts_set.h"
#include "calc/part_values.h"
#include "calc/tolerance.h"
#include "engine/pref_table.h"

namespace kelmora {

// What the options of one command line say, read from their texts. A page
// reads only the options that apply to it; the others keep these defaults.
struct TCliOptions {
  std::optional<SeriesMask> NamedSeries; // as --series names them
  std::string PartsFile;            // a stock list beside the series
  std::optional<TPartsRange> Range; // narrows the series and the stock list
  std::optional<int> MaxParts;      // the page's own default when not given
  std::optional<float> Target;      // a desired value for the value page
  bool WorstCase = false;           // the worst-case columns
  std::optional<TTolerance> Tolerance; // for every part
  std::string PinCurrent;              // feedback: amperes into the pin, as typed; read by the calculation
  std::optional<TTolerance> VrefTolerance; // feedback: the reference's, for the worst case
  bool TradeOff = false;               // plan: the trade-off after the plan
  std::optional<double> TimeLimit;     // plan: seconds the search may take
};

// The series of a run: those --series names; without it E6, unless a stock
// list alone is asked for.
//   {} -> E6;  {NamedSeries E12} -> E12;  {PartsFile "p.txt"} -> 0;  {NamedSeries E12, PartsFile "p.txt"} -> E12
SeriesMask SelectedSeries(const TCliOptions& options);

// One bit per option; a page names the options that apply to it.
using TOptionSet = unsigned;
namespace CliOption {
inline constexpr TOptionSet Series = 1u << 0;
inline constexpr TOptionSet Parts = 1u << 1;
inline constexpr TOptionSet Range = 1u << 2;
inline constexpr TOptionSet MaxParts = 1u << 3;
inline constexpr TOptionSet Target = 1u << 4;
inline constexpr TOptionSet WorstCase = 1u << 5;
inline constexpr TOptionSet Tolerance = 1u << 6;
inline constexpr TOptionSet PinCurrent = 1u << 7;
inline constexpr TOptionSet VrefTolerance = 1u << 8;
inline constexpr TOptionSet TradeOff = 1u << 9;
inline constexpr TOptionSet TimeLimit = 1u << 10;
} // namespace CliOption

// An option of the command line. A value option takes one value per use
// ("--series E12" or "--series=E12"); --series may be repeated, the others
// take their last use. A flag takes no value. The word after a value option
// is its value unless it is an option itself ("--tolerance", "-h", "--"), so
// that "--target --tolerance 5" is "--target needs a resistance"; "-1" is a value.
struct TCliOption {
  TOptionSet Bit;
  std::string_view Name;      // "--series"
  std::string_view ValueName; // shown in the usage; empty for a flag
  std::string_view Needs;     // what a use without a value lacks: "--series needs " Needs
  // Reads the values of every use, in order (none for a flag), into `options`;
  // gives the problem for a usage error, or an empty text.
  std::string (*Read)(std::span<const std::string> values, TCliOptions& options);
};

// Every option, in the order the usage shows them.
std::span<const TCliOption> CliOptions();

} // namespace kelmora
