// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <algorithm>
#include <chrono>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "calc/calculations.h"
#include "calc/part_values.h"
#include "calc/stock_file.h"
#include "calc/parts_set.h"
#include "cli/cli.h"
#include "engine/errors.h"
#include "engine/network_text.h"
#include "engine/value_text.h"
#include "tests/support/divider_reference.h"

namespace kelmora {
namespace {

// Checks the command line from its arguments to its exact output, in two ways. RunArgs and
// RunTestPages call RunCli in this process with a table of pages and string streams, and return
// status, output and error text. RunProgram and RunProgramErrors start the built program through a
// shell, for what needs a real process: locale, closed or full output, memory limits and pipes.
// Many tests hold tables of arguments with the text expected back, and StockFile supplies part
// lists as temporary files. Lines go to standard output, messages to standard error.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// The arguments are views, so the strings behind them must live until the call returns; literals
// do, and so does a temporary string written in the call itself. The decimal separator is handed
// in, so these runs need no locale set.
Outcome RunArgs(std::vector<std::string_view> args, std::string_view separator = ".") {
  std::ostringstream out, err;
  const int status = RunCli(CliPages(), args, out, err, separator);
  return {status, out.str(), err.str()};
}

TEST(Cli, PrintsTheResultsListInOrder) {
  struct Case { std::vector<std::string_view> args; const char* out; };
  // A line is the error in percent, a tab, then the parts; a minus after a nonzero number means
  // below the desired value. 1k2 for 1k23 is 30 / 1230 = 2.44 % low, 1k5 is 21.95 % high. The
  // lines stand in text order, not by size of error: the point in 2.44 sorts before the 1 in
  // 21.95, and 36.36 before 9.09.
  const Case kCases[] = {
      {{"--series", "E12", "nearest", "1k23"}, "2.44-\t1k2 \n21.95 \t1k5 \n"},
      {{"nearest", "1k1"}, "36.36 \t1k5 \n9.09-\t1k  \n"},
      {{"nearest", "k"}, "Dummy\n"},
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
  // Forty ones are about 1.1e39, more than the 3.4e38 a single can hold, so reading the value
  // already overflows.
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
  // 1e38 still fits a single, so the text itself is read without an error and the overflow has to
  // come from the walk.
  const std::string roMax = "1" + std::string(38, '0');
  const Outcome outcome = RunArgs({"divider", "0.9", "1", roMax, "1"});
  EXPECT_EQ(outcome.status, ExitCalculationError);
  EXPECT_EQ(outcome.err, "Floating point overflow.\n");

  // The same calculation is run directly as the yardstick. With no --series in the arguments the
  // command uses E6, so the context names E6 and its listing limit; the throw leaves the lines
  // found so far in results.
  TResultsList results;
  EXPECT_THROW(CalcDivider({results, Series::E6, ListingLimit(Series::E6, 9.99f), "."}, {"0.9", "1", roMax, "1"}),
               TKelmoraError);
  // A fixed count keeps the comparison below from passing on two empty texts.
  ASSERT_EQ(results.Count(), 450u);
  std::string lines;
  for (const auto& line : results.Lines()) lines += line + '\n';
  EXPECT_EQ(outcome.out, lines);
}

TEST(Cli, UsageErrorsExplainThemselves) {
  struct Case { std::vector<std::string_view> args; const char* problem; };
  // The trailing comma in 'E6,' makes a second, empty name, which is refused as a series rather
  // than dropped. Options alone, without a page, are an error too.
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

// The first line of a usage error is the problem alone.
std::string ProblemLine(const Outcome& outcome) { return outcome.err.substr(0, outcome.err.find('\n')); }

TEST(Cli, AnOptionWithoutItsValueSaysSo) {
  struct Case { std::vector<std::string_view> args; const char* problem; };
  // A word that looks like an option is not taken as the value of the option before it. In the
  // first case --tolerance stays an option and --target is reported as having no value; if it were
  // swallowed, the message would quote '--tolerance' as a bad resistance. The bare -- is treated
  // the same way.
  const Case kCases[] = {
      {{"--target", "--tolerance", "5", "value", "1k"}, "--target needs a resistance"},
      {{"network", "1k", "--parts", "--max-parts", "2"}, "--parts needs a file"},
      {{"--max-parts", "--worst-case", "network", "1k"}, "--max-parts needs a number from 1 to 4"},
      {{"--range", "-x", "network", "1k"}, "--range needs MIN..MAX"},
      {{"--series", "--", "nearest", "1k"}, "--series needs a list of series"},
      {{"nearest", "1k", "--series"}, "--series needs a list of series"},
      {{"value", "1k", "--tolerance"}, "--tolerance needs a percentage"},
      // A word of "-" and a digit is a value, and so is an empty one.
      {{"network", "1k", "--max-parts", "-1"}, "--max-parts needs a number from 1 to 4: '-1'"},
      {{"series", "1k", "--worst-case", "--tolerance", ""}, "--tolerance needs a percentage from 0 up to below 100: ''"},
  };
  for (const auto& c : kCases) {
    const Outcome outcome = RunArgs(c.args);
    EXPECT_EQ(outcome.status, ExitUsageError) << c.problem;
    EXPECT_EQ(ProblemLine(outcome), std::string("kelmora-cli: ") + c.problem);
    EXPECT_EQ(outcome.out, "");
  }
}

// "--worst-case=false" would turn the worst case on: a flag takes no value.
TEST(Cli, AFlagGivenAValueIsAUsageError) {
  struct Case { std::vector<std::string_view> args; const char* problem; };
  // The value is refused whatever it says, true and the empty text after = included, and whether
  // the option stands before or after the page.
  const Case kCases[] = {
      {{"--worst-case=false", "series", "1k"}, "--worst-case takes no value: 'false'"},
      {{"series", "1k", "--worst-case=0"}, "--worst-case takes no value: '0'"},
      {{"--worst-case=no", "network", "1k"}, "--worst-case takes no value: 'no'"},
      {{"--worst-case=garbage", "series", "1k"}, "--worst-case takes no value: 'garbage'"},
      {{"--worst-case=true", "series", "1k"}, "--worst-case takes no value: 'true'"},
      {{"--worst-case=", "series", "1k"}, "--worst-case takes no value: ''"},
      {{"--help=x"}, "--help takes no value: 'x'"},
      {{"--version=false"}, "--version takes no value: 'false'"},
      {{"nearest", "1k", "--help="}, "--help takes no value: ''"},
      {{"--worst-case=\x1b[2J", "series", "1k"}, "--worst-case takes no value: '\\x1b[2J'"},
  };
  for (const auto& c : kCases) {
    const Outcome outcome = RunArgs(c.args);
    EXPECT_EQ(outcome.status, ExitUsageError) << c.problem;
    EXPECT_EQ(ProblemLine(outcome), std::string("kelmora-cli: ") + c.problem);
    EXPECT_EQ(outcome.out, "");
  }
  // After "--" it is a page's value, and a value option's value may hold "=".
  EXPECT_EQ(RunArgs({"nearest", "--", "--worst-case=1"}).status, ExitOk);
  EXPECT_EQ(RunArgs({"--series=E12", "--worst-case", "series", "1k"}).status, ExitOk);
}

TEST(Cli, MessagesQuoteInputWithControlBytesEscaped) {
  using namespace std::string_literals;
  struct Case { std::vector<std::string> args; int status; std::string firstLine; };
  // CR, tab and NUL come out in the short forms \r, \t and \0, other control bytes as \x and two
  // hex digits. The unknown series of 50 x's is cut to 40 and an ellipsis. A word of - and a digit
  // counts as a value, so -1 with an escape byte behind it is reported as a page, not as an
  // option.
  const Case kCases[] = {
      {{"decode", "\x1b[2J47"}, ExitCalculationError, "Unknown marking code: \\x1b[2J47."},
      {{"value", "1k\r+\0"s}, ExitCalculationError, "Invalid network: 1k\\r+\\0."},
      {{"divider", "1\0\x1b"s, "1", "10k", "1k"}, ExitCalculationError, "'1\\0\\x1b' is not a valid floating point value."},
      {{"--series", "E6\x1b[J", "nearest", "1k"}, ExitUsageError, "kelmora-cli: unknown series 'E6\\x1b[J'"},
      {{"frob\a"}, ExitUsageError, "kelmora-cli: unknown page 'frob\\x07'"},
      {{"-x\x1b"}, ExitUsageError, "kelmora-cli: unknown option '-x\\x1b'"},
      {{"-1\x1b[2J", "1k"}, ExitUsageError, "kelmora-cli: unknown page '-1\\x1b[2J'"},
      {{"--target", "\x1b", "value", "1k"}, ExitUsageError, "kelmora-cli: --target needs a resistance above 0: '\\x1b'"},
      {{"--range", "\t..1k", "network", "1k"}, ExitUsageError,
       "kelmora-cli: --range needs MIN..MAX, two resistances, the smaller first: '\\t..1k'"},
      {{"--max-parts", "\x7f", "network", "1k"}, ExitUsageError, "kelmora-cli: --max-parts needs a number from 1 to 4: '\\x7f'"},
      {{"--tolerance", "5\r", "--worst-case", "series", "1k"}, ExitUsageError,
       "kelmora-cli: --tolerance needs a percentage from 0 up to below 100: '5\\r'"},
      {{"--series", std::string(50, 'x'), "nearest", "1k"}, ExitUsageError,
       "kelmora-cli: unknown series '" + std::string(40, 'x') + "\u2026'"},
      {{"network", "--parts", "/nonexistent/\x1b[2J", "1k"}, ExitCalculationError,
       "/nonexistent/\\x1b[2J: cannot be read: No such file or directory."},
  };
  for (const auto& c : kCases) {
    // Views built from the strings carry their lengths, so a NUL inside an argument does not end
    // it.
    const std::vector<std::string_view> args(c.args.begin(), c.args.end());
    const Outcome outcome = RunArgs(args);
    EXPECT_EQ(outcome.status, c.status) << c.firstLine;
    EXPECT_EQ(ProblemLine(outcome), c.firstLine);
  }
}

// A value operand that the letter code reads otherwise than it shows gets one
// warning line on standard error; the lines and the status are those of the
// text as it was read. Plain letter code, the ratio texts and the options'
// values get none.
TEST(Cli, AValueReadOtherwiseThanItShowsIsWarnedOf) {
  using namespace std::string_literals;
  // readAs is the same command with its value written the way it was read.
  struct Case { std::vector<std::string> args; std::vector<std::string> readAs; std::string err; };
  // Characters the letter code does not know are dropped, not given a meaning: in 1e3 the e goes
  // and 13 is left, 13R rather than 1000. In 4k7R the last letter sets the factor while the k
  // still marks the point, which gives 4R7. Two such values in one command give two warnings. A
  // value that overflows gets its error alone, and a ratio such as 0,5 is not read as letter code.
  const Case kCases[] = {
      {{"nearest", "1,5k"}, {"nearest", "15k"}, "kelmora-cli: '1,5k' read as 15k: ',' skipped\n"},
      {{"nearest", "1e3"}, {"nearest", "13"}, "kelmora-cli: '1e3' read as 13R: 'e' skipped\n"},
      {{"series", "--", "-1"}, {"series", "1"}, "kelmora-cli: '-1' read as 1R: '-' skipped\n"},
      {{"parallel", "5e-1"}, {"parallel", "51"}, "kelmora-cli: '5e-1' read as 51R: 'e' and '-' skipped\n"},
      {{"network", "\xEF\xBC\x94k7"}, {"network", "k7"}, "kelmora-cli: '\xEF\xBC\x94k7' read as 700R: '\xEF\xBC\x94' skipped\n"},
      {{"nearest", "abc"}, {"nearest", ""}, "kelmora-cli: 'abc' read as 0R: 'a', 'b' and 'c' skipped\n"},
      {{"nearest", "4k7R"}, {"nearest", "4R7"},
       "kelmora-cli: '4k7R' read as 4R7: only the last letter, 'R', sets the factor\n"},
      {{"nearest", "4,7kR"}, {"nearest", "47R"},
       "kelmora-cli: '4,7kR' read as 47R: ',' skipped; only the last letter, 'R', sets the factor\n"},
      {{"nearest", "1k\x1b[2J"}, {"nearest", "1k2"}, "kelmora-cli: '1k\\x1b[2J' read as 1k2: '\\x1b', '[' and 'J' skipped\n"},
      {{"code", "4k7 x"}, {"code", "4k7"}, "kelmora-cli: '4k7 x' read as 4k7: ' ' and 'x' skipped\n"},
      {{"divider", "0.5", "1", "10 k", "1;k"}, {"divider", "0.5", "1", "10k", "1k"},
       "kelmora-cli: '10 k' read as 10k: ' ' skipped\nkelmora-cli: '1;k' read as 1k: ';' skipped\n"},
      {{"divider", "1", "1", "1,0k", "1k"}, {"divider", "1", "1", "10k", "1k"},
       "kelmora-cli: '1,0k' read as 10k: ',' skipped\n"},
      {{"nearest", "1" + std::string(39, '0') + ","}, {"nearest", "1" + std::string(39, '0')}, "Floating point overflow.\n"},
      {{"nearest", " 4k7\t"}, {"nearest", "4k7"}, ""},
      {{"nearest", "4.7k"}, {"nearest", "4k7"}, ""},
      {{"divider", "0,5", "1", "10k", "1k"}, {"divider", "0,5", "1", "10k", "1k"}, "'0,5' is not a valid floating point value.\n"},
      {{"value", "1k+1k"}, {"value", "1k+1k"}, ""},
      {{"decode", "4R7"}, {"decode", "4R7"}, ""},
  };
  for (const auto& c : kCases) {
    const Outcome outcome = RunArgs(std::vector<std::string_view>(c.args.begin(), c.args.end()));
    const Outcome readAs = RunArgs(std::vector<std::string_view>(c.readAs.begin(), c.readAs.end()));
    EXPECT_EQ(outcome.err, c.err) << c.args.back();
    EXPECT_EQ(outcome.out, readAs.out) << c.args.back();
    EXPECT_EQ(outcome.status, readAs.status) << c.args.back();
    // What the plain command writes to standard error must be the end of what this one writes:
    // warnings come first, then the calculation's own message, if there is one.
    EXPECT_EQ(outcome.err.substr(outcome.err.size() - readAs.err.size()), readAs.err) << c.args.back();
  }
}

// Runs the installed program under an environment prefix; gives its status and standard output.
Outcome RunProgram(const std::string& environment, const std::string& arguments) {
  // The prefix stands before the quoted path, so LC_ALL=... applies to that one command. The
  // arguments go to the shell as they are, which means a caller has to quote spaces, bars and
  // parentheses itself. Standard error is thrown away here; RunProgramErrors is the counterpart
  // that keeps it.
  const std::string command = environment + " '" KELMORA_CLI_PATH "' " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  std::array<char, 256> buffer{};
  while (const auto read = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), read);
  // The pipe is read to its end before pclose, which waits for the shell and gives its wait
  // status, not the exit code. -1, which no exit code can be, marks a shell that did not exit
  // normally.
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, ""};
}

TEST(CliProgram, ExitStatuses) {
  EXPECT_EQ(RunProgram("", "--series E12 nearest 1k23").out, "2.44-\t1k2 \n21.95 \t1k5 \n");
  EXPECT_EQ(RunProgram("", "nearest " + std::string(40, '9')).status, ExitCalculationError);
  EXPECT_EQ(RunProgram("", "frobnicate").status, ExitUsageError);
}

TEST(CliProgram, FollowsTheLocaleDecimalSeparator) {
  // setlocale serves as a probe here: it returns null where the locale is not installed. It also
  // changes this process, so the next line sets C again before other tests run; the program gets
  // its locale from LC_ALL.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
  std::setlocale(LC_NUMERIC, "C");
  const Outcome outcome = RunProgram("LC_ALL=de_DE.UTF-8", "divider 0,5 1 10k 1k");
  EXPECT_EQ(outcome.status, ExitOk);
  // 20 characters are the first line without its line break: 5 for the error, three columns of 4,
  // and 3 tabs.
  EXPECT_EQ(outcome.out.substr(0, 20), "0,00-\t10k \t10k \t5k  ");
  EXPECT_EQ(RunProgram("LC_ALL=de_DE.UTF-8", "divider 0.5 1 10k 1k").status, ExitCalculationError);
}


TEST(CliConventions, OptionsStandBeforeOrAfterThePageAndItsValues) {
  struct Case { std::vector<std::string_view> args; std::vector<std::string_view> sameAs; };
  // An option may stand between a page's values, and its own value does not count as one of them.
  // Repeated --series options add up, so E6 and then e12 is the list E6,E12. Compare --parts,
  // where the last one given counts.
  const Case kCases[] = {
      {{"nearest", "1k23", "--series", "E12"}, {"--series", "E12", "nearest", "1k23"}},
      {{"nearest", "--series=E12", "1k23"}, {"--series", "E12", "nearest", "1k23"}},
      {{"divider", "0.3", "--series", "E12", "1", "5k", "2k"}, {"--series", "E12", "divider", "0.3", "1", "5k", "2k"}},
      {{"series", "1k", "--series", "E6", "--series", "e12"}, {"--series", "E6,E12", "series", "1k"}},
      {{"--series", "E24", "parallel", "1k", "--series", "E96"}, {"--series", "E24,E96", "parallel", "1k"}},
  };
  for (const auto& c : kCases) {
    const Outcome moved = RunArgs(c.args);
    const Outcome canonical = RunArgs(c.sameAs);
    EXPECT_EQ(moved.status, ExitOk) << c.args.front() << ' ' << c.args.back();
    // Without this check two empty outputs would pass as equal.
    EXPECT_NE(canonical.out, "");
    EXPECT_EQ(moved.out, canonical.out) << c.args.front() << ' ' << c.args.back();
    EXPECT_EQ(moved.err, "");
  }
  EXPECT_EQ(RunArgs({"nearest", "1k23", "--series", "E12"}).out, "2.44-\t1k2 \n21.95 \t1k5 \n");
}

TEST(CliConventions, DoubleDashEndsTheOptions) {
  struct Case { std::vector<std::string_view> args; int status; const char* out; const char* err; };
  // A word that starts with - is a value if a digit follows, or if it comes after --; otherwise it
  // is an option. So -0.5 needs no --, while -.5 does. A desired value loses its - with a warning,
  // but a ratio keeps it: -0.5 is read as a negative number and ends in an overflow.
  const Case kCases[] = {
      // The "-" of a desired value is skipped, and said to be.
      {{"nearest", "--", "-1k"}, ExitOk, "0.00 \t1k  \n32.00-\t680R\n50.00 \t1k5 \n", "kelmora-cli: '-1k' read as 1k: '-' skipped\n"},
      {{"--series", "E12", "nearest", "--", "-1k23"}, ExitOk, "2.44-\t1k2 \n21.95 \t1k5 \n",
       "kelmora-cli: '-1k23' read as 1k23: '-' skipped\n"},
      {{"divider", "--", "-0.5", "1", "10k", "1k"}, ExitCalculationError, "", "Floating point overflow.\n"},
      {{"divider", "--", "-.5", "1", "10k", "1k"}, ExitCalculationError, "", "Floating point overflow.\n"},
      {{"nearest", "--", "--series"}, ExitOk, "Dummy\n", // a value now, not the option
       "kelmora-cli: '--series' read as 0R: '-', 's', 'e' and 'i' skipped\n"},
      // A leading "-" and a digit reads as a value without "--": no option is named by a digit.
      {{"divider", "-0.5", "1", "10k", "1k"}, ExitCalculationError, "", "Floating point overflow.\n"},
      {{"nearest", "-1k"}, ExitOk, "0.00 \t1k  \n32.00-\t680R\n50.00 \t1k5 \n", "kelmora-cli: '-1k' read as 1k: '-' skipped\n"},
  };
  for (const auto& c : kCases) {
    const Outcome outcome = RunArgs(c.args);
    EXPECT_EQ(outcome.status, c.status) << c.args.front() << ' ' << c.args.back();
    EXPECT_EQ(outcome.out, c.out) << c.args.back();
    EXPECT_EQ(outcome.err, c.err) << c.args.back();
  }
  const Outcome page = RunArgs({"--", "--version"});
  EXPECT_EQ(page.status, ExitUsageError);
  EXPECT_NE(page.err.find("unknown page '--version'"), std::string::npos) << page.err;
  const Outcome unknown = RunArgs({"divider", "-.5", "1", "10k", "1k"});
  EXPECT_EQ(unknown.status, ExitUsageError);
  EXPECT_NE(unknown.err.find("unknown option '-.5' (a value that starts with \"-\" goes after \"--\")"),
            std::string::npos) << unknown.err;
}

TEST(CliConventions, VersionAndHelpGoToStandardOutput) {
  const std::string version = "kelmora-cli " KELMORA_PROJECT_VERSION "\n";
  // Asking for the version or for help wins over the page given with it: nothing is calculated,
  // and the text goes to standard output with ExitOk.
  for (const auto& args : {std::vector<std::string_view>{"--version"}, {"nearest", "1k", "--version"}}) {
    const Outcome outcome = RunArgs(args);
    EXPECT_EQ(outcome.status, ExitOk);
    EXPECT_EQ(outcome.out, version);
    EXPECT_EQ(outcome.err, "");
  }
  const Outcome help = RunArgs({"nearest", "1k", "-h"});
  EXPECT_EQ(help.status, ExitOk);
  EXPECT_EQ(help.out.find("Usage: kelmora-cli [--series E3,E6,E12,E24,E48,E96,E192] [--parts FILE] [--range MIN..MAX] nearest VALUE\n"), 0u)
      << help.out;
  EXPECT_NE(help.out.find("kelmora-cli --help | --version"), std::string::npos) << help.out;
  const Outcome missing = RunArgs({"nearest", "1k", "--series"});
  EXPECT_EQ(missing.status, ExitUsageError);
  EXPECT_NE(missing.err.find("--series needs a list of series"), std::string::npos) << missing.err;
}

// Pages of a test table, each one entry: what a new page of kelmora-cli is.
void RunJoin(const TPageInput& in) { in.Out << in.Operands[0] << '+' << in.Operands[1] << '\n'; }
void RunOutOfMemory(const TPageInput& in) {
  // The lines are added in descending order and the test expects them ascending, which shows that
  // PrintResultsOf prints them in the list's order before the failure is reported.
  PrintResultsOf(in, [](const TCalcContext& calc) {
    calc.Results.Add("2 found");
    calc.Results.Add("1 found");
    throw std::bad_alloc();
  });
}
void RunTooLong(const TPageInput& in) {
  PrintResultsOf(in, [](const TCalcContext& calc) {
    calc.Results.Add("found");
    throw std::length_error("vector::reserve");
  });
}
void RunSelection(const TPageInput& in) {
  PrintResultsOf(in, [](const TCalcContext& calc) {
    calc.Results.Add(std::to_string(calc.Mask) + " " + std::to_string(calc.ErrLimit));
  });
}
// Lines of lengths from none to twice a few kilobytes, in ascending order,
// every one beside every gathering of the output into a chunk.
std::vector<std::string> LinesOfManyLengths() {
  std::vector<std::string> lines;
  // The step grows with the length, by a seventh of it: 0 to 7 one at a time, then 9, 11, 13, 15,
  // 18 and so on. Short lengths are covered closely, and 9000 is reached in a few dozen lines.
  for (std::size_t length = 0; length < 9000; length += 1 + length / 7) {
    // The six-digit number in front, 100000, 100001 and so on, keeps text order equal to the order
    // of making, whatever the length, so sorting the results does not move a line.
    lines.push_back(std::to_string(100000 + lines.size()) + std::string(length, 'x'));
  }
  return lines;
}
void RunLines(const TPageInput& in) {
  PrintResultsOf(in, [](const TCalcContext& calc) {
    for (const std::string& line : LinesOfManyLengths()) calc.Results.Add(line);
  });
}
// An entry is a name, the operands as the usage shows them, the options the page takes, and its
// function. The operand text also sets how many values are demanded: two words for join, none for
// lines. A page with 0 refuses --series.
constexpr TCliPage kTestPages[] = {
    {"join", "LEFT RIGHT", 0, RunJoin},
    {"lines", "", 0, RunLines},
    {"oom", "", CliOption::Series, RunOutOfMemory},
    {"long", "", 0, RunTooLong},
    {"selection", "", CliOption::Series, RunSelection},
};

Outcome RunTestPages(std::vector<std::string_view> args) {
  std::ostringstream out, err;
  const int status = RunCli(kTestPages, args, out, err, ".");
  return {status, out.str(), err.str()};
}

TEST(CliConventions, APageIsOneEntryOfTheTable) {
  const Outcome join = RunTestPages({"join", "a", "--", "-b"});
  EXPECT_EQ(join.status, ExitOk);
  EXPECT_EQ(join.out, "a+-b\n");
  // Mask and limit follow the options: with none, mask 1 and limit 9.99. E24 and e192 set one bit
  // each, 4 + 16 = 20, and bring the limit to 2.
  EXPECT_EQ(RunTestPages({"selection"}).out, "1 " + std::to_string(9.99f) + "\n");
  EXPECT_EQ(RunTestPages({"--series", "E24,e192", "selection"}).out, "20 " + std::to_string(2.0f) + "\n");

  struct Case { std::vector<std::string_view> args; const char* problem; };
  const Case kCases[] = {
      {{"join", "a", "--series", "E12", "b"}, "--series does not apply to join"},
      {{"--series=E6", "long"}, "--series does not apply to long"},
      {{"join", "a"}, "wrong number of values for join"},
      {{"oom", "x"}, "wrong number of values for oom"},
      {{"selection", "--series", "E5"}, "unknown series 'E5'"},
  };
  for (const auto& c : kCases) {
    const Outcome outcome = RunTestPages(c.args);
    EXPECT_EQ(outcome.status, ExitUsageError) << c.problem;
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find(c.problem), std::string::npos) << outcome.err;
    // The usage is built from the table.
    EXPECT_NE(outcome.err.find("kelmora-cli join LEFT RIGHT\n"), std::string::npos) << outcome.err;
    // The first page that takes --series spells out the list of names, and later ones shorten it
    // to [--series ...]. The order of the table therefore shows in the usage: oom stands before
    // selection.
    EXPECT_NE(outcome.err.find("kelmora-cli [--series E3,E6,E12,E24,E48,E96,E192] oom\n"), std::string::npos);
    EXPECT_NE(outcome.err.find("kelmora-cli [--series ...] selection\n"), std::string::npos);
  }
}

TEST(CliConventions, LinesOfEveryLengthArePrintedWholeInTheirOrder) {
  std::string expected;
  for (const std::string& line : LinesOfManyLengths()) expected += line + '\n';
  const Outcome outcome = RunTestPages({"lines"});
  EXPECT_EQ(outcome.status, ExitOk);
  EXPECT_EQ(outcome.out.size(), expected.size());
  // Comparing inside EXPECT_TRUE keeps a failure from printing both texts, tens of kilobytes each;
  // the size check before it tells whether something was lost or added.
  EXPECT_TRUE(outcome.out == expected);
}

TEST(CliConventions, MemoryFailuresOfACalculationAreCalculationErrors) {
  const Outcome oom = RunTestPages({"oom"});
  EXPECT_EQ(oom.status, ExitCalculationError);
  // The lines found before the failure are kept and printed, and running out of memory ends as a
  // calculation error, not as an uncaught exception.
  EXPECT_EQ(oom.out, "1 found\n2 found\n");
  EXPECT_EQ(oom.err, "Out of memory.\n");
  const Outcome tooLong = RunTestPages({"long"});
  EXPECT_EQ(tooLong.status, ExitCalculationError);
  EXPECT_EQ(tooLong.out, "found\n");
  EXPECT_EQ(tooLong.err, "vector::reserve.\n");
}

// Runs the program with its standard error as the result's `out`, standard
// output sent where `redirection` says.
Outcome RunProgramErrors(const std::string& prefix, const std::string& arguments, const std::string& redirection) {
  // The order of the redirections matters, as the shell works from left to right: 2>&1 first ties
  // standard error to the pipe, then the caller's redirection moves standard output elsewhere. The
  // other way round, both would go to /dev/null. With an empty redirection both streams share the
  // pipe, and their order can be seen.
  const std::string command = prefix + " '" KELMORA_CLI_PATH "' " + arguments + " 2>&1 " + redirection;
  FILE* pipe = popen(command.c_str(), "r");
  std::string err;
  std::array<char, 256> buffer{};
  while (const auto read = std::fread(buffer.data(), 1, buffer.size(), pipe)) err.append(buffer.data(), read);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, "", err};
}

