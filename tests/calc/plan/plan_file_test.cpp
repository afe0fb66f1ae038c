// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include "tests/support/scratch_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "calc/plan/plan_file.h"
#include "engine/errors.h"

namespace kelmora {
namespace {

using namespace std::string_literals;

// What a need is read as, beside the tolerance written as its text.
struct TNeedFields {
  std::string Name;
  TNeedKind Kind;
  std::vector<std::string> Inputs;
  // In percent, not as a fraction: 1% is held as 1.
  long double Within;
  // The digits as written, without the percent sign, so ".05" and "5." are not tidied up.
  std::string WithinText;
  // The smaller and the larger resistance in ohms; empty when the line has no ro.
  std::optional<std::pair<float, float>> Ro;
  // Without a parts option this is 1 for a value and 2 for the other kinds, which need two legs.
  int Parts;
  // In percent like Within; empty when the line has no worst.
  std::optional<long double> Worst;
  std::string VrefTolerance; // as TTolerance writes it; empty for none
  // The text as written, such as "-1u" or "1e-6"; empty for none.
  std::string PinCurrent;
  // Counted from 1 through the whole file, blank, comment and have lines included.
  std::size_t Line;

  // Compares member by member, the long doubles exactly. A field added to the struct joins the
  // comparison by itself, but FieldsOf and the output operator have to be extended by hand.
  friend bool operator==(const TNeedFields&, const TNeedFields&) = default;
};

// The values are matched to the fields by position, so their order here must stay that of the
// struct. An absent tolerance becomes the empty text, a present one is written with a point as its
// decimal sign.
TNeedFields FieldsOf(const TPlanNeed& need) {
  return {need.Name,  need.Kind, need.Inputs, need.Within, need.WithinText, need.Ro, need.Parts, need.Worst,
          need.VrefTolerance ? need.VrefTolerance->Text(".") : "", need.PinCurrent, need.Line};
}

// GoogleTest finds this operator through the type's namespace and prints both sides of a failed
// comparison with it; without it a mismatch would show only raw bytes.
std::ostream& operator<<(std::ostream& out, const TNeedFields& need) {
  out << need.Name << " kind " << static_cast<int>(need.Kind) << " inputs";
  for (const std::string& input : need.Inputs) out << " " << input;
  // The cast to double and the stream's six digits can make two different limits look alike, so
  // the text as read is printed beside the number.
  out << " within " << static_cast<double>(need.Within) << " (" << need.WithinText << ")";
  if (need.Ro) out << " ro " << need.Ro->first << ".." << need.Ro->second;
  out << " parts " << need.Parts;
  if (need.Worst) out << " worst " << static_cast<double>(*need.Worst);
  return out << " vref '" << need.VrefTolerance << "' pin '" << need.PinCurrent << "' line " << need.Line;
}

// Runs the reader and returns the message it was refused with, so a table can compare whole
// messages. The kind of error is checked here for the callers. An exception of another type is not
// caught and fails the test by itself.
std::string RefusalOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const TKelmoraError& error) {
    // A wrong kind is recorded, but the message is still returned and compared.
    EXPECT_EQ(error.Kind(), TErrorKind::InvalidInput);
    return error.what();
  }
  // Matches none of the expected messages, so an input that is wrongly accepted shows up as a
  // readable mismatch.
  return "no error";
}

constexpr auto kValue = TNeedKind::Value;
constexpr auto kDivider = TNeedKind::Divider;
constexpr auto kFeedback = TNeedKind::Feedback;
constexpr auto kGain = TNeedKind::Gain;
constexpr auto kRatio = TNeedKind::Ratio;
using TRo = std::pair<float, float>;

