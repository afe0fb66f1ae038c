// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "cli/pages.h"

#include <array>
#include <ostream>

#include "calc/calculations.h"
#include "engine/marking_code.h"
#include "engine/value_text.h"

namespace kelmora {
namespace {

void PrintLines(const TResultsList& results, std::ostream& out) {
  for (const auto& line : results.Lines()) out << line << '\n';
}

// The letter code without FormatValue's trailing blanks: "4k7".
std::string LetterCode(float value) {
  std::string text = FormatValue(value);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// One line per form: the colour bands and the SMD code, or that there is
// none, and the EIA-96 code where it applies.
void RunCode(const TPageInput& in) {
  const float value = ParseValue(in.Operands[0]);
  if (value == 0) {
    in.Out << "Dummy\n";
    return;
  }
  const SeriesMask mask = in.Options.Mask;
  const auto bands = BandColours(value, mask);
  in.Out << "bands\t" << (bands ? BandText(*bands) : "no colour code") << '\n';
  const auto smd = SmdCode(value, mask);
  in.Out << "smd\t" << (smd ? *smd : "no SMD code") << '\n';
  if (const auto eia96 = Eia96Code(value, mask)) in.Out << "eia96\t" << *eia96 << '\n';
}

void RunDecode(const TPageInput& in) { in.Out << LetterCode(DecodeMarking(in.Operands[0])) << '\n'; }

constexpr std::array<TCliPage, 6> kPages{{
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
    {"code", "VALUE", CliOption::Series, RunCode},
    {"decode", "CODE", 0, RunDecode},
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