TEST(CliProgram, OutputThatCannotBeWrittenIsAnError) {
  struct Case { const char* arguments; const char* redirection; int error; };
  // /dev/full accepts the open and fails the write with ENOSPC; >&- starts the program with
  // standard output closed, so writing gives EBADF. Help and version are tried too, since they
  // also print to standard output.
  const Case kCases[] = {
      {"nearest 1k", ">/dev/full", ENOSPC},
      {"nearest 1k", ">&-", EBADF},
      {"--help", ">/dev/full", ENOSPC},
      {"--version", ">&-", EBADF},
      // Far more than one buffer: the failure comes while writing, not at the end.
      {"--series E192 divider 0.5 1 99999T 1p", ">/dev/full", ENOSPC},
  };
  for (const auto& c : kCases) {
    const Outcome outcome = RunProgramErrors("", c.arguments, c.redirection);
    EXPECT_EQ(outcome.status, ExitCalculationError) << c.arguments << ' ' << c.redirection;
    EXPECT_EQ(outcome.err, std::string("kelmora-cli: write error: ") + std::strerror(c.error) + "\n")
        << c.arguments << ' ' << c.redirection;
  }
  // Nothing to write, nothing lost: the usage error keeps its status.
  EXPECT_EQ(RunProgramErrors("", "frobnicate", ">/dev/full").status, ExitUsageError);
  EXPECT_EQ(RunProgramErrors("", "nearest 1k", ">/dev/null").err, "");
}