// A row is a whole file with one need, compared field by field. Options may come in any order
// after the limit: the row with worst, pin, vref, parts and ro fills the same fields as one that
// starts with ro. The range may start at 0 or have equal ends, and a divider may have two negative
// inputs, since -1 / -4 is still a ratio between 0 and 1.
TEST(PlanFile, NeedsAsDesignersWriteThem) {
  struct Case { std::string text; TNeedFields need; };
  // Empty braces stand for an absent ro or worst, and the last number is the line of the need.
  // Limits without an exact binary form, such as 0.01, carry the L suffix because they are
  // compared exactly with a long double.
  const Case kCases[] = {
      {"R12 value 4k99 1%\n", {"R12", kValue, {"4k99"}, 1, "1", {}, 1, {}, "", "", 1}},
      // A wanted value is no part: it may have more digits than a letter code shows.
      {"R12 value 4k705 0.01%\n", {"R12", kValue, {"4k705"}, 0.01L, "0.01", {}, 1, {}, "", "", 1}},
      {"R12 value 4k99 1% parts 4\n", {"R12", kValue, {"4k99"}, 1, "1", {}, 4, {}, "", "", 1}},
      {"VSENSE divider 1.2 24 0.5% ro 1k..10k\n", {"VSENSE", kDivider, {"1.2", "24"}, 0.5L, "0.5", TRo{1e3f, 1e4f}, 2, {}, "", "", 1}},
      {"FB_3V3 feedback 0.8 3.3 1% ro 10k..100k\n",
       {"FB_3V3", kFeedback, {"0.8", "3.3"}, 1, "1", TRo{1e4f, 1e5f}, 2, {}, "", "", 1}},
      {"FB_1V2 feedback 0.6 1.2 0.5% ro 10k..100k vref 1% worst 3%\n",
       {"FB_1V2", kFeedback, {"0.6", "1.2"}, 0.5L, "0.5", TRo{1e4f, 1e5f}, 2, 3.0L, "1", "", 1}},
      {"FB feedback 0.6 1.2 1% worst 3% pin -1u vref 0.5% parts 4 ro 0..1M\n",
       {"FB", kFeedback, {"0.6", "1.2"}, 1, "1", TRo{0, 1e6f}, 4, 3.0L, "0.5", "-1u", 1}},
      {"FB feedback 0.6 1.2 1% pin 50n\n", {"FB", kFeedback, {"0.6", "1.2"}, 1, "1", {}, 2, {}, "", "50n", 1}},
      {"FB feedback 0.6 1.2 1% pin 1e-6\n", {"FB", kFeedback, {"0.6", "1.2"}, 1, "1", {}, 2, {}, "", "1e-6", 1}},
      {"G1 gain 11 1% ro 1k..100k parts 3\n", {"G1", kGain, {"11"}, 1, "1", TRo{1e3f, 1e5f}, 3, {}, "", "", 1}},
      {"SHUNT ratio 4.7 0.2%\n", {"SHUNT", kRatio, {"4.7"}, 0.2L, "0.2", {}, 2, {}, "", "", 1}},
      {"k.2-x_Y ratio 1e-3 .05%\n", {"k.2-x_Y", kRatio, {"1e-3"}, 0.05L, ".05", {}, 2, {}, "", "", 1}},
      {"A ratio 2 5.%\n", {"A", kRatio, {"2"}, 5, "5.", {}, 2, {}, "", "", 1}},
      {"A ratio 2 0.0001%\n", {"A", kRatio, {"2"}, 0.0001L, "0.0001", {}, 2, {}, "", "", 1}},
      {"A ratio 2 150%\n", {"A", kRatio, {"2"}, 150, "150", {}, 2, {}, "", "", 1}},
      {"A divider -1 -4 1%\n", {"A", kDivider, {"-1", "-4"}, 1, "1", {}, 2, {}, "", "", 1}},
      {"A ratio 2 1% ro 4k7..4k7\n", {"A", kRatio, {"2"}, 1, "1", TRo{4700, 4700}, 2, {}, "", "", 1}},
      // Layout: comments, tabs, CRLF, a byte-order mark, blank lines before it.
      {"R1\tvalue\t\t1k  \t 1%\t# the pull-up\n", {"R1", kValue, {"1k"}, 1, "1", {}, 1, {}, "", "", 1}},
      {"R1 value 1k 1%# no space before it\n", {"R1", kValue, {"1k"}, 1, "1", {}, 1, {}, "", "", 1}},
      {"\xEF\xBB\xBF" "R1 value 1k 1%\r\n", {"R1", kValue, {"1k"}, 1, "1", {}, 1, {}, "", "", 1}},
      {"# header\r\n\r\n  \t\r\nR1 value 1k 1%\r\n", {"R1", kValue, {"1k"}, 1, "1", {}, 1, {}, "", "", 4}},
      {"\xEF\xBB\xBF# header\n\nR1 value 1k 1%", {"R1", kValue, {"1k"}, 1, "1", {}, 1, {}, "", "", 3}},
  };
  for (const Case& c : kCases) {
    // Declared outside the assertion, since ASSERT_NO_THROW wraps its statement in a block of its
    // own and the result is needed after it.
    TPlanFile plan;
    ASSERT_NO_THROW(plan = ReadPlanText(c.text, "plan.txt")) << c.text;
    // Has to stop the test on a mismatch, because the next check reads Needs[0].
    ASSERT_EQ(plan.Needs.size(), 1u) << c.text;
    EXPECT_EQ(FieldsOf(plan.Needs[0]), c.need) << c.text;
    EXPECT_TRUE(plan.Have.empty()) << c.text;
  }
}

