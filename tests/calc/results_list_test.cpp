// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc_fixture.h"

namespace kelmora {
namespace {

using ResultsList = CalcTest;

TEST_F(ResultsList, KeepsCaseInsensitiveOrderAndDuplicates) {
  for (const char* line : {"b", "B", "a2", "A1", "36.36 \t1k5 ", "9.09-\t1k  ", "a2", "Dummy"}) results.Add(line);
  const Lines expected = {"36.36 \t1k5 ", "9.09-\t1k  ", "A1", "a2", "a2", "b", "B", "Dummy"};
  EXPECT_EQ(results.Lines(), expected);
  EXPECT_EQ(redraws, 8); // each change outside a batch is drawn
  results.Clear();
  EXPECT_EQ(results.Count(), 0u);
  EXPECT_EQ(redraws, 9);
}

TEST_F(ResultsList, NestedBatchRedrawsOnceWhenTheOutermostCloses) {
  results.BeginUpdate();
  results.Add("c");
  results.BeginUpdate();
  results.Add("a");
  results.Clear();
  results.Add("b");
  results.Add("a");
  results.EndUpdate();
  EXPECT_EQ(redraws, 0);
  EXPECT_EQ(results.UpdateCount(), 1);
  results.EndUpdate();
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(results.Lines(), (Lines{"a", "b"}));
  results.EndUpdate(); // an unmatched close changes nothing
  EXPECT_EQ(results.UpdateCount(), 0);
  EXPECT_EQ(redraws, 1);
}

TEST_F(ResultsList, LinesAddedInABatchMergeWithEarlierOnes) {
  results.Add("m");
  results.Add("k");
  {
    TUpdateBatch batch(results);
    for (const char* line : {"z", "a", "l", "k"}) results.Add(line);
    EXPECT_EQ(results.Lines(), (Lines{"a", "k", "k", "l", "m", "z"})); // readable inside the batch
    results.Add("b");
  }
  EXPECT_EQ(results.Lines(), (Lines{"a", "b", "k", "k", "l", "m", "z"}));
}

// Each line keeps its parts through every sort, equal lines keeping the order
// in which they came.
TEST_F(ResultsList, PartsTravelWithTheirLines) {
  const auto add = [&](const char* line, float r1) { results.Add(line, TLineParts::OfDivider(r1, 0, 0)); };
  add("m", 1);
  add("k", 2);
  {
    TUpdateBatch batch(results);
    for (const auto& [line, r1] : {std::pair{"z", 3.0f}, {"a", 4.0f}, {"k", 5.0f}, {"B", 6.0f}}) add(line, r1);
  }
  add("b", 7);
  EXPECT_EQ(results.Lines(), (Lines{"a", "B", "b", "k", "k", "m", "z"}));
  std::vector<float> r1;
  for (std::size_t i = 0; i < results.Count(); ++i) r1.push_back(results.Parts(i).R1.Part);
  EXPECT_EQ(r1, (std::vector<float>{4, 6, 7, 2, 5, 1, 3}));
  results.Add("Dummy");
  ASSERT_EQ(results.Line(3), "Dummy");
  EXPECT_EQ(results.Parts(3).Kind, TLineParts::TKind::None);
}

// A list cleared for the order of its Adds keeps that order inside and
// outside batches, parts included, until a plain Clear sorts by text again.
TEST_F(ResultsList, AsAddedKeepsTheOrderOfTheAddsUntilThePlainClear) {
  const auto add = [&](const char* line, float r1) { results.Add(line, TLineParts::OfDivider(r1, 0, 0)); };
  results.Add("z");
  results.Clear(TLineOrder::AsAdded);
  EXPECT_EQ(results.Order(), TLineOrder::AsAdded);
  add("2.44", 1);
  add("10.86", 2);
  {
    TUpdateBatch batch(results);
    for (const auto& [line, r1] : {std::pair{"b", 3.0f}, {"A", 4.0f}, {"2.44", 5.0f}}) add(line, r1);
    EXPECT_EQ(results.Lines(), (Lines{"2.44", "10.86", "b", "A", "2.44"})); // read inside the batch
    add("a", 6);
  }
  EXPECT_EQ(results.Lines(), (Lines{"2.44", "10.86", "b", "A", "2.44", "a"}));
  std::vector<float> r1;
  for (std::size_t i = 0; i < results.Count(); ++i) r1.push_back(results.Parts(i).R1.Part);
  EXPECT_EQ(r1, (std::vector<float>{1, 2, 3, 4, 5, 6}));

  results.Clear();
  EXPECT_EQ(results.Order(), TLineOrder::ByText);
  for (const char* line : {"2.44", "10.86", "b", "A"}) results.Add(line);
  EXPECT_EQ(results.Lines(), (Lines{"10.86", "2.44", "A", "b"}));
}

TEST_F(ResultsList, BatchGuardClosesOnAnError) {
  try {
    TUpdateBatch batch(results);
    results.Add("x");
    throw TKelmoraError(TErrorKind::Overflow);
  } catch (const TKelmoraError&) {
  }
  EXPECT_EQ(results.UpdateCount(), 0);
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(results.Lines(), (Lines{"x"}));
}

} // namespace
} // namespace kelmora