TEST(CliProgram, NoInputReachesTheTerminalRaw) {
  // printf in the inner shell turns \033 into the escape byte, and $(...) strips just trailing
  // line breaks, so the final CR reaches the program.
  const Outcome decode = RunProgramErrors("", "decode \"$(printf '\\033[H\\033[J\\r')\"", ">/dev/null");
  EXPECT_EQ(decode.status, ExitCalculationError);
  EXPECT_EQ(decode.err, "Unknown marking code: \\x1b[H\\x1b[J\\r.\n");
  const Outcome usage = RunProgramErrors("", "--series \"$(printf 'E6\\033[2J')\" nearest 1k", ">/dev/null");
  EXPECT_EQ(usage.status, ExitUsageError);
  EXPECT_EQ(ProblemLine(usage), "kelmora-cli: unknown series 'E6\\x1b[2J'");
}

TEST(CliProgram, RunningOutOfMemoryIsReportedNotAborted) {
#ifdef KELMORA_SANITIZED
  GTEST_SKIP() << "the sanitizers' shadow memory does not start under an address-space limit";
#else
  // Dividers of three parts of E192 need the table of its 1.81 M pairs and
  // its sort's space, some 30 MB; the program starts, and answers
  // `nearest 1k`, in 5 MB. The limit lies well clear of both.
  const std::string arguments = "--series E192 divider 0.3 1 5k 2k --max-parts 3";
  // Without a limit the search must succeed; otherwise its failure under the limit would say
  // nothing about memory.
  const Outcome full = RunProgram("", arguments);
  ASSERT_EQ(full.status, ExitOk);
  // ulimit -v counts in units of 1024 bytes, so 20000 is about 20 MB, and it applies to the shell
  // and what it starts. This run shows that the program itself starts within it.
  ASSERT_EQ(RunProgramErrors("ulimit -v 20000;", "nearest 1k", ">/dev/null").status, ExitOk);
  const Outcome limited = RunProgramErrors("ulimit -v 20000;", arguments, ">/dev/null");
  EXPECT_EQ(limited.status, ExitCalculationError);
  EXPECT_EQ(limited.err, "Out of memory.\n");
#endif
}