TEST(PlanFile, WithinIsTheDecimalAtExtendedPrecision) {
  // 0.1 as a double is not 0.1L: the limit is compared at extended precision.
  const TPlanFile plan = ReadPlanText("A ratio 2 0.1%\nB ratio 2 0.30000000000000001%\n", "plan.txt");
  EXPECT_EQ(plan.Needs[0].Within, 0.1L);
  // Holds where long double is wider than double, as on x86-64 Linux. Going through a double on
  // the way would make the two sides equal.
  EXPECT_NE(plan.Needs[0].Within, static_cast<long double>(0.1));
  // Near 0.3 doubles lie about 5.6e-17 apart, so the final 1 at 1e-17 would be lost in one; the
  // 80-bit format still keeps it.
  EXPECT_EQ(plan.Needs[1].Within, 0.30000000000000001L);
  EXPECT_EQ(plan.Needs[1].WithinText, "0.30000000000000001");
}

TEST(PlanFile, ManyNeedsInFileOrderAndHaveLinesAnywhere) {
  const std::string text =
      "have 10k 4k7\n"
      "# name kind inputs within options\n"
      "R12 value 4k99 1%\n"
      "have 100k  1k   # the board's reels\n"
      "G1 gain 11 1%\n"
      "have 4k7 10000 1k0\n"
      "SHUNT ratio 4.7 0.2%\n"
      "have 0R47 R47 1R67\n";
  const TPlanFile plan = ReadPlanText(text, "plan.txt");
  // Stops the test on a wrong count, since the loop below indexes kNeeds by the position in
  // plan.Needs.
  ASSERT_EQ(plan.Needs.size(), 3u);
  const std::pair<std::string, std::size_t> kNeeds[] = {{"R12", 3}, {"G1", 5}, {"SHUNT", 7}};
  for (std::size_t i = 0; i < plan.Needs.size(); ++i) {
    EXPECT_EQ(plan.Needs[i].Name, kNeeds[i].first);
    EXPECT_EQ(plan.Needs[i].Line, kNeeds[i].second) << kNeeds[i].first;
  }
  // The values of the four have lines end up in one ascending list without repeats. Ten are
  // written and six remain: 10000 equals 10k, 1k0 equals 1k, R47 equals 0R47, and 4k7 is given
  // twice.
  EXPECT_EQ(plan.Have, (std::vector<float>{0.47f, 1.67f, 1e3f, 4.7e3f, 1e4f, 1e5f}));
}

