// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
//
// The plan page: a board's file in, one line per need, the values to buy and
// the trade-off out; each need's line checked against its own limit, the
// bill of values against the lines, and the errors of a bad file or of a need
// that nothing meets.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "tests/cli/cli_run.h"
#include "tests/support/scratch_dir.h"
#include "engine/network.h"
#include "engine/network_text.h"
#include "engine/value_text.h"

namespace kelmora {
namespace {

using Outcome = testing::TCliOutcome;
using testing::RunArgs;
using testing::Split;

// A plan file in a directory of the test's own, removed after it.
class PlanFile {
public:
  explicit PlanFile(const std::string& text) : path_(scratch_.File("board.txt", text)) {}
  std::string Path() const { return path_; }

private:
  testing::TScratch scratch_;
  std::string path_;
};

const char kBoard[] = "# a small board\n"
                      "FB_3V3  feedback 0.8 3.3   1%    ro 10k..100k\n"
                      "FB_1V2  feedback 0.6 1.2   0.5%  ro 10k..100k\n"
                      "G1      gain     11        1%    ro 1k..100k\n"
                      "R12     value    4k7       2%\n"
                      "have 10k 4k7\n";

// Every need gets one line within its limit; the bill lists each value its
// lines use once, with the count of its parts, whether the board has it and
// the needs that use it; the summary adds them up.
TEST(PlanPage, EachNeedWithinItsLimitAndTheBillOfItsValues) {
  const PlanFile board(kBoard);
  const Outcome run = RunArgs({"--series", "E24", "plan", board.Path()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "") << "a small board is proven best";
  const std::vector<std::string> lines = Split(run.out, '\n');
  const std::vector<std::pair<std::string, double>> needs = {{"FB_3V3", 1}, {"FB_1V2", 0.5}, {"G1", 1}, {"R12", 2}};
  ASSERT_GT(lines.size(), needs.size() + 2);
  std::map<std::string, int> partsOfValue;
  std::map<std::string, std::set<std::string>> needsOfValue;
  int totalParts = 0;
  for (std::size_t i = 0; i < needs.size(); ++i) {
    const std::vector<std::string> columns = Split(lines[i], '\t');
    ASSERT_GE(columns.size(), 3u) << lines[i];
    EXPECT_EQ(columns[0], needs[i].first);
    EXPECT_LE(std::stod(columns[1]), needs[i].second) << lines[i];
    // The legs (or the network) after the error: each part of them counted.
    const std::size_t legs = needs[i].first == "R12" ? 1 : 2;
    for (std::size_t leg = 0; leg < legs; ++leg) {
      for (const float part : PartsOf(ReadNetwork(columns[2 + leg]))) {
        ++partsOfValue[LetterCode(part)];
        needsOfValue[LetterCode(part)].insert(needs[i].first);
        ++totalParts;
      }
    }
  }
  EXPECT_EQ(lines[needs.size()], "");
  int fresh = 0;
  std::size_t at = needs.size() + 1;
  for (; at + 1 < lines.size() && lines[at].find(" values (") == std::string::npos; ++at) {
    const std::vector<std::string> columns = Split(lines[at], '\t');
    ASSERT_EQ(columns.size(), 4u) << lines[at];
    EXPECT_EQ(std::stoi(columns[1]), partsOfValue[columns[0]]) << lines[at];
    const bool have = columns[0] == "10k" || columns[0] == "4k7";
    EXPECT_EQ(columns[2], have ? "have" : "new") << lines[at];
    fresh += have ? 0 : 1;
    std::set<std::string> users;
    for (const std::string& name : Split(columns[3], ',')) users.insert(name);
    EXPECT_EQ(users, needsOfValue[columns[0]]) << lines[at];
  }
  EXPECT_EQ(at - needs.size() - 1, partsOfValue.size());
  EXPECT_EQ(lines[at], std::to_string(partsOfValue.size()) + " values (" + std::to_string(fresh) + " new), " +
                           std::to_string(totalParts) + " parts");
  // 4k7 is on the board: the gain of 11 over it and the value itself use it.
  EXPECT_EQ(needsOfValue["4k7"], (std::set<std::string>{"G1", "R12"}));
  EXPECT_EQ(fresh, 2) << "3.3 V within 1 % over 10k … 100k needs two values the board lacks";
}

// The trade-off: for each count of new values from the plan's own up, the
// largest share of a limit that a plan with that many reaches, falling.
TEST(PlanPage, TheTradeOffFallsWithEachNewValue) {
  const PlanFile board(kBoard);
  const Outcome run = RunArgs({"--series", "E24", "plan", board.Path(), "--trade-off"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Split(run.out, '\n');
  std::size_t at = 0;
  while (at < lines.size() && lines[at].find(" values (") == std::string::npos) ++at;
  ASSERT_LT(at + 1, lines.size());
  int count = 2;
  double last = 101;
  for (++at; at < lines.size(); ++at, ++count) {
    const std::vector<std::string> columns = Split(lines[at], '\t');
    ASSERT_EQ(columns.size(), 3u) << lines[at];
    EXPECT_EQ(columns[0], std::to_string(count));
    EXPECT_LT(std::stod(columns[1]), last) << lines[at];
    last = std::stod(columns[1]);
  }
  EXPECT_GT(count, 2) << "at least one point";
}

// A need with more lines within its limit than are kept of a part count:
// the plan is the best of those kept, and says it is proven best of none.
TEST(PlanPage, ANeedWithMoreLinesThanKeptIsNotProvenBest) {
  const PlanFile board("G1 gain 2 40% parts 3\nR1 value 1k 1%\n");
  const Outcome run = RunArgs({"--series", "E96", "plan", board.Path()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "not proven best: G1 has more lines within its limit than the 1024 of a part count kept\n");
  EXPECT_EQ(Split(run.out, '\n').front().substr(0, 3), "G1\t");
}

// Errors: a bad line names its file and line, a need that nothing meets
// names itself, its limit and how near its best line came; usage errors exit 2.
TEST(PlanPage, RefusesABadFileANeedThatNothingMeetsAndBadOptions) {
  const PlanFile bad("R1 value 4k7 1%\nG1 gian 11 1%\n");
  const PlanFile unmet("R1 value 1111 0.001%\n");
  struct Case {
    std::vector<std::string> Args;
    int Status;
    std::string Err;
  };
  const Case cases[] = {
      {{"--series", "E24", "plan", bad.Path()}, 1, bad.Path() + ":2: unknown kind 'gian'.\n"},
      {{"--series", "E24", "plan", unmet.Path()}, 1, "R1: nothing within 0.001 % (best 0.990 %).\n"},
      {{"plan", "/nonexistent/board.txt"}, 1, "/nonexistent/board.txt: cannot be read: No such file or directory.\n"},
      {{"plan", unmet.Path(), "--time-limit", "0"}, 2, "kelmora-cli: --time-limit needs a number of seconds above 0: '0'"},
      {{"plan", unmet.Path(), "--time-limit", "soon"}, 2, "kelmora-cli: --time-limit needs a number of seconds above 0: 'soon'"},
      {{"plan", unmet.Path(), "--max-parts", "2"}, 2, "kelmora-cli: --max-parts does not apply to plan"},
  };
  for (const Case& c : cases) {
    const Outcome run = RunArgs(c.Args);
    EXPECT_EQ(run.status, c.Status) << c.Args.back();
    EXPECT_EQ(run.err.substr(0, c.Err.size()), c.Err) << c.Args.back();
    if (c.Status == 1) {
      EXPECT_EQ(run.out, "") << "nothing planned";
    }
  }
}

} // namespace
} // namespace kelmora