// More memory never fails where less did: a search whose threads' memory is
// not to be had goes on with fewer. Under limits a few MiB apart each helper
// thread's stack (8 MiB) finds room or not, and so the ones the search starts.
TEST(CliProgram, MoreMemoryNeverFailsWhereLessWorked) {
#ifdef KELMORA_SANITIZED
  GTEST_SKIP() << "the sanitizers' shadow memory does not start under an address-space limit";
#else
  for (const char* arguments : {"--series E192 network --max-parts 4 1k234", "--series E192 divider --max-parts 4 0.3 1 5k 2k"}) {
    int worked = 0; // the first limit that worked
    // Twenty limits, 4000 kB apart. That is less than half of one 8 MiB stack, so the steps also
    // fall between the points where one more stack fits.
    for (int limit = 42000; limit <= 118000; limit += 4000) {
      const Outcome outcome = RunProgramErrors("ulimit -v " + std::to_string(limit) + ";", arguments, ">/dev/null");
      if (outcome.status == ExitOk && worked == 0) worked = limit;
      // Up to the first success a run may fail, but just with the plain message; from then on a
      // failure at a higher limit fails the test. worked stays 0 until a run succeeds, and the
      // current run counts, as it is set before this check.
      if (worked == 0) {
        EXPECT_EQ(outcome.status, ExitCalculationError) << arguments << " at " << limit << " kB";
        EXPECT_EQ(outcome.err, "Out of memory.\n") << arguments << " at " << limit << " kB";
      } else {
        EXPECT_EQ(outcome.status, ExitOk) << arguments << " at " << limit << " kB, where " << worked << " kB worked: "
                                          << outcome.err;
      }
    }
    // If no limit were enough, the checks in the loop would pass on failures alone.
    EXPECT_NE(worked, 0) << arguments;
  }
#endif
}

// E3 and E48 are named like the others, on every page that takes --series:
// E48 lists below 4 %, E3 below 9.99 %, each part's tolerance that of the
// tightest selected series (E48 2 %, E3 20 %).
TEST(Cli, E3AndE48OnEveryPage) {
  struct Case { std::vector<std::string_view> args; const char* out; };
  // The range 1k..1k leaves one part, which makes the limits easy to follow. Two 1k in parallel
  // are 500R: 3.85 % below 520R, under E48's 4 %, but 4.76 % below 525R, over it. With E96 beside
  // E48 the 3.85 % is too much as well. In the worst case at 2 % the pair runs from 490R to 510R,
  // 5.77 % and 1.92 % below 520R.
  const Case kCases[] = {
      {{"--series", "E3", "nearest", "1k23"}, "18.70-\t1k  \n78.86 \t2k2 \n"},
      {{"--series", "e48", "nearest", "1k23"}, "1.63-\t1k21\n3.25 \t1k27\n"},
      {{"--series", "E3,E48", "nearest", "1k23"}, "1.63-\t1k21\n3.25 \t1k27\n"},
      {{"--series", "E3", "series", "3k2"}, "0.00 \t2k2 \t1k  \n"},
      {{"--series", "E48", "--range", "1k..1k", "parallel", "520R"}, "3.85-\t1k  \t1k  \n"},
      {{"--series", "E24,E48", "--range", "1k..1k", "parallel", "525R"}, ""},
      {{"--series", "E3", "--range", "1k..1k", "parallel", "525R"}, "4.76-\t1k  \t1k  \n"},
      {{"--series", "E48,E96", "--range", "1k..1k", "parallel", "520R"}, ""},
      {{"--series", "E3", "--worst-case", "series", "4k4"}, "0.00 \t2k2 \t2k2 \t20.00-\t20.00 \n"},
      {{"--series", "E3,E48", "--worst-case", "--range", "1k..1k", "parallel", "520R"},
       "3.85-\t1k  \t1k  \t5.77-\t1.92-\n"},
      {{"--series", "E48", "network", "1k234", "--max-parts", "1"}, "1.94-\t1k21\n2.92 \t1k27\n6.81-\t1k15\n7.78 \t1k33\n10.86-\t1k1\n"},
      // R1 and R2 from both: 2k05 and 2k15 of E48, 2k2 of E3
      {{"--series", "E3,E48", "divider", "0.5", "1", "1k1", "1k"},
       "0.00-\t2k05\t2k05\t1k02\n0.00-\t2k15\t2k15\t1k08\n0.00-\t2k2 \t2k2 \t1k1 \n1.15 \t2k15\t2k2 \t1k09\n"
       "1.15-\t2k2 \t2k15\t1k09\n2.24 \t1k96\t2k05\t1k  \n2.24-\t2k05\t1k96\t1k  \n2.38 \t2k05\t2k15\t1k05\n"
       "2.38-\t2k15\t2k05\t1k05\n"},
      {{"--series", "E48", "code", "4k87"}, "bands\tyellow grey violet brown red\nsmd\t4871\neia96\t67B\n"},
      {{"--series", "E3,E48", "code", "4k7"}, "bands\tyellow violet red\nsmd\t472\n"},
      {{"--series", "E3,E48", "code", "1k"}, "bands\tbrown black black brown red\nsmd\t1001\neia96\t01B\n"},
      {{"--series", "E3", "code", "2k2"}, "bands\tred red red\nsmd\t222\n"},
      {{"decode", "67B"}, "4k87\n"},
  };
  for (const auto& c : kCases) {
    const Outcome outcome = RunArgs(c.args);
    std::string command;
    for (const std::string_view arg : c.args) command.append(arg).append(" ");
    EXPECT_EQ(outcome.status, ExitOk) << command;
    EXPECT_EQ(outcome.err, "") << command;
    EXPECT_EQ(outcome.out, c.out) << command;
  }
}

TEST(CliMarking, CodePrintsOneLinePerForm) {
  struct Case { std::vector<std::string_view> args; const char* out; };
  // The selection decides the bands: 4k7 gets three under the default E6, a gold fourth under E24,
  // and 49R9 under E96 gets five. In the SMD code the last digit counts zeros, so 472 is 47 and
  // two of them. 1k02 is in no selected series and has no bands, yet its three digits still make
  // 1021; 4k705 has four digits, too many for either.
  const Case kCases[] = {
      {{"code", "4k7"}, "bands\tyellow violet red\nsmd\t472\n"},
      {{"--series", "E24", "code", "4k7"}, "bands\tyellow violet red gold\nsmd\t472\n"},
      {{"code", "49R9", "--series", "E96"}, "bands\tyellow white white gold brown\nsmd\t49R9\neia96\t68X\n"},
      {{"code", "10k", "--series", "E6,E192"}, "bands\tbrown black black red green\nsmd\t1002\neia96\t01C\n"},
      {{"code", "1k02"}, "bands\tno colour code\nsmd\t1021\n"},
      {{"code", "4k705"}, "bands\tno colour code\nsmd\tno SMD code\n"},
      {{"code", "R"}, "Dummy\n"},
  };
  for (const auto& c : kCases) {
    const Outcome outcome = RunArgs(c.args);
    EXPECT_EQ(outcome.status, ExitOk) << c.args[1];
    EXPECT_EQ(outcome.out, c.out) << c.args[1];
    EXPECT_EQ(outcome.err, "");
  }
  const Outcome overflow = RunArgs({"code", std::string(40, '9')});
  EXPECT_EQ(overflow.status, ExitCalculationError);
  EXPECT_EQ(overflow.err, "Floating point overflow.\n");
}

// Texts that ParseValue alone reads a unit of the last place off the series
// value they show: each gets its series' code, and each code read back prints
// the text again.
TEST(CliMarking, ATypedSeriesValueGetsItsSeriesCode) {
  struct Case { const char* series; const char* value; const char* out; const char* decoded; };
  // 0R47 and R47 must be recognised as the E24 value 470m although they are read a last place off;
  // a plain equality test would answer with no colour code.
  const Case kCases[] = {
      {"E24", "0R47", "bands\tyellow violet silver gold\nsmd\tR47\n", "470m"},
      {"E24", "R47", "bands\tyellow violet silver gold\nsmd\tR47\n", "470m"},
      {"E24", "0R33", "bands\torange orange silver gold\nsmd\tR33\n", "330m"},
      {"E24", "0R12", "bands\tbrown red silver gold\nsmd\tR12\n", "120m"},
      {"E192", "1k06", "bands\tbrown black blue brown green\nsmd\t1061\n", "1k06"},
      {"E6", "4G7", "bands\tyellow violet grey\nsmd\t478\n", "4G7"},
      {"E96", "4k99", "bands\tyellow white white brown brown\nsmd\t4991\neia96\t68B\n", "4k99"},
      {"E96", "16k2", "bands\tbrown blue red red brown\nsmd\t1622\neia96\t21C\n", "16k2"},
      {"E96", "4R99", "bands\tyellow white white silver brown\nsmd\t4R99\neia96\t68Y\n", "4R99"},
      // not an E96 value: three digits in no selected series, no band code
      {"E96", "1060R", "bands\tno colour code\nsmd\t1061\n", "1k06"},
  };
  for (const auto& c : kCases) {
    const Outcome outcome = RunArgs({"--series", c.series, "code", c.value});
    EXPECT_EQ(outcome.status, ExitOk) << c.value;
    EXPECT_EQ(outcome.out, c.out) << c.value;
    std::istringstream lines(outcome.out);
    for (std::string line; std::getline(lines, line);) {
      // The code is what follows the first tab, as spaces within a list of colours belong to it.
      // Lines such as 'no SMD code' hold no code to read back.
      const std::string code = line.substr(line.find('\t') + 1);
      if (code.starts_with("no ")) continue;
      EXPECT_EQ(RunArgs({"decode", code}).out, c.decoded + std::string("\n")) << code;
      EXPECT_EQ(RunArgs({"--series", c.series, "code", c.decoded}).out, c.out) << c.decoded;
    }
  }
}