TEST(PlanFile, AnyOtherLineIsRefusedWithItsFileAndLine) {
  // The text is a std::string so that a row can hold a NUL byte: the s suffix keeps the literal's
  // full length, where a plain literal would end at the NUL. Some literals are split after a hex
  // escape because the escape takes in all hex digits that follow it, as the 1 after \xAC would
  // be.
  struct Case { std::string text; const char* message; };
  // The messages are compared whole: file, line, reason and the offending field in quotes. A file
  // without a need has no line to point to, so its message names only the file. A repeated name is
  // reported on the later line and refers back to the first. A carriage return is dropped only
  // before the line feed; within a line it neither separates fields nor ends the line, so "1k\r1%"
  // is one field and the limit is missing.
  const Case kCases[] = {
      // The name and the kind.
      {"G1 gian 11 1%\n", "plan.txt:1: unknown kind 'gian'"},
      {"G1 Gain 11 1%\n", "plan.txt:1: unknown kind 'Gain'"},
      {"R12\n", "plan.txt:1: 'R12' needs a kind: value, divider, feedback, gain or ratio"},
      {"R\xE2\x82\xAC" "1 value 1k 1%\n", "plan.txt:1: not a name (letters, digits, _ - .): 'R\xE2\x82\xAC" "1'"},
      {"R/1 value 1k 1%\n", "plan.txt:1: not a name (letters, digits, _ - .): 'R/1'"},
      {"FB_3V3 ratio 2 1%\nFB_3V4 ratio 2 1%\nFB_3V3 gain 2 1%\n",
       "plan.txt:3: duplicate name 'FB_3V3' (first on line 1)"},
      // How many inputs, and the limit.
      {"R1 value\n", "plan.txt:1: 'value' needs V and a limit such as 1%"},
      {"R1 value 1k\n", "plan.txt:1: 'value' needs V and a limit such as 1%"},
      {"FB feedback 3.3 1%\n", "plan.txt:1: 'feedback' needs VREF VOUT and a limit such as 1%"},
      {"D divider 1 2\n", "plan.txt:1: 'divider' needs NUM DEN and a limit such as 1%"},
      {"G gain 11\n", "plan.txt:1: 'gain' needs G and a limit such as 1%"},
      {"K ratio\n", "plan.txt:1: 'ratio' needs K and a limit such as 1%"},
      {"K ratio 2 1\n", "plan.txt:1: 'within' must be a percentage such as 1%: '1'"},
      {"K ratio 2 %\n", "plan.txt:1: 'within' must be a percentage such as 1%: '%'"},
      {"K ratio 2 .%\n", "plan.txt:1: 'within' must be a percentage such as 1%: '.%'"},
      {"K ratio 2 1%%\n", "plan.txt:1: 'within' must be a percentage such as 1%: '1%%'"},
      {"K ratio 2 1.0.0%\n", "plan.txt:1: 'within' must be a percentage such as 1%: '1.0.0%'"},
      {"K ratio 2 -1%\n", "plan.txt:1: 'within' must be a percentage such as 1%: '-1%'"},
      {"K ratio 2 1e-2%\n", "plan.txt:1: 'within' must be a percentage such as 1%: '1e-2%'"},
      {"K ratio 2 1,5%\n", "plan.txt:1: 'within' must be a percentage such as 1%: '1,5%'"},
      {"K ratio 2 0%\n", "plan.txt:1: 'within' must be above 0%: '0%'"},
      {"K ratio 2 0.000%\n", "plan.txt:1: 'within' must be above 0%: '0.000%'"},
      {"K ratio 2 1" + std::string(5000, '0') + "%\n",
       "plan.txt:1: 'within' must be a percentage such as 1%: '1000000000000000000000000000000000000000\u2026'"},
      // Options.
      {"K ratio 2 1% ro 1k..2k ro 1k..2k\n", "plan.txt:1: option 'ro' given twice"},
      {"K ratio 2 1% parts 2 worst 1% parts 3\n", "plan.txt:1: option 'parts' given twice"},
      {"F feedback 1 2 1% worst 1% vref 1% worst 2%\n", "plan.txt:1: option 'worst' given twice"},
      {"F feedback 1 2 1% vref 1% vref 1%\n", "plan.txt:1: option 'vref' given twice"},
      {"F feedback 1 2 1% pin 1n pin 1n\n", "plan.txt:1: option 'pin' given twice"},
      {"K ratio 2 1% rho 1k..2k\n", "plan.txt:1: unknown option 'rho'"},
      {"K ratio 2 1% 1k..2k\n", "plan.txt:1: unknown option '1k..2k'"},
      {"K ratio 2 1% parts\n", "plan.txt:1: option 'parts' needs a value"},
      {"K ratio 2 1% ro 1k..2k worst\n", "plan.txt:1: option 'worst' needs a value"},
      {"K ratio 2 1% vref 1%\n", "plan.txt:1: 'vref' is only for feedback"},
      {"D divider 1 2 1% pin 1n\n", "plan.txt:1: 'pin' is only for feedback"},
      {"R value 1k 1% ro 1k..2k\n", "plan.txt:1: 'ro' is only for divider, feedback, gain and ratio"},
      {"G gain 11 1% parts 5\n", "plan.txt:1: parts 5 out of range 2..4"},
      {"G gain 11 1% parts 1\n", "plan.txt:1: parts 1 out of range 2..4"},
      {"R value 1k 1% parts 0\n", "plan.txt:1: parts 0 out of range 1..4"},
      {"R value 1k 1% parts 5\n", "plan.txt:1: parts 5 out of range 1..4"},
      {"R value 1k 1% parts 999999999999999\n", "plan.txt:1: parts 999999999999999 out of range 1..4"},
      {"R value 1k 1% parts -1\n", "plan.txt:1: 'parts' must be a whole number: '-1'"},
      {"R value 1k 1% parts 2.0\n", "plan.txt:1: 'parts' must be a whole number: '2.0'"},
      {"K ratio 2 1% ro 2k..1k\n", "plan.txt:1: 'ro' needs MIN..MAX, two resistances, the smaller first: '2k..1k'"},
      {"K ratio 2 1% ro 1k\n", "plan.txt:1: 'ro' needs MIN..MAX, two resistances, the smaller first: '1k'"},
      {"K ratio 2 1% ro 1k..\n", "plan.txt:1: 'ro' needs MIN..MAX, two resistances, the smaller first: '1k..'"},
      {"K ratio 2 1% ro 0..0\n", "plan.txt:1: 'ro' needs MIN..MAX, two resistances, the smaller first: '0..0'"},
      {"K ratio 2 1% ro 1,5k..2k\n", "plan.txt:1: 'ro' needs MIN..MAX, two resistances, the smaller first: '1,5k..2k'"},
      {"K ratio 2 1% ro 1k...2k\n", "plan.txt:1: 'ro' needs MIN..MAX, two resistances, the smaller first: '1k...2k'"},
      {"K ratio 2 1% worst 3\n", "plan.txt:1: 'worst' must be a percentage such as 1%: '3'"},
      {"K ratio 2 1% worst 0%\n", "plan.txt:1: 'worst' must be above 0%: '0%'"},
      {"F feedback 1 2 1% vref 100%\n", "plan.txt:1: 'vref' must be a tolerance from 0% up to below 100%: '100%'"},
      {"F feedback 1 2 1% vref 1\n", "plan.txt:1: 'vref' must be a tolerance from 0% up to below 100%: '1'"},
      {"F feedback 1 2 1% pin abc\n", "plan.txt:1: 'pin' must be a current such as 50n or -1u: 'abc'"},
      {"F feedback 1 2 1% pin 4.7u\n", "plan.txt:1: 'pin' must be a current such as 50n or -1u: '4.7u'"},
      // Numbers as the pages read them, in the forms' ranges.
      {"R value abc 1%\n", "plan.txt:1: 'abc' is not a value in letter code"},
      {"R value 0 1%\n", "plan.txt:1: '0' is not a value in letter code"},
      {"R value 1000T 1%\n", "plan.txt:1: '1000T' is not a value in letter code"},
      {"R value 4.7k 1%\n", "plan.txt:1: '4.7k' is not a value in letter code"},
      {"D divider x 24 1%\n", "plan.txt:1: NUM is not a number: 'x'"},
      {"D divider 1.2 24V 1%\n", "plan.txt:1: DEN is not a number: '24V'"},
      {"D divider 1,2 24 1%\n", "plan.txt:1: NUM is not a number: '1,2'"},
      {"D divider 1 1e99999 1%\n", "plan.txt:1: DEN is not a number: '1e99999'"},
      {"D divider 24 1.2 1%\n", "plan.txt:1: the ratio NUM / DEN must be above 0 and below 1: '24' / '1.2'"},
      {"D divider 1 1 1%\n", "plan.txt:1: the ratio NUM / DEN must be above 0 and below 1: '1' / '1'"},
      {"D divider 0 1 1%\n", "plan.txt:1: the ratio NUM / DEN must be above 0 and below 1: '0' / '1'"},
      {"D divider 1 0 1%\n", "plan.txt:1: the ratio NUM / DEN must be above 0 and below 1: '1' / '0'"},
      {"D divider -1 4 1%\n", "plan.txt:1: the ratio NUM / DEN must be above 0 and below 1: '-1' / '4'"},
      {"F feedback 0.8V 3.3 1%\n", "plan.txt:1: VREF is not a number: '0.8V'"},
      {"F feedback 0.8 inf 1%\n", "plan.txt:1: VOUT is not a number: 'inf'"},
      {"F feedback 3.3 0.8 1%\n", "plan.txt:1: Vout must be above Vref: '0.8'"},
      {"F feedback 0.8 0.8 1%\n", "plan.txt:1: Vout must be above Vref: '0.8'"},
      {"F feedback 0 3.3 1%\n", "plan.txt:1: Vref must be above 0: '0'"},
      {"G gain 1 1%\n", "plan.txt:1: Gain must be above 1: '1'"},
      {"G gain nan 1%\n", "plan.txt:1: G is not a number: 'nan'"},
      {"K ratio 0 1%\n", "plan.txt:1: Ratio must be above 0: '0'"},
      {"K ratio -2 1%\n", "plan.txt:1: Ratio must be above 0: '-2'"},
      {"K ratio 0x10 1%\n", "plan.txt:1: K is not a number: '0x10'"},
      // Have lines.
      {"have\n", "plan.txt:1: 'have' needs at least one value"},
      {"have  # none\n", "plan.txt:1: 'have' needs at least one value"},
      {"have 1k abc\n", "plan.txt:1: 'abc' is not a value in letter code"},
      {"have 1k 0R\n", "plan.txt:1: '0R' is not a value in letter code"},
      {"have 1k,2k\n", "plan.txt:1: '1k,2k' is not a value in letter code"},
      {"have 4k705\n", "plan.txt:1: '4k705' has more digits than a letter code shows"},
      // Where the lines are counted: blank and comment lines count, CRLF ends one line.
      {"R1 value 1k 1%\r\n\r\n# two\r\nR2 value 1k 1%\r\nR3 value 1k 1\r\n",
       "plan.txt:5: 'within' must be a percentage such as 1%: '1'"},
      {"\xEF\xBB\xBF" "R1 value 1k 1%\n\xEF\xBB\xBF" "R2 value 1k 1%\n",
       "plan.txt:2: not a name (letters, digits, _ - .): '\xEF\xBB\xBF" "R2'"},
      // Control bytes escaped, a CR within a line and a NUL included; a long field cut.
      {"R1 value 1k 1%\n\x1b[2J value 1k 1%\n", "plan.txt:2: not a name (letters, digits, _ - .): '\\x1b[2J'"},
      {"R1 value 1k\r1% \n", "plan.txt:1: 'value' needs V and a limit such as 1%"},
      {"R1 value 1k\r 1%\n", "plan.txt:1: '1k\\r' is not a value in letter code"},
      {"K ratio 2 1% \0ro 1k..2k\n"s, "plan.txt:1: unknown option '\\0ro'"},
      {"K ratio 2 1% pin\x07 1n\n", "plan.txt:1: unknown option 'pin\\x07'"},
      {"K gain\v 2 1%\n", "plan.txt:1: unknown kind 'gain\\x0b'"},
      {std::string(45, 'N') + " gian 2 1%\n", "plan.txt:1: unknown kind 'gian'"},
      {"N " + std::string(45, 'g') + " 2 1%\n",
       "plan.txt:1: unknown kind 'gggggggggggggggggggggggggggggggggggggggg\u2026'"},
      // Files without a need.
      {"", "plan.txt: no needs"},
      {"\xEF\xBB\xBF", "plan.txt: no needs"},
      {"# only comments\r\n\n   \n", "plan.txt: no needs"},
      {"have 1k 2k\nhave 4k7\n", "plan.txt: no needs"},
  };
  for (const Case& c : kCases) {
    // The lambda drops the returned plan, as only the refusal matters. A row that fails is
    // reported and the loop goes on, so one run shows the mismatches of the whole table.
    EXPECT_EQ(RefusalOf([&] { ReadPlanText(c.text, "plan.txt"); }), c.message) << CutForMessage(c.text, 80);
  }
  // The file name is escaped like a field, so an escape sequence in it does not reach the
  // terminal. The text has no line feed at its end, and its only line is still read and numbered.
  EXPECT_EQ(RefusalOf([] { ReadPlanText("G gian 2 1%", "\x1b[Hplan"); }), "\\x1b[Hplan:1: unknown kind 'gian'");
}

