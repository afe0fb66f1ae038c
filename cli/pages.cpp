// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "cli/pages.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <charconv>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "calc/calculations.h"
#include "calc/network/divider_calc.h"
#include "calc/network/leg_form_calc.h"
#include "calc/network/network_calc.h"
#include "calc/parts_set.h"
#include "calc/plan/need_lines.h"
#include "calc/plan/plan_file.h"
#include "calc/plan/plan_run.h"
#include "calc/part_values.h"
#include "calc/stock_file.h"
#include "calc/worst_case.h"
#include "engine/errors.h"
#include "engine/float_rules.h"
#include "engine/marking_code.h"
#include "engine/network_text.h"
#include "engine/value_text.h"

namespace kelmora {
namespace {

// How long a plan's search may take unless --time-limit says.
constexpr double DefaultPlanSeconds = 10;

// The tolerance of each part: --tolerance for all, else that of the tightest
// selected series that has it; a stock part in none of them takes 1 %.
TTolerances TolerancesOf(const TCliOptions& options) { return {SelectedSeries(options), options.Tolerance}; }

// The list's lines, with the worst-case columns when they were asked for.
void PrintLines(const TResultsList& results, const TPageInput& input) {
  const TTolerances tolerances = TolerancesOf(input.Options);
  // Gathered into a few kilobytes for each write to the stream: a long
  // listing is tens of thousands of lines, and every write has its own cost.
  std::array<char, 4096> chunk;
  std::size_t used = 0;
  const auto flush = [&] {
    input.Out.write(chunk.data(), static_cast<std::streamsize>(used));
    used = 0;
  };
  const auto put = [&](std::string_view text) {
    if (used + text.size() > chunk.size()) {
      flush();
      if (text.size() > chunk.size()) {
        input.Out.write(text.data(), static_cast<std::streamsize>(text.size()));
        return;
      }
    }
    std::copy(text.begin(), text.end(), chunk.data() + used);
    used += text.size();
  };
  // Each line is made whole before any of it is written: a line whose
  // worst case fails is not written at all.
  std::string line;
  try {
    for (std::size_t i = 0; i < results.Count(); ++i) {
      line = results.Line(i);
      if (input.Options.WorstCase) {
        const TLineParts parts = results.Parts(i);
        if (const auto worst = WorstCase(parts, tolerances)) {
          line += '\t';
          line += WorstCaseColumns(parts, *worst, input.DecimalSeparator);
        }
      }
      line += '\n';
      put(line);
    }
  } catch (...) {
    // The lines before a failure are printed, as they were line by line.
    flush();
    throw;
  }
  flush();
}

// One line per form: the colour bands and the SMD code, or that there is
// none, and the EIA-96 code where it applies. "0R47" is the E24 value its
// text shows, whichever single ParseValue's rounding lands on.
void RunCode(const TPageInput& in) {
  const float value = ParseShownValue(in.Operands[0]);
  if (value == 0) {
    in.Out << "Dummy\n";
    return;
  }
  const SeriesMask mask = SelectedSeries(in.Options);
  const auto bands = BandColours(value, mask);
  in.Out << "bands\t" << (bands ? BandText(*bands) : "no colour code") << '\n';
  const auto smd = SmdCode(value, mask);
  in.Out << "smd\t" << (smd ? *smd : "no SMD code") << '\n';
  if (const auto eia96 = Eia96Code(value, mask)) in.Out << "eia96\t" << *eia96 << '\n';
}

void RunNetwork(const TPageInput& in) {
  PrintResultsOf(in, [&](const TCalcContext& calc) {
    TNetworkSearch search(PartsSetOf(PartsChoiceOf(calc)));
    CalcNetwork(calc, in.Operands[0], search, in.Options.MaxParts.value_or(DefaultMaxParts));
  });
}

void RunDivider(const TPageInput& in) {
  const TDividerTexts texts{in.Operands[0], in.Operands[1], in.Operands[2], in.Operands[3]};
  PrintResultsOf(in, [&](const TCalcContext& calc) {
    std::optional<TNetworkSearch> search;
    CalcDividerNetworks(
        calc, texts, [&]() -> TNetworkSearch& { return search.emplace(PartsSetOf(PartsChoiceOf(calc))); },
        in.Options.MaxParts.value_or(DefaultDividerParts));
  });
}

// Feedback, gain and ratio: the operands are the form's numbers, then the RO
// bounds. The search is built when the calculation first asks for it, as the divider's is.
void RunLegForm(const TPageInput& in, TLegFormKind kind) {
  const bool feedback = kind == TLegFormKind::Feedback;
  const auto operands = in.Operands.subspan(feedback ? 1 : 0);
  TLegFormTexts texts{kind, operands[0], operands[1], operands[2]};
  if (feedback) {
    texts.Vref = in.Operands[0];
    texts.PinCurrent = in.Options.PinCurrent;
    texts.VrefTolerance = in.Options.VrefTolerance;
  }
  PrintResultsOf(in, [&](const TCalcContext& calc) {
    std::optional<TNetworkSearch> search;
    CalcLegForm(
        calc, texts, [&]() -> TNetworkSearch& { return search.emplace(PartsSetOf(PartsChoiceOf(calc))); },
        in.Options.MaxParts.value_or(DefaultDividerParts));
  });
}

template <TLegFormKind Kind> void RunLegFormOf(const TPageInput& in) { RunLegForm(in, Kind); }

// The value in ohms with up to nine significant digits, "." whatever the locale.
std::string Ohms(long double value) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 9).ptr;
  return std::string(text, end);
}

