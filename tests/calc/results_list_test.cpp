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