// A file is read whole before anything of it is used: one bad line at its
// end, and nothing of the good ones comes back.
TEST(PlanFile, OneBadLineAndNothingIsReturned) {
  std::string text = "\xEF\xBB\xBF# a board\r\nhave 10k 4k7\r\n";
  for (int i = 0; i < 50; ++i) text += "N" + std::to_string(i) + "\tfeedback 0.8 3.3 1%  ro 10k..100k\r\n";
  const std::string kBadLasts[] = {"N50 feedback 0.8 3.3 1% ro 10k..100k ro 1k..2k", "N0 ratio 2 1%", "have 1k x"};
  for (const std::string& last : kBadLasts) {
    // Starts empty and is assigned only if the reader returns, so it shows whether a plan came
    // back beside the error.
    std::optional<TPlanFile> plan;
    const std::string message = RefusalOf([&] { plan = ReadPlanText(text + last + "\r\n", "plan.txt"); });
    // Only the file and line are compared, because the reasons differ between the three endings.
    EXPECT_TRUE(message.starts_with("plan.txt:53: ")) << message;
    EXPECT_FALSE(plan) << last;
  }
  // The same text without its bad line is accepted, so the refusals above come from that line
  // alone.
  EXPECT_EQ(ReadPlanText(text, "plan.txt").Needs.size(), 50u);
}

