// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "calc/calculations.h"
#include "calc_fixture.h"
#include "stock_samples.h"
#include "tests/support/parts_reference.h"

namespace kelmora {
namespace {

using namespace Series;

// Checks the nearest, series, parallel and divider pages on stock lists. The random test turns a
// sample into a context that writes to the fixture's results, runs a page, and compares its lines
// with a reference that works from the full list of parts. The second test gives hand-written
// lines for a five-part list, where a search starts or stops at an end. Lines are sorted before
// they are compared, so the order in which a page adds them is not tested.
class StockPages : public CalcTest {
protected:
  // The context gets a pointer to the sample's own Stock, or null where that is empty, so the
  // sample must outlive the context.
  TCalcContext ContextOf(const testing::TStockSample& sample) {
    const TPartsChoice choice = sample.Choice();
    return TCalcContext{results, choice.Mask, PartsListingLimit(choice, 9.99f), ".", choice.Stock, choice.Range};
  }

  Lines SortedLines() {
    Lines lines = results.Lines();
    std::sort(lines.begin(), lines.end());
    return lines;
  }
};

// A desired value as users type it: digits with a letter anywhere among
// them, or a part's own text.
std::string RandomDesiredText(std::mt19937& random, const std::vector<float>& stock) {
  const int kind = std::uniform_int_distribution<int>(0, 4)(random);
  // One time in five the text names a stock part, which tries the exact hit; with no stock this
  // falls through to the digits.
  if (kind == 0 && !stock.empty()) {
    return LetterCode(stock[std::uniform_int_distribution<std::size_t>(0, stock.size() - 1)(random)]);
  }
  std::string digits = std::to_string(std::uniform_int_distribution<int>(1, 99999)(random));
  constexpr std::string_view kLetters = "pnumRkMG";
  const char letter = kLetters[std::uniform_int_distribution<std::size_t>(0, kLetters.size() - 1)(random)];
  // The position runs from 0 to the full length, so the letter may lead, split or end the digits:
  // k in 1500 can give k1500, 1k500 or 1500k.
  digits.insert(std::uniform_int_distribution<std::size_t>(0, digits.size())(random), 1, letter);
  return digits;
}

// Every page over random stock lists, with and without series and ranges,
// against the walks over every part written out.
TEST_F(StockPages, EveryPageWalksTheSortedUnion) {
  std::mt19937 random(918);
  // What a sample holds depends on n modulo 3, 4, 5 and 8, a pattern that repeats after 120, so
  // 160 runs meet each combination.
  for (int n = 0; n < 160; ++n) {
    const testing::TStockSample sample = testing::RandomStockSample(random, n);
    const std::vector<float> all = checks::AllParts(sample.Mask, sample.Stock, sample.Range);
    const TCalcContext calc = ContextOf(sample);
    for (int i = 0; i < 4; ++i) {
      const std::string text = RandomDesiredText(random, sample.Stock);
      const float d = ParseValue(text);
      const std::string what = sample.What + ", " + text;
      CalcNearest(calc, text);
      // The pages share one results list, so lines left over from the page before would fail here
      // too.
      ASSERT_EQ(SortedLines(), checks::ReferenceNearest(all, d)) << what;
      CalcSeries(calc, text);
      ASSERT_EQ(SortedLines(), checks::ReferenceSeries(all, d, calc.ErrLimit)) << what;
      CalcParallel(calc, text);
      ASSERT_EQ(SortedLines(), checks::ReferenceParallel(all, d, calc.ErrLimit)) << what;
    }
    for (int i = 0; i < 2; ++i) {
      const std::string ratio = "0." + std::to_string(std::uniform_int_distribution<int>(5, 95)(random));
      const float roMin = testing::LogUniform(random, -2, 8);
      const std::string roMinText = LetterCode(roMin);
      const std::string roMaxText = LetterCode(roMin * testing::LogUniform(random, 0, 1.2));
      // The order is ratio, divisor, RoMax, RoMin: the larger resistance comes first.
      const TDividerTexts texts{ratio, "1", roMaxText, roMinText};
      CalcDivider(calc, texts);
      ASSERT_EQ(SortedLines(), checks::ReferenceDivider(all, texts, calc.ErrLimit))
          << sample.What << ", " << ratio << " " << roMaxText << " " << roMinText;
    }
  }
}

// Where one side has no part: the walks start and end at the stock's ends.
TEST_F(StockPages, TheEndsOfAStockList) {
  const TPartsSet kit{1000, 2200, 4700, 10000, 330};
  const TPartsSet sorted = [&] {
    TPartsSet parts = kit;
    std::sort(parts.begin(), parts.end());
    return parts;
  }();
  const TCalcContext calc{results, 0, 9.99f, ".", &sorted};
  struct Case { const char* what; std::function<void()> run; Lines lines; };
  // Expected lines are in text order, where 0 sorts before k, so 10k stands ahead of 1k.
  const Case kCases[] = {
      {"nearest below every part", [&] { CalcNearest(calc, "100R"); }, {"230.00 \t330R"}},
      {"nearest above every part", [&] { CalcNearest(calc, "20k"); }, {"50.00-\t10k "}},
      {"nearest between two", [&] { CalcNearest(calc, "1k5"); }, {"33.33-\t1k  ", "46.67 \t2k2 "}},
      {"nearest at the smallest part", [&] { CalcNearest(calc, "330R"); }, {"0.00 \t330R", "203.03 \t1k  "}},
      {"series from the largest part down", [&] { CalcSeries(calc, "14k7"); }, {"0.00 \t10k \t4k7 "}},
      {"series down to the smallest part", [&] { CalcSeries(calc, "660R"); }, {"0.00 \t330R\t330R"}},
      {"parallel up to the largest part", [&] { CalcParallel(calc, "3k2"); }, {"0.09-\t4k7 \t10k "}},
      // R1 from the smallest part (none lies below RoMin / r = 200) up to the largest (none above 20k).
      {"a divider over the whole list", [&] { CalcDivider(calc, {"0.5", "1", "10k", "100R"}); },
       {"0.00-\t10k \t10k \t5k  ", "0.00-\t1k  \t1k  \t500R", "0.00-\t2k2 \t2k2 \t1k1 ", "0.00-\t330R\t330R\t165R",
        "0.00-\t4k7 \t4k7 \t2k35"}},
  };
  for (const Case& c : kCases) {
    c.run();
    EXPECT_EQ(SortedLines(), c.lines) << c.what;
    EXPECT_TRUE(BatchesClosed()) << c.what;
  }
}

} // namespace
} // namespace kelmora
