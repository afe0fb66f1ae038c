// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <array>
#include <clocale>
#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "calc/calculations.h"
#include "cli/cli.h"
#include "engine/errors.h"

namespace kelmora {
namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome RunArgs(std::vector<std::string_view> args, std::string_view separator = ".") {
  std::ostringstream out, err;
  const int status = RunCli(args, out, err, separator);
  return {status, out.str(), err.str()};
}

TEST(Cli, PrintsTheResultsListInOrder) {
  struct Case { std::vector<std::string_view> args; const char* out; };
  const Case kCases[] = {
      {{"--series", "E12", "nearest", "1k23"}, "2.44-\t1k2 \n21.95 \t1k5 \n"},
      {{"nearest", "1k1"}, "36.36 \t1k5 \n9.09-\t1k  \n"},
      {{"nearest", "abc"}, "Dummy\n"},
      {{"--series=e12", "series", "1k"}, "0.00 \t820R\t180R\n1.00 \t680R\t330R\n3.00 \t560R\t470R\n"},
      {{"--series", "E6", "parallel", "1k"}, "3.13 \t1k5 \t3k3 \n"},
      {{"--series", "e6", "--series", "E12", "nearest", "1k23"}, "2.44-\t1k2 \n21.95 \t1k5 \n"},
      {{"--series", "E6,e192", "nearest", "1k23"}, "0.00 \t1k23\n0.81 \t1k24\n1.63-\t1k21\n"},
      {{"divider", "0.3", "1", "5k", "2k"}, "3.98 \t15k \t6k8 \t4k68\n6.58 \t10k \t4k7 \t3k2 \n8.91 \t6k8 \t3k3 \t2k22\n"},
      {{"divider", "1", "1", "10k", "1k"}, "Ratio must be < 1\n"},
      {{"--", "nearest", "1k"}, "0.00 \t1k  \n32.00-\t680R\n50.00 \t1k5 \n"},
  };
  for (const auto& c : kCases) {
    const Outcome outcome = RunArgs(c.args);
    EXPECT_EQ(outcome.status, ExitOk) << c.args.back();
    EXPECT_EQ(outcome.out, c.out) << c.args.back();
    EXPECT_EQ(outcome.err, "");
  }
}

TEST(Cli, CalculationErrorsGoToStandardErrorWithStatusOne) {
  struct Case { std::vector<std::string_view> args; const char* err; };
  const std::string forty(40, '1');
  const Case kCases[] = {
      {{"nearest", forty}, "Floating point overflow.\n"},
      {{"divider", "abc", "1", "10k", "1k"}, "'abc' is not a valid floating point value.\n"},
      {{"divider", "-1", "2", "10k", "1k"}, "Floating point overflow.\n"}, // -1 is a number, not an option
      {{"divider", "0.5", "0", "10k", "1k"}, "Floating point division by zero.\n"},
  };
  for (const auto& c : kCases) {
    const Outcome outcome = RunArgs(c.args);
    EXPECT_EQ(outcome.status, ExitCalculationError);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, c.err);
  }
}

// The walk up to 10^38 overflows partway: the lines found until then are
// printed, in the list's order, before the error.
TEST(Cli, LinesFoundBeforeAnErrorArePrintedFirst) {
  const std::string roMax = "1" + std::string(38, '0');
  const Outcome outcome = RunArgs({"divider", "0.9", "1", roMax, "1"});
  EXPECT_EQ(outcome.status, ExitCalculationError);
  EXPECT_EQ(outcome.err, "Floating point overflow.\n");

  TResultsList results;
  EXPECT_THROW(CalcDivider({results, Series::E6, ListingLimit(Series::E6, 9.99f), "."}, {"0.9", "1", roMax, "1"}),
               TKelmoraError);
  ASSERT_EQ(results.Count(), 450u);
  std::string lines;
  for (const auto& line : results.Lines()) lines += line + '\n';
  EXPECT_EQ(outcome.out, lines);
}

TEST(Cli, UsageErrorsExplainThemselves) {
  struct Case { std::vector<std::string_view> args; const char* problem; };
  const Case kCases[] = {
      {{}, "no page given"},
      {{"--series", "E6"}, "no page given"},
      {{"nearest"}, "wrong number of values for nearest"},
      {{"divider", "0.5", "1", "10k"}, "wrong number of values for divider"},
      {{"nearest", "1k", "2k"}, "wrong number of values for nearest"},
      {{"sum", "1k"}, "unknown page 'sum'"},
      {{"--series", "E7", "nearest", "1k"}, "unknown series 'E7'"},
      {{"--series", "E6,", "nearest", "1k"}, "unknown series ''"},
      {{"--series"}, "--series needs a list of series"},
      {{"-x", "nearest", "1k"}, "unknown option '-x'"},
  };
  for (const auto& c : kCases) {
    const Outcome outcome = RunArgs(c.args);
    EXPECT_EQ(outcome.status, ExitUsageError) << c.problem;
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find(c.problem), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("Usage: kelmora-cli"), std::string::npos);
  }
  const Outcome help = RunArgs({"--help"});
  EXPECT_EQ(help.status, ExitOk);
  EXPECT_NE(help.out.find("divider RATIO DIVISOR ROMAX ROMIN"), std::string::npos);
}

// Runs the installed program under an environment prefix; gives its status and standard output.
Outcome RunProgram(const std::string& environment, const std::string& arguments) {
  const std::string command = environment + " '" KELMORA_CLI_PATH "' " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  std::array<char, 256> buffer{};
  while (const auto read = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), read);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, ""};
}

TEST(CliProgram, ExitStatuses) {
  EXPECT_EQ(RunProgram("", "--series E12 nearest 1k23").out, "2.44-\t1k2 \n21.95 \t1k5 \n");
  EXPECT_EQ(RunProgram("", "nearest " + std::string(40, '9')).status, ExitCalculationError);
  EXPECT_EQ(RunProgram("", "frobnicate").status, ExitUsageError);
}

TEST(CliProgram, FollowsTheLocaleDecimalSeparator) {
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
  std::setlocale(LC_NUMERIC, "C");
  const Outcome outcome = RunProgram("LC_ALL=de_DE.UTF-8", "divider 0,5 1 10k 1k");
  EXPECT_EQ(outcome.status, ExitOk);
  EXPECT_EQ(outcome.out.substr(0, 20), "0,00-\t10k \t10k \t5k  ");
  EXPECT_EQ(RunProgram("LC_ALL=de_DE.UTF-8", "divider 0.5 1 10k 1k").status, ExitCalculationError);
}

} // namespace
} // namespace kelmora