// Names are told apart by every byte; only a repeated one is refused.
TEST(PlanFile, NamesAreUniqueByTheirBytes) {
  // The four names differ in case, in a trailing dot and in a hyphen, and none of these is folded
  // away.
  const TPlanFile plan = ReadPlanText("fb ratio 2 1%\nFB ratio 2 1%\nFB. ratio 2 1%\nF-B ratio 2 1%\n", "plan.txt");
  ASSERT_EQ(plan.Needs.size(), 4u);
  EXPECT_EQ(RefusalOf([] { ReadPlanText("a ratio 2 1%\nb ratio 2 1%\n\nb gain 2 1%\na ratio 2 1%\n", "p"); }),
            "p:4: duplicate name 'b' (first on line 2)");
}

// Every line is looked at once: a large board's file reads in one pass.
TEST(PlanFile, ALargeFileIsReadWhole) {
  constexpr int kNeeds = 50'000;
  std::string text;
  // A need and a have line take turns, which makes 100,000 lines, so the uniqueness of names and
  // the merging of have values are both met at size.
  for (int i = 0; i < kNeeds; ++i) text += "N" + std::to_string(i) + " divider 1 3 0.1% parts 3\nhave 1k 2k\n";
  const TPlanFile plan = ReadPlanText(text, "plan.txt");
  ASSERT_EQ(plan.Needs.size(), static_cast<std::size_t>(kNeeds));
  EXPECT_EQ(plan.Needs.back().Name, "N" + std::to_string(kNeeds - 1));
  EXPECT_EQ(plan.Needs.back().Line, 2u * kNeeds - 1);
  // The have lines give 100,000 values in all, and they merge into two.
  EXPECT_EQ(plan.Have, (std::vector<float>{1e3f, 2e3f}));
}