TEST(CliMarking, DecodePrintsTheLetterCode) {
  struct Case { std::string_view code; const char* out; };
  // Four kinds of marking are read: digits with a count of zeros, R as the point, the EIA-96
  // codes, and colour names. 4701 is 470 and one zero, 4k7; 01C is 100 times 100, 10k. Colours may
  // be parted by spaces, hyphens or commas, with capitals or without, and a fourth band for the
  // tolerance leaves the value as it is.
  const Case kCases[] = {
      {"472", "4k7\n"}, {"4R7", "4R7\n"}, {"R47", "470m\n"}, {"4701", "4k7\n"}, {"10R0", "10R\n"},
      {"01C", "10k\n"}, {"68X", "49R9\n"}, {"yellow violet red gold", "4k7\n"}, {"Brown-Black-Black", "10R\n"},
      {"orange,orange,brown", "330R\n"},
  };
  for (const auto& c : kCases) {
    const Outcome outcome = RunArgs({"decode", c.code});
    EXPECT_EQ(outcome.status, ExitOk) << c.code;
    EXPECT_EQ(outcome.out, c.out) << c.code;
  }
  struct Bad { std::string_view code; const char* err; };
  // EIA-96 numbers end at 96, so 97A is none. Violet is the accepted name, not purple. Letter code
  // such as 4k7 is what decode prints, and is refused as its input.
  const Bad kBad[] = {
      {"97A", "Unknown marking code: 97A.\n"},
      {"", "Unknown marking code: (empty).\n"},
      {"yellow purple red", "Unknown marking code: yellow purple red.\n"},
      {"4k7", "Unknown marking code: 4k7.\n"},
  };
  for (const auto& c : kBad) {
    const Outcome outcome = RunArgs({"decode", c.code});
    EXPECT_EQ(outcome.status, ExitCalculationError) << c.code;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, c.err);
  }
  const Outcome series = RunArgs({"decode", "472", "--series", "E12"});
  EXPECT_EQ(series.status, ExitUsageError);
  EXPECT_NE(series.err.find("--series does not apply to decode"), std::string::npos) << series.err;
  EXPECT_NE(series.err.find("kelmora-cli [--series ...] code VALUE\n"), std::string::npos) << series.err;
  EXPECT_NE(series.err.find("kelmora-cli decode CODE\n"), std::string::npos) << series.err;
  EXPECT_EQ(RunProgram("", "decode 'yellow violet red gold'").out, "4k7\n");
}

} // namespace
} // namespace kelmora

namespace kelmora {
namespace {

// A stock list in a file of its own, removed afterwards.
class StockFile {
public:
  // mkstemp fills in the X's within the string it is given and creates the file, so the name is
  // unique even with tests running side by side. If it fails the constructor throws, and the
  // destructor, which removes the file, does not run.
  explicit StockFile(const std::string& contents) {
    std::string name = (std::filesystem::temp_directory_path() / "kelmora-stock-XXXXXX").string();
    const int fd = mkstemp(name.data());
    if (fd < 0) throw std::runtime_error("cannot make a stock file: " + std::string(std::strerror(errno)));
    path_ = name;
    FILE* file = fdopen(fd, "w");
    // fwrite takes the size from the string, so NUL bytes are written as well. fclose then flushes
    // the data and closes the descriptor that fdopen took over.
    std::fwrite(contents.data(), 1, contents.size(), file);
    std::fclose(file);
  }
  // The file goes with the object, so a StockFile has to stay in scope until the last run that
  // names its path; views taken from Path() hold as long.
  ~StockFile() { std::remove(path_.c_str()); }
  const std::string& Path() const { return path_; }

private:
  std::string path_;
};

// The line break that ends the last line does not add an empty one, so the size is the number of
// lines printed.
std::vector<std::string> OutputLines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream stream(out);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

TEST(CliNetworks, NetworkListsFiveLinesPerPartCount) {
  // Two parts at most and five lines for each count make ten. 1k2+33R is 1233, 1 below 1234 or
  // 0.0810 %; 24k|1k3 is 1233.20, 0.0647 % below. Below 1 % the error has three significant
  // digits, from 1 up two decimals, as in 2.76.
  const Outcome e24 = RunArgs({"--series", "E24", "network", "1k234", "--max-parts", "2"});
  EXPECT_EQ(e24.status, ExitOk);
  const auto lines = OutputLines(e24.out);
  EXPECT_EQ(lines.size(), 10u);
  for (const char* line : {"2.76-\t1k2", "0.0810-\t1k2+33R", "0.0647-\t24k|1k3"}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n" << e24.out;
  }
  EXPECT_EQ(OutputLines(RunArgs({"--series", "E24", "network", "1k234"}).out).size(), 15u); // three parts by default

  // The comment line is skipped and the second 470R counts once, so one part at most gives three
  // lines. There is no listing limit here: 68.67 % is still shown.
  const StockFile stock("# drawer\n1k\n2k2\n470R\n470R\n");
  EXPECT_EQ(RunArgs({"network", "--parts", stock.Path(), "--max-parts", "1", "1k5"}).out,
            "33.33-\t1k\n46.67 \t2k2\n68.67-\t470R\n");
  EXPECT_EQ(RunArgs({"network", "--parts", stock.Path(), "--range", "500..5k", "--max-parts", "1", "1k5"}).out,
            "33.33-\t1k\n46.67 \t2k2\n");
  EXPECT_EQ(RunArgs({"--range", "10R..100R", "network", "100R", "--max-parts", "1"}).out,
            "0.00 \t100R\n32.00-\t68R\n53.00-\t47R\n67.00-\t33R\n78.00-\t22R\n");
  EXPECT_EQ(RunArgs({"network", "0"}).out, "Dummy\n");
}

TEST(CliNetworks, NetworkErrors) {
  const StockFile junk("1k\n2k\nabc\n");
  const StockFile empty("# nothing\n");
  struct Case { std::vector<std::string> args; int status; const char* err; };
  // The bounds of --max-parts belong to the page: network takes 1 to 4, divider 2 to 4, as a
  // divider has two legs. A range needs a lower bound above 0 and the smaller value first. Between
  // 1k1 and 1k4 the default E6 has no value, which is a calculation error, as the option itself is
  // well formed.
  const Case kCases[] = {
      {{"network", "--parts", junk.Path(), "1k"}, ExitCalculationError, ":3: not a resistor value: 'abc'.\n"},
      {{"network", "--parts", empty.Path(), "1k"}, ExitCalculationError, ": no resistor values.\n"},
      {{"network", "--parts", "/nonexistent/stock", "1k"}, ExitCalculationError,
       "/nonexistent/stock: cannot be read: No such file or directory.\n"},
      {{"network", "--range", "1k1..1k4", "1k"}, ExitCalculationError, "No parts between 1k1 and 1k4.\n"},
      {{"network", std::string(40, '9')}, ExitCalculationError, "Floating point overflow.\n"},
      {{"network", "--max-parts", "5", "1k"}, ExitUsageError, "--max-parts needs a number from 1 to 4 on network: '5'"},
      {{"network", "--max-parts", "0", "1k"}, ExitUsageError, "--max-parts needs a number from 1 to 4 on network: '0'"},
      {{"divider", "0.5", "1", "10k", "1k", "--max-parts", "5"}, ExitUsageError,
       "--max-parts needs a number from 2 to 4 on divider: '5'"},
      {{"network", "--range", "1k", "1k"}, ExitUsageError, "--range needs MIN..MAX"},
      {{"network", "--range", "2k..1k", "1k"}, ExitUsageError, "--range needs MIN..MAX"},
      {{"network", "--range", "0..1k", "1k"}, ExitUsageError, "--range needs MIN..MAX"},
      {{"network", "--parts"}, ExitUsageError, "--parts needs a file"},
      {{"nearest", "--max-parts", "2", "1k"}, ExitUsageError, "--max-parts does not apply to nearest"},
  };
  for (const auto& c : kCases) {
    const std::vector<std::string_view> args(c.args.begin(), c.args.end());
    const Outcome outcome = RunArgs(args);
    EXPECT_EQ(outcome.status, c.status) << c.args.back();
    EXPECT_NE(outcome.err.find(c.err), std::string::npos) << outcome.err;
    // A calculation error ends with its message, so that is matched at the end, leaving out the
    // temporary path in front. After a usage error the usage follows, so there the text is just
    // searched for.
    if (c.status == ExitCalculationError) {
      EXPECT_TRUE(outcome.err.ends_with(c.err)) << outcome.err;
    }
  }
}

TEST(CliNetworks, ARefusedStockLineIsQuotedWhole) {
  using namespace std::string_literals;
  const StockFile stock("1k\n\0\x1b[H\r\x1b[J\r\n"s);
  const Outcome outcome = RunArgs({"network", "--parts", stock.Path(), "1k"});
  EXPECT_EQ(outcome.status, ExitCalculationError);
  // The line's CR before its LF is its end; one within it is escaped.
  EXPECT_EQ(outcome.err, stock.Path() + ":2: not a resistor value: '\\0\\x1b[H\\r\\x1b[J'.\n");
}

// The number of parts of a network line: one more than its joins.
std::ptrdiff_t PartCount(const std::string& line) {
  return 1 + std::count_if(line.begin(), line.end(), [](char c) { return c == '+' || c == '|'; });
}

// Network lines stand by part count, fewest first, then by error: not in the
// text order of the other pages, where "26.67-" of two parts would come
// before "33.33-" of one.
TEST(CliNetworks, NetworkLinesStandByPartCountThenError) {
  const StockFile stock("1k\n2k2\n470R\n");
  EXPECT_EQ(RunArgs({"network", "--parts", stock.Path(), "--max-parts", "2", "1k5"}).out,
            "33.33-\t1k\n46.67 \t2k2\n68.67-\t470R\n"
            "2.00-\t1k+470R\n26.67-\t2k2|2k2\n33.33 \t1k+1k\n37.33-\t470R+470R\n54.17-\t2k2|1k\n");

  const Outcome four = RunArgs({"--series", "E24", "network", "1k234", "--max-parts", "4"});
  const auto lines = OutputLines(four.out);
  ASSERT_EQ(lines.size(), 20u) << four.err;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(PartCount(lines[i]), static_cast<std::ptrdiff_t>(i / 5 + 1)) << four.out;
    if (i % 5 == 0) continue;
    // stod stops at the minus behind the number, so sizes of error are compared without their
    // direction; 2.00- counts as 2.
    EXPECT_LE(std::stod(lines[i - 1]), std::stod(lines[i])) << four.out;
  }
}

TEST(CliNetworks, TheOptionsTakeTheirWholeRange) {
  struct Case { std::vector<std::string_view> args; const char* out; };
  // With one part value the networks can be checked by hand: (1k+1k)|1k is 2000 beside 1000,
  // 666.67, which is 33.33 % low. One part gives one network, two parts give two and three parts
  // four, fewer than five, so those counts list what there is.
  const Case kCases[] = {
      // A range of one value is that one part; equal errors go to the text.
      {{"network", "1k", "--range", "1k..1k", "--max-parts", "2"}, "0.00 \t1k\n50.00-\t1k|1k\n100.00 \t1k+1k\n"},
      {{"network", "1k", "--range", "1k..1k", "--max-parts", "4"},
       "0.00 \t1k\n50.00-\t1k|1k\n100.00 \t1k+1k\n"
       "33.33-\t(1k+1k)|1k\n50.00 \t1k+(1k|1k)\n66.67-\t1k|1k|1k\n200.00 \t1k+1k+1k\n"
       // at extended precision these two come a few units of the last place above 1k
       "0.000000 \t(1k+1k)|(1k+1k)\n0.000000 \t(1k|1k)+(1k|1k)\n25.00-\t(1k+1k+1k)|1k\n33.33 \t1k+(1k|1k|1k)\n"
       "40.00-\t(1k+(1k|1k))|1k\n"},
  };
  for (const auto& c : kCases) {
    const Outcome outcome = RunArgs(c.args);
    EXPECT_EQ(outcome.status, ExitOk) << outcome.err;
    EXPECT_EQ(outcome.out, c.out);
  }
  const Outcome four = RunArgs({"--series", "E24", "network", "1k234", "--max-parts", "4"});
  EXPECT_EQ(four.status, ExitOk) << four.err;
  const auto lines = OutputLines(four.out);
  EXPECT_EQ(lines.size(), 20u);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return PartCount(line) == 4; }), 5)
      << four.out;
}

