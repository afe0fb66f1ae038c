// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
//
// The pages feedback, gain and ratio: each line checked against the
// definition of its form at the values of its own legs, and the best line of
// each part count against an enumeration of every pair of legs.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "calc/parts_set.h"
#include "cli/cli.h"
#include "tests/cli/cli_run.h"
#include "engine/float_rules.h"
#include "engine/network.h"
#include "engine/network_text.h"
#include "engine/value_text.h"
#include "tests/support/network_reference.h"

namespace kelmora {
namespace {

using Outcome = testing::TCliOutcome;
using testing::RunArgs;
using testing::Split;

std::string Joined(const std::vector<std::string>& args) {
  std::string text;
  for (const auto& arg : args) text += (text.empty() ? "" : " ") + arg;
  return text;
}

// What a command line asks of a form, in numbers: the definition the lines are checked against.
struct TFormQuery {
  char Form;               // 'f' feedback, 'g' gain, 'r' ratio
  long double Target;      // VOUT, G or K
  long double Vref = 0;    // feedback
  long double Pin = 0;     // feedback: amperes into the pin
  long double RoMin = 0;
  long double RoMax = 1e9L;

  long double Achieved(long double r1, long double r2) const {
    if (Form == 'f') return Vref * (1 + r1 / r2) + Pin * r1;
    if (Form == 'g') return 1 + r1 / r2;
    return r1 / r2;
  }
};

// An error column, "0.0123-" or "1.23 ": the signed percentage and half a unit of its last digit.
struct TColumn {
  long double Percent;
  long double HalfUnit;
};
TColumn ReadErrorColumn(const std::string& text) {
  const std::string digits = text.substr(0, text.size() - 1);
  const auto point = digits.find('.');
  const long double decimals = point == std::string::npos ? 0 : static_cast<long double>(digits.size() - point - 1);
  const long double magnitude = std::stold(digits);
  return {text.back() == '-' ? -magnitude : magnitude, 0.5L * std::pow(10.0L, -decimals)};
}

// The column stands for `percent`: the same value to its last digit, and "-"
// below the target ("-" too for an exact 0, as on divider lines). How many
// digits it shows is the error column's concern.
void ExpectColumnOf(const std::string& column, long double percent, const std::string& context) {
  const TColumn read = ReadErrorColumn(column);
  EXPECT_LE(std::fabs(std::fabs(read.Percent) - std::fabs(percent)), read.HalfUnit * (1 + 1e-9L) + 1e-15L)
      << column << " for " << percent << ": " << context;
  if (std::fabs(percent) > 1e-12L) {
    EXPECT_EQ(column.back() == '-', percent < 0) << column << ": " << context;
  }
}

// The achieved column: fixed notation, four significant digits, the value to its last one.
void ExpectAchievedColumn(const std::string& column, long double achieved, const std::string& context) {
  const auto first = column.find_first_not_of("0.");
  ASSERT_NE(first, std::string::npos) << column << ": " << context;
  const auto digits = std::count_if(column.begin() + static_cast<std::ptrdiff_t>(first), column.end(),
                                    [](char c) { return c >= '0' && c <= '9'; });
  EXPECT_EQ(digits, 4) << column << ": " << context;
  const auto point = column.find('.');
  const long double decimals = point == std::string::npos ? 0 : static_cast<long double>(column.size() - point - 1);
  EXPECT_LE(std::fabs(std::stold(column) - achieved), 0.5L * std::pow(10.0L, -decimals) * (1 + 1e-9L))
      << column << " for " << achieved << ": " << context;
}

std::ptrdiff_t PartCount(const std::string& leg) {
  return 1 + std::count_if(leg.begin(), leg.end(), [](char c) { return c == '+' || c == '|'; });
}

// |e| of the `count` best pairs of legs of exactly `parts` parts (legs of one
// or two) whose RO lies in range, smallest first, by trying every pair.
std::vector<long double> ReferenceBestErrors(const testing::TNetworkCatalogue& legs, const TFormQuery& query,
                                             int parts, std::size_t count) {
  std::vector<long double> errors;
  for (int r1Parts = 1; r1Parts <= 2; ++r1Parts) {
    const int r2Parts = parts - r1Parts;
    if (r2Parts < 1 || r2Parts > 2) continue;
    for (const auto& r1 : legs.OfParts(r1Parts)) {
      for (const auto& r2 : legs.OfParts(r2Parts)) {
        const long double a = r1.Ranked.Value, b = r2.Ranked.Value;
        const long double ro = a * b / (a + b);
        if (ro < query.RoMin || ro > query.RoMax) continue;
        errors.push_back(std::fabs((query.Achieved(a, b) - query.Target) / query.Target));
      }
    }
  }
  std::sort(errors.begin(), errors.end());
  errors.resize(std::min(count, errors.size()));
  return errors;
}

// Over E6 from 1k to 10k: five lines for each part count from 2 to --max-parts
// (2 without it), R1 and R2 of that many parts together, RO in range, each
// line's error and achieved quantity those of its own legs, and the lines of
// a count the best five that every pair of legs gives.
TEST(CliLegForms, EachLineIsWhatItsLegsAchieveAndTheBestOfItsCount) {
  struct Case {
    std::vector<std::string> args;
    TFormQuery query;
    int maxParts;
  };
  const std::vector<std::string> e6 = {"--series", "E6", "--range", "1k..10k"};
  const auto with = [&](std::vector<std::string> args) {
    args.insert(args.begin(), e6.begin(), e6.end());
    return args;
  };
  const Case kCases[] = {
      {with({"feedback", "0.8", "3.3", "10k", "0"}), {'f', 3.3L, 0.8L, 0, 0, 1e4L}, 2},
      {with({"feedback", "0.8", "3.3", "10k", "0", "--max-parts", "3"}), {'f', 3.3L, 0.8L, 0, 0, 1e4L}, 3},
      {with({"feedback", "1.25", "5", "3k", "1k", "--max-parts", "4"}), {'f', 5, 1.25L, 0, 1e3L, 3e3L}, 4},
      // a pin current large enough to move the lines: 100u through an R1 of some kilohms
      {with({"feedback", "0.8", "3.3", "1G", "0", "--pin-current", "100u", "--max-parts", "3"}),
       {'f', 3.3L, 0.8L, 100e-6L}, 3},
      {with({"feedback", "0.8", "3.3", "1G", "0", "--pin-current", "-0.0001", "--max-parts", "4"}),
       {'f', 3.3L, 0.8L, -100e-6L}, 4},
      {with({"gain", "11", "1G", "0"}), {'g', 11}, 2},
      {with({"gain", "4.3", "5k", "1k", "--max-parts", "4"}), {'g', 4.3L, 0, 0, 1e3L, 5e3L}, 4},
      {with({"ratio", "0.37", "1G", "0", "--max-parts", "3"}), {'r', 0.37L}, 3},
      {with({"ratio", "7.5", "1G", "0", "--max-parts", "4"}), {'r', 7.5L}, 4},
  };
  const testing::TNetworkCatalogue legs(PartsFromSelection(Series::E6, 1000, 10000), 2);
  for (const auto& c : kCases) {
    const std::string context = Joined(c.args);
    const Outcome outcome = RunArgs(c.args);
    ASSERT_EQ(outcome.status, ExitOk) << context << "\n" << outcome.err;
    EXPECT_EQ(outcome.err, "") << context;
    const std::vector<std::string> lines = Split(outcome.out, '\n');
    ASSERT_EQ(lines.size(), 5u * static_cast<std::size_t>(c.maxParts - 1)) << context << "\n" << outcome.out;
    for (int parts = 2; parts <= c.maxParts; ++parts) {
      const std::vector<long double> best = ReferenceBestErrors(legs, c.query, parts, 5);
      ASSERT_EQ(best.size(), 5u) << context;
      for (std::size_t rank = 0; rank < 5; ++rank) {
        const std::string& line = lines[static_cast<std::size_t>(parts - 2) * 5 + rank];
        const std::string lineContext = context + ": " + line;
        const std::vector<std::string> columns = Split(line, '\t');
        ASSERT_EQ(columns.size(), 5u) << lineContext;
        EXPECT_EQ(PartCount(columns[1]) + PartCount(columns[2]), parts) << lineContext;
        const long double r1 = NetworkValue(ReadNetwork(columns[1]));
        const long double r2 = NetworkValue(ReadNetwork(columns[2]));
        const long double ro = r1 * r2 / (r1 + r2);
        EXPECT_TRUE(ro >= c.query.RoMin && ro <= c.query.RoMax) << lineContext;
        EXPECT_EQ(columns[3], FormatValue(Store(ro))) << lineContext;
        const long double achieved = c.query.Achieved(r1, r2);
        ExpectAchievedColumn(columns[4], achieved, lineContext);
        const long double e = (achieved - c.query.Target) / c.query.Target;
        ExpectColumnOf(columns[0], 100 * e, lineContext);
        // The rank's |e| is the enumeration's, to many more digits than the column shows.
        EXPECT_LE(std::fabs(std::fabs(e) - best[rank]), 1e-15L * (1 + best[rank])) << lineContext << " rank " << rank;
      }
    }
  }
}

// Without --max-parts the pages list two parts, as --max-parts 2 does.
TEST(CliLegForms, TwoPartsUnlessToldOtherwise) {
  const std::vector<std::vector<std::string>> kCommands = {
      {"feedback", "0.8", "3.3", "100k", "1k"},
      {"gain", "11", "100k", "1k"},
      {"ratio", "2.2", "100k", "1k"},
  };
  for (const auto& command : kCommands) {
    std::vector<std::string> two = command;
    two.insert(two.end(), {"--max-parts", "2"});
    const Outcome plain = RunArgs(command);
    EXPECT_EQ(plain.status, ExitOk) << Joined(command);
    EXPECT_EQ(Split(plain.out, '\n').size(), 5u) << Joined(command) << "\n" << plain.out;
    EXPECT_EQ(plain.out, RunArgs(two).out) << Joined(command);
  }
}

// The pin current is the same current however it is written.
TEST(CliLegForms, APinCurrentInLetterCodeIsTheNumberItSpells) {
  struct Case { const char* letterCode; const char* number; };
  constexpr Case kCases[] = {{"50n", "0.00000005"}, {"-1u", "-0.000001"}, {"20u", "0.00002"}, {"0", "0.0"}};
  for (const auto& c : kCases) {
    const auto run = [](const char* pin) {
      return RunArgs({"--series", "E24", "--range", "100R..100k", "feedback", "1.25", "5", "10k", "1k", "--pin-current", pin,
                     "--max-parts", "3"});
    };
    const Outcome letters = run(c.letterCode);
    EXPECT_EQ(letters.status, ExitOk) << c.letterCode << "\n" << letters.err;
    EXPECT_EQ(Split(letters.out, '\n').size(), 10u) << c.letterCode;
    EXPECT_EQ(letters.out, run(c.number).out) << c.letterCode;
  }
  // and it is handed over: 20u through R1 moves the lines
  const auto lines = [](std::vector<std::string> extra) {
    std::vector<std::string> args = {"--series", "E24", "--range", "100R..100k", "feedback", "1.25", "5", "10k", "1k"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunArgs(args).out;
  };
  EXPECT_NE(lines({"--pin-current", "20u"}), lines({}));
  EXPECT_EQ(lines({"--pin-current", "0"}), lines({}));
}

// --worst-case adds the error of the lowest and of the highest quantity: the
// parts at the ends of --tolerance, VREF at the ends of --vref-tolerance; R2
// high lowers it, and R1 low unless a negative pin current turns it round.
TEST(CliLegForms, WorstCaseColumnsAreTheEndsOfTheQuantity) {
  struct Case {
    std::vector<std::string> args;
    TFormQuery query;
    long double partTolerance; // fraction
    long double vrefTolerance;
  };
  const std::vector<std::string> e12 = {"--series", "E12", "--range", "1k..100k", "--worst-case"};
  const auto with = [&](std::vector<std::string> args) {
    args.insert(args.begin(), e12.begin(), e12.end());
    return args;
  };
  const Case kCases[] = {
      {with({"gain", "11", "100k", "1k", "--tolerance", "1", "--max-parts", "3"}), {'g', 11}, 0.01L, 0},
      {with({"ratio", "0.37", "100k", "1k", "--tolerance", "5"}), {'r', 0.37L}, 0.05L, 0},
      {{"--series", "E24", "--range", "1k..10k", "ratio", "3", "100k", "1k", "--max-parts", "4", "--worst-case"},
       {'r', 3}, 0.05L, 0}, // E24's own 5 %
      {with({"feedback", "0.8", "3.3", "100k", "1k", "--tolerance", "0", "--vref-tolerance", "1"}),
       {'f', 3.3L, 0.8L}, 0, 0.01L},
      {with({"feedback", "0.8", "3.3", "100k", "1k", "--tolerance", "1", "--vref-tolerance", "2", "--max-parts", "3"}),
       {'f', 3.3L, 0.8L}, 0.01L, 0.02L},
      {with({"feedback", "0.8", "3.3", "100k", "1k", "--tolerance", "1", "--pin-current", "-50u", "--max-parts", "3"}),
       {'f', 3.3L, 0.8L, -50e-6L}, 0.01L, 0},
      {with({"feedback", "1.25", "5", "1M", "1k", "--tolerance", "2", "--pin-current", "10u"}),
       {'f', 5, 1.25L, 10e-6L}, 0.02L, 0},
  };
  for (const auto& c : kCases) {
    const std::string context = Joined(c.args);
    const Outcome outcome = RunArgs(c.args);
    ASSERT_EQ(outcome.status, ExitOk) << context << "\n" << outcome.err;
    const std::vector<std::string> lines = Split(outcome.out, '\n');
    ASSERT_FALSE(lines.empty()) << context;
    for (const std::string& line : lines) {
      const std::vector<std::string> columns = Split(line, '\t');
      ASSERT_EQ(columns.size(), 7u) << context << ": " << line;
      const long double r1 = NetworkValue(ReadNetwork(columns[1]));
      const long double r2 = NetworkValue(ReadNetwork(columns[2]));
      const long double t = c.partTolerance;
      TFormQuery low = c.query, high = c.query;
      low.Vref *= 1 - c.vrefTolerance;
      high.Vref *= 1 + c.vrefTolerance;
      const long double lowest = std::min(low.Achieved(r1 * (1 - t), r2 * (1 + t)), low.Achieved(r1 * (1 + t), r2 * (1 + t)));
      const long double highest =
          std::max(high.Achieved(r1 * (1 - t), r2 * (1 - t)), high.Achieved(r1 * (1 + t), r2 * (1 - t)));
      const auto percent = [&](long double value) { return 100 * (value - c.query.Target) / c.query.Target; };
      ExpectColumnOf(columns[5], percent(lowest), context + ": " + line + " (low)");
      ExpectColumnOf(columns[6], percent(highest), context + ": " + line + " (high)");
    }
  }
}

// The reference's tolerance widens the band of the very same line.
TEST(CliLegForms, TheReferencesToleranceWidensTheBand) {
  const std::vector<std::string> base = {"--series", "E96", "--range", "1k..100k", "feedback", "0.8", "3.3", "100k", "1k",
                                         "--worst-case", "--max-parts", "3"};
  std::vector<std::string> withVref = base;
  withVref.insert(withVref.end(), {"--vref-tolerance", "0.5"});
  const std::vector<std::string> without = Split(RunArgs(base).out, '\n');
  const std::vector<std::string> with = Split(RunArgs(withVref).out, '\n');
  ASSERT_EQ(with.size(), 10u);
  ASSERT_EQ(without.size(), with.size());
  for (std::size_t i = 0; i < with.size(); ++i) {
    const std::vector<std::string> a = Split(without[i], '\t');
    const std::vector<std::string> b = Split(with[i], '\t');
    ASSERT_EQ(a.size(), 7u) << without[i];
    ASSERT_EQ(b.size(), 7u) << with[i];
    EXPECT_TRUE(std::equal(a.begin(), a.begin() + 5, b.begin())) << without[i] << "\n" << with[i];
    EXPECT_LT(ReadErrorColumn(b[5]).Percent, ReadErrorColumn(a[5]).Percent) << with[i];
    EXPECT_GT(ReadErrorColumn(b[6]).Percent, ReadErrorColumn(a[6]).Percent) << with[i];
  }
}

// Input a form cannot use: its message naming the input, status 1, no line.
TEST(CliLegForms, BadInputIsACalculationError) {
  struct Case { std::vector<std::string> args; const char* err; std::string_view separator = "."; };
  const Case kCases[] = {
      {{"gain", "1", "100k", "1k"}, "Gain must be above 1: '1'.\n"},
      {{"gain", "0.5", "100k", "1k", "--max-parts", "3"}, "Gain must be above 1: '0.5'.\n"},
      {{"ratio", "0", "100k", "1k"}, "Ratio must be above 0: '0'.\n"},
      {{"ratio", "--", "-2", "100k", "1k"}, "Ratio must be above 0: '-2'.\n"},
      {{"feedback", "3", "3", "100k", "1k"}, "Vout must be above Vref: '3'.\n"},
      {{"feedback", "1.25", "1", "100k", "1k", "--max-parts", "4"}, "Vout must be above Vref: '1'.\n"},
      {{"feedback", "0", "3.3", "100k", "1k"}, "Vref must be above 0: '0'.\n"},
      {{"feedback", "-1", "3.3", "100k", "1k"}, "Vref must be above 0: '-1'.\n"},
      {{"feedback", "0.8", "3.3", "100k", "1k", "--pin-current", "-1m"}, "Pin current makes every Vout negative: '-1m'.\n"},
      {{"feedback", "0.8", "3.3", "100k", "1k", "--pin-current", "abc"}, "'abc' is not a valid floating point value.\n"},
      {{"feedback", "x", "3.3", "100k", "1k"}, "'x' is not a valid floating point value.\n"},
      {{"feedback", "0.8", "3v3", "100k", "1k"}, "'3v3' is not a valid floating point value.\n"},
      {{"gain", "11x", "100k", "1k"}, "'11x' is not a valid floating point value.\n"},
      {{"ratio", "", "100k", "1k"}, "'' is not a valid floating point value.\n"},
      {{"ratio", "2\x1b[2J", "100k", "1k"}, "'2\\x1b[2J' is not a valid floating point value.\n"},
      // the locale's separator and no other
      {{"gain", "4.3", "100k", "1k"}, "'4.3' is not a valid floating point value.\n", ","},
      {{"feedback", "0,8", "3.3", "100k", "1k"}, "'0,8' is not a valid floating point value.\n"},
      {{"feedback", "0.8", "3,3", "100k", "1k"}, "'3,3' is not a valid floating point value.\n"},
  };
  for (const auto& c : kCases) {
    const Outcome outcome = RunArgs(c.args, c.separator);
    EXPECT_EQ(outcome.status, ExitCalculationError) << Joined(c.args);
    EXPECT_EQ(outcome.err, c.err) << Joined(c.args);
    EXPECT_EQ(outcome.out, "") << Joined(c.args);
  }
  // The same texts in the locale's own form are sound, and its lines write its separator.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"feedback", "0,8", "3,3", "100k", "1k"},
                                               std::vector<std::string>{"gain", "4,3", "100k", "1k"}}) {
    const Outcome comma = RunArgs(args, ",");
    EXPECT_EQ(comma.status, ExitOk) << Joined(args) << "\n" << comma.err;
    EXPECT_EQ(Split(comma.out, '\n').size(), 5u) << Joined(args);
    EXPECT_EQ(comma.out.find('.'), std::string::npos) << comma.out;
  }
}

// The first line of a usage error is the problem alone; status 2, no line.
TEST(CliLegForms, UsageErrors) {
  struct Case { std::vector<std::string> args; const char* problem; };
  const Case kCases[] = {
      {{"feedback", "0.8", "3.3", "100k"}, "wrong number of values for feedback"},
      {{"gain", "11", "100k", "1k", "0"}, "wrong number of values for gain"},
      {{"ratio"}, "wrong number of values for ratio"},
      {{"ratio", "2", "100k", "1k", "--max-parts", "1"}, "--max-parts needs a number from 2 to 4 on ratio: '1'"},
      {{"feedback", "0.8", "3.3", "100k", "1k", "--max-parts", "1"}, "--max-parts needs a number from 2 to 4 on feedback: '1'"},
      {{"gain", "11", "100k", "1k", "--max-parts", "5"}, "--max-parts needs a number from 2 to 4 on gain: '5'"},
      {{"gain", "11", "100k", "1k", "--frob"}, "unknown option '--frob'"},
      {{"gain", "11", "100k", "1k", "--pin-current", "1u"}, "--pin-current does not apply to gain"},
      {{"ratio", "2", "100k", "1k", "--worst-case", "--vref-tolerance", "1"}, "--vref-tolerance does not apply to ratio"},
      {{"divider", "0.5", "1", "100k", "1k", "--pin-current", "1u"}, "--pin-current does not apply to divider"},
      {{"feedback", "0.8", "3.3", "100k", "1k", "--worst-case", "--vref-tolerance", "100"},
       "--vref-tolerance needs a percentage from 0 up to below 100: '100'"},
      {{"feedback", "0.8", "3.3", "100k", "1k", "--worst-case", "--vref-tolerance", "-1"},
       "--vref-tolerance needs a percentage from 0 up to below 100: '-1'"},
      {{"feedback", "0.8", "3.3", "100k", "1k", "--worst-case", "--vref-tolerance", "1%"},
       "--vref-tolerance needs a percentage from 0 up to below 100: '1%'"},
      {{"feedback", "0.8", "3.3", "100k", "1k", "--worst-case", "--vref-tolerance"}, "--vref-tolerance needs a percentage"},
      {{"feedback", "0.8", "3.3", "100k", "1k", "--vref-tolerance", "1"}, "--vref-tolerance needs --worst-case on feedback"},
      {{"feedback", "0.8", "3.3", "100k", "1k", "--tolerance", "1"}, "--tolerance needs --worst-case on feedback"},
      {{"feedback", "0.8", "3.3", "100k", "1k", "--pin-current"}, "--pin-current needs a current in amperes"},
      {{"feedback", "0.8", "3.3", "100k", "1k", "--pin-current", ""}, "--pin-current needs a current in amperes"},
      {{"feedback", "0.8", "3.3", "100k", "1k", "--pin-current", "--worst-case"}, "--pin-current needs a current in amperes"},
  };
  for (const auto& c : kCases) {
    const Outcome outcome = RunArgs(c.args);
    EXPECT_EQ(outcome.status, ExitUsageError) << Joined(c.args);
    EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')), std::string("kelmora-cli: ") + c.problem) << Joined(c.args);
    EXPECT_NE(outcome.err.find("Usage: kelmora-cli"), std::string::npos);
    EXPECT_EQ(outcome.out, "") << Joined(c.args);
  }
  const std::string usage = RunArgs({"--help"}).out;
  for (const char* page : {"[--pin-current A] [--vref-tolerance PCT] feedback VREF VOUT ROMAX ROMIN\n",
                           "[--max-parts ...] [--worst-case] [--tolerance ...] gain G ROMAX ROMIN\n",
                           "[--max-parts ...] [--worst-case] [--tolerance ...] ratio K ROMAX ROMIN\n"}) {
    EXPECT_NE(usage.find(page), std::string::npos) << page << usage;
  }
}

// ROMAX and ROMIN are read as the window's edits read them, with the same warning.
TEST(CliLegForms, ResistanceOperandsAreWarnedOfAsTheDividersAre) {
  struct Case { std::vector<std::string> args; std::vector<std::string> readAs; const char* warning; };
  const Case kCases[] = {
      {{"feedback", "0.8", "3.3", "10 0k", "1k"}, {"feedback", "0.8", "3.3", "100k", "1k"},
       "kelmora-cli: '10 0k' read as 100k: ' ' skipped\n"},
      {{"gain", "11", "100k", "1,0k"}, {"gain", "11", "100k", "10k"}, "kelmora-cli: '1,0k' read as 10k: ',' skipped\n"},
      {{"ratio", "2", "1M0k", "1k"}, {"ratio", "2", "1k0", "1k"},
       "kelmora-cli: '1M0k' read as 1k: only the last letter, 'k', sets the factor\n"},
  };
  for (const auto& c : kCases) {
    const Outcome outcome = RunArgs(c.args);
    const Outcome readAs = RunArgs(c.readAs);
    EXPECT_EQ(outcome.err, c.warning) << Joined(c.args);
    EXPECT_EQ(readAs.err, "") << Joined(c.readAs);
    EXPECT_EQ(outcome.out, readAs.out) << Joined(c.args);
    EXPECT_EQ(outcome.status, readAs.status) << Joined(c.args);
  }
  // the form's own numbers are no letter code: they get no warning, an error if anything
  EXPECT_EQ(RunArgs({"gain", "11", "100k", "1k"}).err, "");
}

} // namespace
} // namespace kelmora