using testing::TScratch;

TEST(PlanFile, ReadFromDisk) {
  // Declared first, because the table below writes its files into this directory and builds the
  // expected messages from its paths.
  const TScratch scratch;
  // File writes the content and returns the path to read. The CRLF endings must come through the
  // disk route with the same result as in a text given directly.
  const TPlanFile plan = ReadPlanFile(scratch.File("board.plan", "R12 value 4k99 1%\r\nhave 10k\r\n"));
  ASSERT_EQ(plan.Needs.size(), 1u);
  EXPECT_EQ(plan.Needs[0].Name, "R12");
  EXPECT_EQ(plan.Have, std::vector<float>{1e4f});

  // Both members are std::string because the paths and the expected messages are put together at
  // run time from the scratch directory.
  struct Case { std::string path; std::string message; };
  // The files are written while this table is initialised. "missing.plan" is named by Path alone
  // and so never created, and the empty name gives the directory itself. The endings of those two
  // messages are the system's own error texts. The big file is one byte over the limit and holds a
  // single comment line, so without the size check it would be refused with "no needs" instead.
  const Case kCases[] = {
      {scratch.File("bad.plan", "R12 value 4k99 1%\nR12 value 1k 1%\n"),
       scratch.Path("bad.plan") + ":2: duplicate name 'R12' (first on line 1)"},
      {scratch.File("empty.plan", ""), scratch.Path("empty.plan") + ": no needs"},
      {scratch.Path("missing.plan"), scratch.Path("missing.plan") + ": cannot be read: No such file or directory"},
      {scratch.Path(""), scratch.Path("") + ": cannot be read: Is a directory"},
      {scratch.File("big.plan", std::string(PlanFileMaxBytes + 1, '#')),
       scratch.Path("big.plan") + ": larger than 16 MiB, not read"},
  };
  // RefusalOf also expects the kind InvalidInput here, so a file that cannot be opened counts as
  // bad input just like a bad line.
  for (const Case& c : kCases) EXPECT_EQ(RefusalOf([&] { ReadPlanFile(c.path); }), c.message) << c.path;
  // A file at the limit is read.
  const std::string atLimit = "R value 1k 1%\n";
  // One need is padded with line feeds to exactly PlanFileMaxBytes. The padding consists of blank
  // lines, so a single need must come back.
  EXPECT_EQ(ReadPlanFile(scratch.File("full.plan", atLimit + std::string(PlanFileMaxBytes - atLimit.size(), '\n')))
                .Needs.size(),
            1u);
}

} // namespace
} // namespace kelmora