void RunValue(const TPageInput& in) {
  const TNetwork network = ReadNetwork(in.Operands[0]);
  const long double value = NetworkValue(network);
  in.Out << LetterCode(Store(value)) << '\t' << Ohms(value) << '\n';
  if (in.Options.Target) in.Out << ErrorColumn(PercentError(value, *in.Options.Target), in.DecimalSeparator) << '\n';
  if (in.Options.Tolerance) {
    const auto [low, high] = NetworkEnds(network, {0, in.Options.Tolerance});
    in.Out << "range\t" << LetterCode(Store(low)) << '\t' << LetterCode(Store(high)) << '\n';
  }
}

// The plan of a board's file over the run's parts: one line per need, an
// empty line, the values to buy, and the trade-off when asked for; a plan
// that the time limit cut short says so on standard error.
void RunPlanPage(const TPageInput& in) {
  const TPlanFile plan = ReadPlanFile(in.Operands[0]);
  const TCliOptions& options = in.Options;
  const std::optional<TPartsSet> stock =
      options.PartsFile.empty() ? std::nullopt
                                : std::optional(ReadStockFile(options.PartsFile, TStockFiles::Readable));
  const TPartsChoice parts{SelectedSeries(options), stock ? &*stock : nullptr, options.Range};
  const auto limit = std::chrono::duration<double>(options.TimeLimit.value_or(DefaultPlanSeconds));
  const TPlanAsked asked{options.TradeOff, std::chrono::steady_clock::now() +
                                               std::chrono::duration_cast<std::chrono::steady_clock::duration>(limit)};
  const TPlanReport report = RunPlan(plan, parts, TolerancesOf(options), asked);
  for (const std::string& line : report.Needs) in.Out << line << '\n';
  in.Out << '\n';
  for (const std::string& line : report.Bom) in.Out << line << '\n';
  for (const std::string& line : report.TradeOff) in.Out << line << '\n';
  in.Out.flush();
  for (const std::string& name : report.CutNeeds) {
    in.Err << "not proven best: " << EscapeForMessage(name) << " has more lines within its limit than the "
           << MostNeedLines << " of a part count kept\n";
  }
  if (!report.Proven && report.CutNeeds.empty()) {
    in.Err << "not proven best: at least " << report.LowerBound << " new values are needed\n";
  }
}

void RunDecode(const TPageInput& in) { in.Out << LetterCode(DecodeMarking(in.Operands[0])) << '\n'; }

constexpr TOptionSet kWithParts = CliOption::Series | CliOption::Parts | CliOption::Range;
constexpr TOptionSet kWithWorstCase = kWithParts | CliOption::WorstCase | CliOption::Tolerance;

// The operands read as letter code, as the window's value edits read them.
constexpr unsigned kFirstOperand = 1;
constexpr unsigned kDividerResistances = 0b1100; // ROMAX and ROMIN
constexpr unsigned kFormResistances = 0b110;     // ROMAX and ROMIN after G or K

constexpr TOptionSet kLegForm = kWithWorstCase | CliOption::MaxParts;

constexpr std::array<TCliPage, 12> kPages{{
    {"nearest", "VALUE", kWithParts,
     [](const TPageInput& in) {
       PrintResultsOf(in, [&](const TCalcContext& calc) { CalcNearest(calc, in.Operands[0]); });
     },
     1, kFirstOperand},
    {"series", "VALUE", kWithWorstCase,
     [](const TPageInput& in) {
       PrintResultsOf(in, [&](const TCalcContext& calc) { CalcSeries(calc, in.Operands[0]); });
     },
     1, kFirstOperand},
    {"parallel", "VALUE", kWithWorstCase,
     [](const TPageInput& in) {
       PrintResultsOf(in, [&](const TCalcContext& calc) { CalcParallel(calc, in.Operands[0]); });
     },
     1, kFirstOperand},
    {"divider", "RATIO DIVISOR ROMAX ROMIN", kWithWorstCase | CliOption::MaxParts, RunDivider, DefaultDividerParts,
     kDividerResistances},
    {"feedback", "VREF VOUT ROMAX ROMIN", kLegForm | CliOption::PinCurrent | CliOption::VrefTolerance,
     RunLegFormOf<TLegFormKind::Feedback>, DefaultDividerParts, kDividerResistances},
    {"gain", "G ROMAX ROMIN", kLegForm, RunLegFormOf<TLegFormKind::Gain>, DefaultDividerParts, kFormResistances},
    {"ratio", "K ROMAX ROMIN", kLegForm, RunLegFormOf<TLegFormKind::Ratio>, DefaultDividerParts, kFormResistances},
    {"network", "VALUE", kWithWorstCase | CliOption::MaxParts, RunNetwork, 1, kFirstOperand},
    {"value", "NETWORK", CliOption::Target | CliOption::Tolerance, RunValue},
    {"code", "VALUE", CliOption::Series, RunCode, 1, kFirstOperand},
    {"decode", "CODE", 0, RunDecode},
    {"plan", "FILE", kWithParts | CliOption::Tolerance | CliOption::TradeOff | CliOption::TimeLimit, RunPlanPage},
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
  // Nothing is calculated from a stock list that failed: its error goes up first.
  const TCliOptions& options = input.Options;
  const std::optional<TPartsSet> stock =
      options.PartsFile.empty() ? std::nullopt
                                : std::optional(ReadStockFile(options.PartsFile, TStockFiles::Readable));
  const TPartsChoice parts{SelectedSeries(options), stock ? &*stock : nullptr, options.Range};
  TResultsList results;
  const TCalcContext calc{results, parts.Mask, PartsListingLimit(parts, StartErrLimit),
                          std::string(input.DecimalSeparator), parts.Stock, parts.Range};
  try {
    calculation(calc);
  } catch (...) {
    PrintLines(results, input);
    throw;
  }
  PrintLines(results, input);
}

} // namespace kelmora
