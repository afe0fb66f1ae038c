// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc_fixture.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>

namespace kelmora {
namespace {

// The list's order as it is defined: byte by byte, ASCII letters folded to lower case.
bool PlainPrecedes(const std::string& a, const std::string& b) {
  const auto folded = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : int{byte};
  };
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [&](char x, char y) { return folded(x) < folded(y); });
}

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
  EXPECT_FALSE(BatchesClosed());
  results.EndUpdate();
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(results.Lines(), (Lines{"a", "b"}));
  results.EndUpdate(); // an unmatched close changes nothing
  EXPECT_TRUE(BatchesClosed());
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
  EXPECT_TRUE(BatchesClosed());
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(results.Lines(), (Lines{"x"}));
}

// Every byte, at every place of a line up to and past the bytes the sort
// looks at first, and every length there: Precedes against its definition
// for each pair that differs in one place or by length, and the sorted list
// against a stable sort by that definition of the lines in the order added,
// over two batches so that the second merges into the first.
TEST_F(ResultsList, OrdersEveryByteAtEveryPlaceAsTheFoldedComparisonDoes) {
  const std::string base = "0.60-\t1k02 \t1k";
  std::vector<std::string> added;
  for (std::size_t place = 0; place < base.size(); ++place) {
    added.push_back(base.substr(0, place));
    for (int byte = 0; byte < 256; ++byte) {
      std::string line = base.substr(0, place + 2);
      line[place] = static_cast<char>(byte);
      added.push_back(line);
      added.push_back(line.substr(0, place + 1));
    }
  }
  for (std::size_t place = 0; place < base.size(); ++place) {
    for (int x = 0; x < 256; ++x) {
      for (int y = 0; y < 256; ++y) {
        std::string a = base, b = base;
        a[place] = static_cast<char>(x);
        b[place] = static_cast<char>(y);
        ASSERT_EQ(TResultsList::Precedes(a, b), PlainPrecedes(a, b)) << "place " << place << ": " << x << ", " << y;
      }
    }
  }
  // A stride prime to the count scrambles the order of the Adds.
  std::vector<std::string> scrambled;
  for (std::size_t i = 0; i < added.size(); ++i) scrambled.push_back(added[(i * 7919) % added.size()]);
  const std::size_t half = scrambled.size() / 2;
  {
    TUpdateBatch batch(results);
    for (std::size_t i = 0; i < half; ++i) results.Add(scrambled[i]);
  }
  {
    TUpdateBatch batch(results);
    for (std::size_t i = half; i < scrambled.size(); ++i) results.Add(scrambled[i]);
  }
  Lines expected = scrambled;
  std::stable_sort(expected.begin(), expected.end(), PlainPrecedes);
  EXPECT_EQ(results.Lines(), expected);
}

// A list moved takes its lines and their parts along; the one moved from is
// empty and takes new lines as a fresh one does.
TEST_F(ResultsList, AMovedListTakesItsLinesAlong) {
  {
    TUpdateBatch batch(results);
    for (int i = 0; i < 300; ++i) results.Add("line " + std::to_string(i % 7), TLineParts::OfDivider(1, 0, 0));
  }
  const Lines before = results.Lines();
  const std::string_view first = results.Line(0);
  TResultsList moved(std::move(results));
  EXPECT_EQ(moved.Lines(), before);
  EXPECT_EQ(moved.Line(0).data(), first.data()); // the blocks stayed where they were
  EXPECT_EQ(moved.Parts(299).R1.Part, 1);
  EXPECT_EQ(results.Count(), 0u);
  EXPECT_TRUE(results.Lines().empty());
  results.Add("b");
  results.Add("a");
  EXPECT_EQ(results.Lines(), (Lines{"a", "b"}));
}

// Parts with a network where their kind has none, which the list keeps whole.
TLineParts WithNetwork(TLineParts parts, TNetwork network) {
  parts.Network = std::move(network);
  return parts;
}

TLineParts WithReference(TLineParts parts, float reference) {
  parts.Reference = reference;
  return parts;
}

bool SameParts(const TLineParts& a, const TLineParts& b) {
  return a.Kind == b.Kind && a.Network == b.Network && a.R1 == b.R1 && a.R2 == b.R2 &&
         std::bit_cast<std::uint32_t>(a.Reference) == std::bit_cast<std::uint32_t>(b.Reference) &&
         a.Form.Kind == b.Form.Kind && a.Form.Target == b.Form.Target && a.Form.Vref == b.Form.Vref &&
         a.Form.PinCurrent == b.Form.PinCurrent && a.VrefTolerance == b.VrefTolerance &&
         a.PairByProduct == b.PairByProduct && a.FineError == b.FineError;
}

