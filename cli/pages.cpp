// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "cli/pages.h"

#include <array>
#include <ostream>

#include "calc/calculations.h"

namespace kelmora {
namespace {

void PrintLines(const TResultsList& results, std::ostream& out) {
  for (const auto& line : results.Lines()) out << line << '\n';
}

constexpr std::array<TCliPage, 4> kPages{{
    {"nearest", "VALUE", CliOption::Series,
     [](const TPageInput& in) {
       PrintResultsOf(in, [&](const TCalcContext& calc) { CalcNearest(calc, in.Operands[0]); });
     }},
    {"series", "VALUE", CliOption::Series,
     [](const TPageInput& in) {
       PrintResultsOf(in, [&](const TCalcContext& calc) { CalcSeries(calc, in.Operands[0]); });
     }},
    {"parallel", "VALUE", CliOption::Series,
     [](const TPageInput& in) {
       PrintResultsOf(in, [&](const TCalcContext& calc) { CalcParallel(calc, in.Operands[0]); });
     }},
    {"divider", "RATIO DIVISOR ROMAX ROMIN", CliOption::Series,
     [](const TPageInput& in) {
       PrintResultsOf(in, [&](const TCalcContext& calc) {
         CalcDivider(calc, {in.Operands[0], in.Operands[1], in.Operands[2], in.Operands[3]});
       });
     }},
}};

} // namespace

std::size_t OperandCount(const TCliPage& page) {
  std::size_t count = 0;
  bool inWord = false;
  for (const char c : page.Operands) {
    if (c != ' ' && !inWord) ++count;
    inWord = c != ' ';
  }
  return count;
}

std::span<const TCliPage> CliPages() { return kPages; }

void PrintResultsOf(const TPageInput& input, const std::function<void(const TCalcContext&)>& calculation) {
  TResultsList results;
  const TCalcContext calc{results, input.Options.Mask, ListingLimit(input.Options.Mask, StartErrLimit),
                          std::string(input.DecimalSeparator)};
  try {
    calculation(calc);
  } catch (...) {
    PrintLines(results, input.Out);
    throw;
  }
  PrintLines(results, input.Out);
}

} // namespace kelmora