// Five lines per part count from 2 up, by count, each the divider that the
// enumeration of every divider of the selection ranks there.
TEST(CliNetworks, DividerOfNetworksListsTheBestFivePerPartCount) {
  const Outcome e6 = RunArgs({"divider", "0.3", "1", "5k", "2k", "--max-parts", "4"});
  ASSERT_EQ(e6.status, ExitOk) << e6.err;
  // The reference draws on the same parts as the command does without --series, --parts or
  // --range: E6 between the default bounds.
  const TPartsSet parts = PartsFromSelection(Series::E6, DefaultPartsMin, DefaultPartsMax);
  const testing::TNetworkCatalogue catalogue(parts, 2);
  std::vector<std::string> expected;
  for (int count = 2; count <= 4; ++count) {
    // Here the smaller resistance comes first, 2000 and then 5000, whereas the command takes ROMAX
    // before ROMIN. The loop starts at 2, the fewest parts a divider can have.
    for (const auto& divider : testing::ReferenceBestDividers(catalogue, {0.3f, 2000, 5000, "."}, count, 5)) {
      expected.push_back(divider.Line);
    }
  }
  EXPECT_EQ(OutputLines(e6.out), expected);

  const Outcome e24 = RunArgs({"--series", "E24", "divider", "0.3", "1", "5k", "2k", "--max-parts", "3"});
  ASSERT_EQ(e24.status, ExitOk) << e24.err;
  const auto lines = OutputLines(e24.out);
  ASSERT_EQ(lines.size(), 10u) << e24.out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto joins = std::count_if(lines[i].begin(), lines[i].end(), [](char c) { return c == '+' || c == '|'; });
    // Three parts in two legs leave one join, whichever leg has two parts; a two-part divider has
    // none. Three tabs make four columns: error, R1, R2 and the two in parallel.
    EXPECT_EQ(joins, i < 5 ? 0 : 1) << lines[i];
    EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), '\t'), 3) << lines[i];
  }
  // Every line of a run of three or four parts has the fine column, its two-part ones too.
  EXPECT_EQ(lines[1], "0.212-\t11k\t4k7\t3k29");
  EXPECT_EQ(lines[3], "0.358 \t13k\t5k6\t3k91");
  // The two-part walk keeps its two decimals, in its worst case too.
  const auto walk =
      OutputLines(RunArgs({"--series", "E24", "divider", "0.3", "1", "5k", "2k", "--worst-case", "--tolerance", "0.01"}).out);
  ASSERT_GE(walk.size(), 2u);
  // The same divider of 11k and 4k7 as above, written in the style of the walk: 4700 / 15700 is
  // 0.29936, 0.212 % below 0.3, shown as 0.21-. At 0.01 % the ends lie about 0.014 % to either
  // side, 0.23- and 0.20-.
  EXPECT_EQ(walk[1], "0.21-\t11k \t4k7 \t3k29\t0.23-\t0.20-");
  // Two parts by default: the walk over every pair, in text order.
  EXPECT_EQ(RunArgs({"divider", "0.3", "1", "5k", "2k", "--max-parts", "2"}).out,
            RunArgs({"divider", "0.3", "1", "5k", "2k"}).out);
  EXPECT_EQ(RunArgs({"divider", "1", "1", "10k", "1k", "--max-parts", "3"}).out, "Ratio must be < 1\n");
  EXPECT_EQ(RunArgs({"divider", "0.5", "1", "1k", "10k", "--max-parts", "3"}).out, "");
  for (const char* refused : {"1", "5"}) {
    const Outcome outcome = RunArgs({"divider", "0.3", "1", "5k", "2k", "--max-parts", refused});
    EXPECT_EQ(outcome.status, ExitUsageError) << refused;
    EXPECT_NE(outcome.err.find("--max-parts needs a number from "), std::string::npos) << outcome.err;
  }
  EXPECT_NE(RunArgs({"divider", "0.3", "1", "5k", "2k", "--max-parts", "1"}).err.find("from 2 to 4 on divider: '1'"),
            std::string::npos);
}

// With one tolerance for every part, a leg of parts all at one end is the leg
// at that end, so a line's columns follow from its legs' values; they are
// written in the fine column, as the line's own error is.
TEST(CliNetworks, WorstCaseOfADividerOfNetworks) {
  for (const auto& [tolerance, low, high] : {std::tuple{"5", 0.95L, 1.05L}, std::tuple{"0.01", 0.9999L, 1.0001L}}) {
    const Outcome outcome = RunArgs(
        {"--series", "E24", "divider", "0.3", "1", "5k", "2k", "--max-parts", "4", "--worst-case", "--tolerance", tolerance});
    ASSERT_EQ(outcome.status, ExitOk) << outcome.err;
    const auto lines = OutputLines(outcome.out);
    ASSERT_EQ(lines.size(), 15u);
    for (const std::string& line : lines) {
      std::vector<std::string> columns;
      std::istringstream stream(line);
      for (std::string column; std::getline(stream, column, '\t');) columns.push_back(column);
      ASSERT_EQ(columns.size(), 6u) << line;
      const long double r1 = NetworkValue(ReadNetwork(columns[1]));
      const long double r2 = NetworkValue(ReadNetwork(columns[2]));
      // The ratio is R2 / (R1 + R2), lowest with R2 low and R1 high. For 9k1 and 3k9 at 5 % that
      // is 3705 / (9555 + 3705) = 0.2794, or 6.86 % below 0.3; the other way round it is 4095 /
      // (8645 + 4095) = 0.3214, 7.14 % above.
      const long double lowest = r2 * low / (r1 * high + r2 * low);
      const long double highest = r2 * high / (r1 * low + r2 * high);
      const auto column = [](long double ratio) {
        // The ratio is stored as a single before the error is taken; leaving out Store could
        // change the last digit or the sign written.
        return FineErrorColumn(PercentError(Store(ratio), 0.3f), TZeroSign::Minus, ".");
      };
      EXPECT_EQ(columns[0], column(DividerRatio(r1, r2))) << line;
      EXPECT_EQ(columns[4], column(lowest)) << line;
      EXPECT_EQ(columns[5], column(highest)) << line;
    }
  }
}

TEST(CliNetworks, TheLastStockListGiven) {
  const StockFile first("1k\n");
  const StockFile last("2k2\n");
  // A second --parts replaces the first instead of adding to it: 1k is in the first file, and the
  // answer is still 2k2, 120 % off. The next run swaps the order and has an option on either side
  // of the page.
  EXPECT_EQ(RunArgs({"network", "--parts", first.Path(), "--parts", last.Path(), "--max-parts", "1", "1k"}).out,
            "120.00 \t2k2\n");
  EXPECT_EQ(RunArgs({"--parts", last.Path(), "network", "1k", "--max-parts", "1", "--parts", first.Path()}).out,
            "0.00 \t1k\n");
}

TEST(CliNetworks, ValuePrintsTheNetworksValue) {
  struct Case { std::vector<std::string> args; const char* out; };
  // The first column is rounded letter code, the second has up to nine significant digits: 1k2|4k7
  // is 955.932, and 33 more give 988.932203, shown as 989R. --target adds the error against it,
  // 1.11 % below 1k; --tolerance adds a line with both ends.
  const Case kCases[] = {
      {{"value", "(1k2|4k7)+33R"}, "989R\t988.932203\n"},
      {{"value", "1k+1k+820R"}, "2k82\t2820\n"},
      {{"value", "(1k2|4k7)+33R", "--target", "1k"}, "989R\t988.932203\n1.11-\n"},
      {{"value", "1k|1k|1k"}, "333R\t333.333333\n"},
      {{"value", "1k+1k", "--tolerance", "5"}, "2k\t2000\nrange\t1k9\t2k1\n"},
      {{"value", "4k7", "--tolerance", "0"}, "4k7\t4700\nrange\t4k7\t4k7\n"},
      // the percentage as written: 1105 × 0.001 is 1.105 exactly, 1k × 10^-7 is 100u
      {{"value", "1105", "--tolerance", "99.9"}, "1k11\t1105\nrange\t1R11\t2k21\n"},
      {{"value", "1k", "--tolerance", "99.99999"}, "1k\t1000\nrange\t100u\t2k\n"},
      {{"value", "1k", "--tolerance", "99.99999999"}, "1k\t1000\nrange\t100n\t2k\n"},
      {{"value", "1k", "--tolerance", "0." + std::string(45, '0') + "1"}, "1k\t1000\nrange\t1k\t1k\n"},
  };
  for (const auto& c : kCases) {
    const Outcome outcome = RunArgs({c.args.begin(), c.args.end()});
    EXPECT_EQ(outcome.status, ExitOk) << c.args[1];
    EXPECT_EQ(outcome.out, c.out) << c.args[1];
  }
  const Outcome invalid = RunArgs({"value", "1k+"});
  EXPECT_EQ(invalid.status, ExitCalculationError);
  EXPECT_EQ(invalid.err, "Invalid network: 1k+.\n");
  EXPECT_EQ(RunArgs({"value", "1k", "--target", "0"}).status, ExitUsageError);
}