// Lines of every length from none to longer than the list's blocks, enough
// of them to fill many blocks, each with parts of every form the list keeps
// (the common ones by their values, any other whole): every line comes back
// with its own parts, equal lines in the order added.
TEST_F(ResultsList, KeepsEveryLineWhateverItsLengthWithItsParts) {
  const TNetwork group = TNetwork::Group(TNetworkKind::Series, {TNetwork::OfPart(1000), TNetwork::OfPart(470)});
  const TLineParts forms[] = {
      {},
      WithReference(TLineParts{}, 0.25f),
      TLineParts::OfNetwork(TNetwork::OfPart(4700), 4699.5f),
      TLineParts::OfNetwork(group, -0.0f),
      TLineParts::OfDivider(2200, 1000, 0.3f),
      TLineParts::OfDivider(group, TNetwork::OfPart(330), 0.5f),
      TLineParts::OfDivider(TNetwork::OfPart(330), group, 0.5f),
      // the fine column's lines, of the common forms and of others
      TLineParts::OfNetwork(TNetwork::OfPart(4700), 4699.5f).WithFineError(),
      TLineParts::OfNetwork(group, 1470).WithFineError(),
      TLineParts::OfDivider(2200, 1000, 0.3f).WithFineError(),
      TLineParts::OfDivider(group, TNetwork::OfPart(330), 0.5f).WithFineError(),
      TLineParts::OfParallelPair(1000, 1500, 600),
      WithNetwork(TLineParts{}, TNetwork::OfPart(1)),
      WithNetwork(TLineParts::OfLegs(TLineParts::TKind::Network, TNetwork::OfPart(2), {}), TNetwork::OfPart(1)),
      WithNetwork(TLineParts::OfLegs(TLineParts::TKind::Divider, TNetwork::OfPart(1), TNetwork::OfPart(2)),
                  TNetwork::OfPart(3)),
      TLineParts::OfForm(TNetwork::OfPart(10), group, {TLegFormKind::Feedback, 3.3L, 0.8L, 5e-8L},
                         TTolerance::Read("1")),
  };
  struct Added { std::string line; std::size_t form; };
  std::vector<Added> added;
  for (std::size_t i = 0; i < 12'000; ++i) {
    const std::size_t length = i == 100 || i == 7000 ? 70'000 + i : i % 41;
    std::string line(length, static_cast<char>('a' + i % 3));
    if (!line.empty()) line[0] = static_cast<char>('A' + i % 5);
    added.push_back({std::move(line), (i * 7) % std::size(forms)});
  }
  {
    TUpdateBatch batch(results);
    for (const Added& a : added) results.Add(a.line, forms[a.form]);
  }
  std::vector<std::size_t> order(added.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return PlainPrecedes(added[a].line, added[b].line); });
  ASSERT_EQ(results.Count(), added.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    const Added& expected = added[order[i]];
    ASSERT_EQ(results.Line(i), expected.line) << "line " << i;
    ASSERT_TRUE(SameParts(results.Parts(i), forms[expected.form])) << "line " << i << ", form " << expected.form;
  }
}

// A long list of one line but for a single line that differs from it in one
// byte, above or below, at each place of the line up to and past the bytes
// the sort looks at first, added first, in the middle or last: each comes out
// where a stable sort by the order's definition puts it.
TEST_F(ResultsList, ALongListPlacesTheOneLineThatDiffers) {
  const std::string base = "0.60-\t1k02 \t1k";
  constexpr std::size_t kCount = 5000;
  for (std::size_t place = 0; place < base.size(); ++place) {
    for (const int change : {-1, 1}) {
      for (const std::size_t odd : {std::size_t{0}, kCount / 2, kCount - 1}) {
        std::string other = base;
        other[place] = static_cast<char>(other[place] + change);
        Lines added(kCount, base);
        added[odd] = other;
        results.Clear();
        {
          TUpdateBatch batch(results);
          for (const std::string& line : added) results.Add(line);
        }
        Lines expected = added;
        std::stable_sort(expected.begin(), expected.end(), PlainPrecedes);
        ASSERT_EQ(results.Lines(), expected) << "place " << place << ", change " << change << ", added at " << odd;
      }
    }
  }
}

// A list long enough that its lines take more than one 2 MiB stretch of
// blocks and its keys more than one: every line keeps its text and its parts
// through each move of the keys, added in two batches (the second moving the
// keys sorted by the first), through a move of the list and after a Clear.
TEST_F(ResultsList, ALongListKeepsEveryLineAcrossItsMemory) {
  constexpr int kCount = 140'000;
  // A stride prime to the count scrambles the order of the Adds; the lines
  // sort as their numbers do.
  const auto number = [&](int i) { return static_cast<int>((static_cast<long long>(i) * 7919) % kCount); };
  const auto text = [](int n) {
    std::string line = std::to_string(n);
    return std::string(7 - line.size(), '0') + line;
  };
  const auto fill = [&](TResultsList& list) {
    for (const auto& [from, to] : {std::pair{0, 100'000}, {100'000, kCount}}) {
      TUpdateBatch batch(list);
      for (int i = from; i < to; ++i) {
        list.Add(text(number(i)), TLineParts::OfDivider(static_cast<float>(number(i)), 0, 0));
      }
    }
  };
  const auto expectAll = [&](const TResultsList& list, const char* what) {
    ASSERT_EQ(list.Count(), static_cast<std::size_t>(kCount)) << what;
    for (int n = 0; n < kCount; ++n) {
      ASSERT_EQ(list.Line(static_cast<std::size_t>(n)), text(n)) << what << ", line " << n;
      ASSERT_EQ(list.Parts(static_cast<std::size_t>(n)).R1.Part, static_cast<float>(n)) << what << ", line " << n;
    }
  };
  fill(results);
  expectAll(results, "filled");
  TResultsList moved(std::move(results));
  expectAll(moved, "moved");
  fill(results);
  expectAll(results, "refilled after the move");
  moved.Clear();
  fill(moved);
  expectAll(moved, "refilled after a Clear");
}

} // namespace
} // namespace kelmora