TEST(CliNetworks, WorstCaseColumns) {
  struct Case { std::vector<std::string_view> args; const char* firstLine; };
  // 1k5|3k3 is 1031.25, 3.13 % above 1k. Both are E6 parts at 20 %, and a network scales with its
  // parts, so the ends are 825 and 1237.5: 17.50 % below and 23.75 % above. --tolerance replaces
  // the series' own figure, as 680R and 330R at 0.5 % show.
  const Case kCases[] = {
      {{"--series", "E24", "series", "1k222", "--worst-case"}, "0.00 \t1k2 \t22R \t5.00-\t5.00 "},
      {{"parallel", "1k", "--worst-case"}, "3.13 \t1k5 \t3k3 \t17.50-\t23.75 "},
      {{"--series", "E96", "divider", "0.5", "1", "10k", "1k", "--worst-case"}, "0.00-\t10k \t10k \t5k  \t1.00-\t1.00 "},
      {{"divider", "0.5", "1", "10k", "1k", "--worst-case", "--tolerance", "1"}, "0.00-\t10k \t10k \t5k  \t1.00-\t1.00 "},
      // written like the divider's own column: three significant digits
      {{"--series", "E6", "--worst-case", "divider", "0.6", "1", "4M56", "570k"}, "0.00-\t1M  \t1M5 \t600k\t16.70-\t15.40 "},
      // of three or four parts the fine column: two decimals from 1 up, three significant digits below
      {{"--series", "E6", "--worst-case", "divider", "0.6", "1", "4M56", "570k", "--max-parts", "3"},
       "0.00-\t1M\t1M5\t600k\t16.67-\t15.38 "},
      {{"--series", "E24", "divider", "0.3", "1", "5k", "2k", "--max-parts", "3", "--worst-case", "--tolerance", "0.01"},
       "0.00-\t9k1\t3k9\t2k73\t0.0140-\t0.0140 "},
      {{"--series", "E24", "divider", "0.3", "1", "5k", "2k", "--max-parts", "4", "--worst-case", "--tolerance", "0"},
       "0.00-\t9k1\t3k9\t2k73\t0.00-\t0.00-"},
      {{"--series", "E24", "network", "1k", "--max-parts", "1", "--worst-case", "--tolerance", "0.1"},
       "0.00 \t1k\t0.100-\t0.100 "},
      {{"--series", "E24", "network", "1k", "--max-parts", "1", "--worst-case", "--tolerance", "0"}, "0.00 \t1k\t0.00 \t0.00 "},
      {{"series", "1k", "--worst-case", "--tolerance", "0.5"}, "1.00 \t680R\t330R\t0.50 \t1.50 "},
      {{"network", "abc", "--worst-case"}, "Dummy"},
      // 1k5 is an E24 and an E96 value: the tighter E96 sets 1 %
      {{"--series", "E24,E96", "--worst-case", "series", "3k"}, "0.00 \t1k5 \t1k5 \t1.00-\t1.00 "},
  };
  for (const auto& c : kCases) {
    const Outcome outcome = RunArgs(c.args);
    EXPECT_EQ(outcome.status, ExitOk) << c.args[1];
    EXPECT_EQ(OutputLines(outcome.out).front(), c.firstLine) << outcome.out;
  }
  // 100 % would put a part's low end at 0, so it is out of range; a sign is refused even on 0.
  for (const std::string_view bad : {"100", "100.0", "-1", "-0", "+5", " 5", "abc", "5%", "1e1", ""}) {
    const Outcome outcome = RunArgs({"series", "1k", "--worst-case", "--tolerance", bad});
    EXPECT_EQ(outcome.status, ExitUsageError) << bad;
    EXPECT_NE(outcome.err.find("--tolerance needs a percentage from 0 up to below 100"), std::string::npos) << outcome.err;
  }
  // On series --tolerance is refused without --worst-case, whereas on value it works alone and
  // adds the range line.
  const Outcome alone = RunArgs({"series", "1k", "--tolerance", "5"});
  EXPECT_EQ(alone.status, ExitUsageError);
  EXPECT_NE(alone.err.find("--tolerance needs --worst-case on series"), std::string::npos) << alone.err;
  EXPECT_EQ(RunArgs({"nearest", "1k", "--worst-case"}).status, ExitUsageError);
}

// The worst case of the second network overflows: the first line is written
// whole, then the error, after the line on a stream that both go to, and
// nothing of the line that failed.
TEST(CliProgram, ALineIsWrittenWholeOrNotAtAll) {
  // An error in percent is divided by the desired value, so with one this tiny the figures come
  // close to the largest single. The first line's own columns still fit, and the next one's do
  // not.
  const std::vector<std::string_view> args = {"--worst-case", "network", "--max-parts", "1", "--", "0.0000000000000000000000005p"};
  const Outcome inProcess = RunArgs(args);
  EXPECT_EQ(inProcess.status, ExitCalculationError);
  EXPECT_EQ(inProcess.err, "Floating point overflow.\n");
  const std::vector<std::string> lines = OutputLines(inProcess.out);
  ASSERT_EQ(lines.size(), 1u) << inProcess.out;
  EXPECT_EQ(inProcess.out, lines.front() + "\n");
  EXPECT_EQ(std::count(lines.front().begin(), lines.front().end(), '\t'), 3) << lines.front();
  // With no redirection both streams end in the same pipe, which shows that the line comes out
  // before the error message.
  const Outcome program = RunProgramErrors("", "--worst-case network --max-parts 1 -- 0.0000000000000000000000005p", "");
  EXPECT_EQ(program.status, ExitCalculationError);
  EXPECT_EQ(program.err, inProcess.out + "Floating point overflow.\n");
}

TEST(CliProgram, NetworkAndValueEndToEnd) {
  const Outcome network = RunProgram("", "--series E24 network 1k234");
  EXPECT_EQ(network.status, ExitOk);
  EXPECT_EQ(OutputLines(network.out).size(), 15u);
  EXPECT_EQ(RunProgram("", "value '(1k2|4k7)+33R'").out, "989R\t988.932203\n");
}

} // namespace
} // namespace kelmora

namespace kelmora {
namespace {

// The stock list of the README's examples.
const char kDrawer[] = "1k\n2k2\n4k7\n10k\n330R\n";

TEST(CliStock, EveryPageDrawsFromTheStockList) {
  const StockFile drawer(kDrawer);
  const std::string p = drawer.Path();
  struct Case { std::vector<std::string> args; const char* out; };
  // With 10k down to 1k allowed for the divider, pairs of 1k and of 330R are left out: they also
  // divide by two, but at 500R and 165R, below RoMin. 1k33 is met exactly by 1k and 330R, a pair
  // the stock alone supplies.
  const Case kCases[] = {
      // Without --series the stock alone: E6's 1k5 is none of the parts.
      {{"--parts", p, "nearest", "1k5"}, "33.33-\t1k  \n46.67 \t2k2 \n"},
      {{"--parts", p, "series", "1k33"}, "0.00 \t1k  \t330R\n"},
      {{"--parts", p, "parallel", "3k2"}, "0.09-\t4k7 \t10k \n"},
      {{"--parts", p, "divider", "0.5", "1", "10k", "1k"},
       "0.00-\t10k \t10k \t5k  \n0.00-\t2k2 \t2k2 \t1k1 \n0.00-\t4k7 \t4k7 \t2k35\n"},
      // --series adds its values, and its listing limit.
      {{"--series", "E12", "--parts", p, "nearest", "1k5"}, "0.00 \t1k5 \n20.00 \t1k8 \n20.00-\t1k2 \n"},
      {{"--series", "E192", "--parts", p, "nearest", "1k"}, "0.00 \t1k  \n1.00 \t1k01\n1.20-\t988R\n"},
      // --range narrows both.
      {{"--parts", p, "--range", "1k..5k", "nearest", "400R"}, "150.00 \t1k  \n"},
      {{"--parts", p, "--range", "1k..5k", "series", "5k7"}, "0.00 \t4k7 \t1k  \n"},
      {{"--range", "1k..2k", "nearest", "1k5"}, "0.00 \t1k5 \n33.33-\t1k  \n"},
      {{"--range", "1k..1k", "series", "2k"}, "0.00 \t1k  \t1k  \n"},
  };
  for (const Case& c : kCases) {
    const Outcome outcome = RunArgs({c.args.begin(), c.args.end()});
    EXPECT_EQ(outcome.status, ExitOk) << outcome.err;
    EXPECT_EQ(outcome.out, c.out) << c.args[c.args.size() - 2] << " " << c.args.back();
  }
  const Outcome network = RunArgs({"--parts", p, "network", "1k5", "--max-parts", "1"});
  EXPECT_EQ(network.status, ExitOk) << network.err;
  EXPECT_EQ(network.out, "33.33-\t1k\n46.67 \t2k2\n78.00-\t330R\n213.33 \t4k7\n566.67 \t10k\n");
}

// A stock part takes the tolerance of a selected series that has it, and 1 %
// where none does: without --series no series is selected.
TEST(CliStock, AStockPartsToleranceIsThatOfItsSeries) {
  const StockFile drawer(kDrawer);
  const StockFile odd("1k\n1k1\n");
  struct Case { std::vector<std::string> args; const char* firstLine; };
  // For 2k1 from 1k1 and 1k the two tolerances mix: 1 % of 1100 is 11 and 10 % of 1000 is 100,
  // together 111 or 5.29 % of 2100. In the last case 680R and 330R at 20 % run from 808 to 1212,
  // which is 19.20 % below 1k and 21.20 % above.
  const Case kCases[] = {
      {{"--parts", drawer.Path(), "--worst-case", "series", "1k33"}, "0.00 \t1k  \t330R\t1.00-\t1.00 "},
      {{"--series", "E12", "--parts", drawer.Path(), "--worst-case", "series", "1k33"}, "0.00 \t1k  \t330R\t10.00-\t10.00 "},
      // 1k1 is no E12 value: 1 % beside the 10 % of 1k.
      {{"--series", "E12", "--parts", odd.Path(), "--worst-case", "series", "2k1"}, "0.00 \t1k1 \t1k  \t5.29-\t5.29 "},
      {{"--parts", drawer.Path(), "--worst-case", "--tolerance", "5", "series", "1k33"}, "0.00 \t1k  \t330R\t5.00-\t5.00 "},
      {{"--series", "E6", "--worst-case", "series", "1k"}, "1.00 \t680R\t330R\t19.20-\t21.20 "},
  };
  for (const Case& c : kCases) {
    const Outcome outcome = RunArgs({c.args.begin(), c.args.end()});
    EXPECT_EQ(outcome.status, ExitOk) << outcome.err;
    EXPECT_EQ(OutputLines(outcome.out).front(), c.firstLine) << outcome.out;
  }
}

TEST(CliStock, StockFilesAsUsersHaveThem) {
  const StockFile windows("\xEF\xBB\xBF# from the spreadsheet\r\n4k7  # reel 12\r\n1k\r\n");
  EXPECT_EQ(RunArgs({"--parts", windows.Path(), "nearest", "4k"}).out, "17.50 \t4k7 \n75.00-\t1k  \n");
  // Bash's process substitution gives a pipe: $0 is the program under test.
  FILE* shell = popen("bash -c 'exec \"$0\" --parts <(printf \"1k\\n2k2\\n\") nearest 1k5' '" KELMORA_CLI_PATH "'", "r");
  ASSERT_TRUE(shell);
  std::string piped;
  std::array<char, 256> buffer{};
  while (const auto read = std::fread(buffer.data(), 1, buffer.size(), shell)) piped.append(buffer.data(), read);
  EXPECT_EQ(pclose(shell), 0);
  EXPECT_EQ(piped, "33.33-\t1k  \n46.67 \t2k2 \n");
  // A writer that takes its time, well within the wait.
  FILE* slow = popen("bash -c 'exec \"$0\" --parts <(sleep 1; printf \"1k\\n\"; sleep 1; printf \"2k2\\n\") nearest 1k5' '" KELMORA_CLI_PATH "'", "r");
  ASSERT_TRUE(slow);
  std::string slowly;
  while (const auto read = std::fread(buffer.data(), 1, buffer.size(), slow)) slowly.append(buffer.data(), read);
  EXPECT_EQ(pclose(slow), 0);
  // The two values arrive a second apart, so the reader has to go on until the pipe is closed and
  // not stop at the first data.
  EXPECT_EQ(slowly, "33.33-\t1k  \n46.67 \t2k2 \n");
}

// A pipe without a writer, or whose writer writes nothing, is waited for
// only so long: the program ends with the message.
TEST(CliStock, APipeThatGivesNothingIsRefusedInTime) {
  const std::string pipe = (std::filesystem::temp_directory_path() / ("kelmora-pipe-" + std::to_string(getpid()))).string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const auto started = std::chrono::steady_clock::now();
  // Nobody opens this pipe for writing, so a plain open for reading would block for good; timeout
  // 60 ends a program that hangs before it can hold up the tests.
  const Outcome unwritten = RunProgramErrors("timeout 60", "--parts '" + pipe + "' nearest 1k", ">/dev/null");
  // Opened for writing and held, nothing written.
  const Outcome silent = RunProgramErrors("exec 3<>'" + pipe + "'; timeout 60", "--parts '" + pipe + "' nearest 1k", ">/dev/null");
  std::remove(pipe.c_str());
  for (const Outcome& outcome : {unwritten, silent}) {
    EXPECT_EQ(outcome.status, ExitCalculationError);
    EXPECT_EQ(outcome.err, pipe + ": cannot be read: no data within 10 s.\n");
  }
  // Two waits of 10 s make about 20 s; 50 s allows for a slow machine and still lies below a
  // single timeout of 60 s.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(50));
}

// Nothing is calculated from a list that cannot be read: the message, no line.
TEST(CliStock, WhatIsNoStockListIsRefused) {
  const StockFile bad("1k\n1,5k\n");
  // Exactly one byte over the limit: 1k, a line break and # are 4 bytes, then StockFileMaxBytes -
  // 4 of x, then the last line break.
  const StockFile huge("1k\n#" + std::string(StockFileMaxBytes - 4, 'x') + "\n");
  const std::string directory = std::filesystem::temp_directory_path().string();
  struct Case { std::vector<std::string> args; std::string err; };
  // /dev/zero has no end, so the limit must work on the bytes read and not on a file size asked
  // for beforehand. 1,5k is refused in a list, although the pages' own values take it as 15k with
  // a warning.
  const Case kCases[] = {
      {{"--parts", bad.Path(), "nearest", "1k"}, bad.Path() + ":2: not a resistor value: '1,5k'.\n"},
      {{"--parts", bad.Path(), "--series", "E12", "series", "1k"}, bad.Path() + ":2: not a resistor value: '1,5k'.\n"},
      {{"--parts", huge.Path(), "parallel", "1k"}, huge.Path() + ": larger than 16 MiB, not read.\n"},
      {{"--parts", directory, "divider", "0.5", "1", "10k", "1k"}, directory + ": cannot be read: Is a directory.\n"},
      {{"--parts", "/dev/zero", "network", "1k"}, "/dev/zero: larger than 16 MiB, not read.\n"},
      {{"--range", "1k1..1k4", "nearest", "1k"}, "No parts between 1k1 and 1k4.\n"},
  };
  for (const Case& c : kCases) {
    const Outcome outcome = RunArgs({c.args.begin(), c.args.end()});
    EXPECT_EQ(outcome.status, ExitCalculationError);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, c.err);
  }
}

// A bound of --range is read as a stock line is, so that a part lies within
// bounds typed as it is: with any bound that names a stock part, the part stays.
TEST(CliStock, RangeBoundsAreReadAsStockLinesAre) {
  const StockFile one("1R67\n");
  const StockFile pico("1p\n");
  const StockFile pair("8R19\n8R47\n");
  // The case refers to the stock file and does not copy it: a copy's destructor would remove the
  // file while the original is in use.
  struct Case { const StockFile& stock; std::vector<std::string> args; const char* out; };
  // Both bounds are included, so equal bounds leave one part. With 8R19 and 8R47 as bounds both
  // stay: 8R47 over the sum of 16.66 is 0.5084, 1.68 % above 0.5.
  const Case kCases[] = {
      // The sign is that of the Nearest page's own reading of "1R67", as with E192's 1R67.
      {one, {"--range", "1R67..1R67", "nearest", "1R67"}, "0.00-\t1R67\n"},
      {pico, {"--range", "0.000000000001..1p", "nearest", "1p"}, "0.00 \t1p  \n"},
      {pico, {"--range", "1p..0.000000000001", "nearest", "1p"}, "0.00 \t1p  \n"},
      {pair, {"--range", "8R19..8R47", "divider", "0.5", "1", "10k", "1R"},
       "0.00-\t8R19\t8R19\t4R09\n0.00-\t8R47\t8R47\t4R24\n1.68 \t8R19\t8R47\t4R16\n1.68-\t8R47\t8R19\t4R16\n"},
  };
  for (const Case& c : kCases) {
    std::vector<std::string> args = {"--parts", c.stock.Path()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome outcome = RunArgs({args.begin(), args.end()});
    EXPECT_EQ(outcome.status, ExitOk) << c.args[1] << ": " << outcome.err;
    EXPECT_EQ(outcome.out, c.out) << c.args[1];
  }
  // Parts 4 too: every line of the pair without a range is there with it.
  const std::vector<std::string_view> divider = {"--parts", pair.Path(), "divider", "0.5", "1", "10k", "1R", "--max-parts", "4"};
  std::vector<std::string_view> ranged = divider;
  ranged.insert(ranged.begin(), {"--range", "8R19..8R47"});
  const Outcome all = RunArgs(divider);
  // 14 lines are the four dividers that two values can form with two parts, then five for three
  // parts and five for four. The count makes sure that there is something to compare.
  ASSERT_EQ(OutputLines(all.out).size(), 14u) << all.err;
  EXPECT_EQ(RunArgs(ranged).out, all.out);

  // Each of E192's parts, as its letter code writes it, lies within a range
  // of that text alone.
  const TPartsSet e192 = PartsSetOf({Series::E192});
  // One file holds the whole series, so in the loop a part's neighbours are there as well; if a
  // bound were read a little wide and let one in, a second line of output would show it.
  std::string lines;
  for (const float part : e192) lines += LetterCode(part) + "\n";
  const StockFile every(lines);
  for (const float part : e192) {
    const std::string text = LetterCode(part);
    const std::string range = text + ".." + text;
    const Outcome outcome = RunArgs({"--parts", every.Path(), "--range", range, "network", "--max-parts", "1", text});
    ASSERT_EQ(outcome.status, ExitOk) << range << ": " << outcome.err;
    // The sign is the desired value's reading, as on the seed's pages.
    ASSERT_EQ(OutputLines(outcome.out).size(), 1u) << range << ": " << outcome.out;
    ASSERT_TRUE(outcome.out.starts_with("0.00") && outcome.out.ends_with("\t" + text + "\n")) << range << ": " << outcome.out;
  }
}

// The values of --target and --range are data too: one letter-code value each.
TEST(CliStock, OptionValuesAreReadStrictly) {
  struct Case { std::vector<std::string_view> args; const char* problem; };
  // A page value such as 1,5k is read leniently with a warning, but here the same text is refused,
  // and so are an exponent, a second letter and a third bound. The whole option value is quoted in
  // the message.
  const Case kCases[] = {
      {{"value", "1k", "--target", "-1k"}, "--target needs a resistance above 0: '-1k'"},
      {{"value", "1k", "--target", "1e400"}, "--target needs a resistance above 0: '1e400'"},
      {{"value", "1k", "--target", "1,5k"}, "--target needs a resistance above 0: '1,5k'"},
      {{"value", "1k", "--target", "1k2k"}, "--target needs a resistance above 0: '1k2k'"},
      {{"--range", "1,5k..2k", "nearest", "1k"}, "--range needs MIN..MAX, two resistances, the smaller first: '1,5k..2k'"},
      {{"--range", "1e3..1e4", "nearest", "1k"}, "--range needs MIN..MAX, two resistances, the smaller first: '1e3..1e4'"},
      {{"--range", "1k..2k..3k", "nearest", "1k"}, "--range needs MIN..MAX, two resistances, the smaller first: '1k..2k..3k'"},
  };
  for (const Case& c : kCases) {
    const Outcome outcome = RunArgs(c.args);
    EXPECT_EQ(outcome.status, ExitUsageError) << c.problem;
    EXPECT_EQ(ProblemLine(outcome), std::string("kelmora-cli: ") + c.problem);
  }
  EXPECT_EQ(RunArgs({"value", "1k", "--target", "1k5"}).out, "1k\t1000\n33.33-\n");
  // The page's own values keep the lenient reading the window's edits have.
  EXPECT_EQ(RunArgs({"nearest", "1,5k"}).out, RunArgs({"nearest", "15k"}).out);
}

} // namespace
} // namespace kelmora
