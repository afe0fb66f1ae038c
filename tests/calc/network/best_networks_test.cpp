// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "calc/network/best_networks.h"

namespace kelmora {
namespace {

struct Offered {
  long double value;
  int distinct;
  const char* text;
};

std::vector<std::string> Texts(const TBestNetworks& best) {
  std::vector<std::string> texts;
  for (const TRankedNetwork& kept : best.Result({1000, 2000})) texts.push_back(kept.Text);
  return texts;
}

// Ranked by |e|, then by fewer distinct part values, then by text; a text
// offered again is the same network and stays once.
TEST(BestNetworks, KeepsTheBestInRankOnce) {
  constexpr Offered kOffers[] = {
      {1100, 1, "b"},  // |e| 0.1
      {900, 2, "c"},   // |e| 0.1, more distinct values
      {1000, 2, "z"},  // exact
      {900, 1, "a"},   // |e| 0.1, ties with "b" but for its text
      {1000, 2, "z"},  // again
      {1500, 1, "d"},  // |e| 0.5
      {1100, 1, "b"},  // again
  };
  TBestNetworks best(1000, 4);
  for (const Offered& o : kOffers) best.Offer(o.value, o.distinct, o.text, TSmallNetwork::Part(0));
  EXPECT_EQ(Texts(best), (std::vector<std::string>{"z", "a", "b", "c"}));
  EXPECT_FALSE(best.Offer(1000, 2, "z", TSmallNetwork::Part(0)));
  EXPECT_FALSE(best.Offer(1500, 1, "d", TSmallNetwork::Part(0)));
  EXPECT_TRUE(best.Offer(1050, 2, "e", TSmallNetwork::Part(0)));
  EXPECT_EQ(Texts(best), (std::vector<std::string>{"z", "e", "a", "b"}));
}

// The bound and the early test follow the worst network kept once the list
// is full: an equal |e| may still enter with no more distinct part values.
TEST(BestNetworks, BoundAndEntryFollowTheWorstKept) {
  TBestNetworks best(1000, 2);
  const unsigned start = best.Epoch();
  EXPECT_EQ(best.Bound(), std::numeric_limits<long double>::infinity());
  best.Offer(1200, 2, "x", TSmallNetwork::Part(0));
  EXPECT_EQ(best.Bound(), std::numeric_limits<long double>::infinity());
  EXPECT_TRUE(best.MayEnter(10, 4));
  best.Offer(1100, 1, "y", TSmallNetwork::Part(1));
  EXPECT_NE(best.Epoch(), start);
  const long double worst = best.Bound();
  EXPECT_EQ(worst, (1200 - 1000.0L) / 1000);
  struct Case { long double errorAtLeast; int distinct; bool mayEnter; };
  const Case kCases[] = {
      {worst / 2, 4, true}, {worst, 1, true}, {worst, 2, true}, {worst, 3, false}, {worst * 2, 1, false},
  };
  for (const Case& c : kCases) EXPECT_EQ(best.MayEnter(c.errorAtLeast, c.distinct), c.mayEnter) << c.distinct;
  const unsigned full = best.Epoch();
  best.Offer(1050, 1, "w", TSmallNetwork::Part(1));
  EXPECT_NE(best.Epoch(), full);
  EXPECT_EQ(best.Bound(), (1100 - 1000.0L) / 1000);
  const std::vector<TRankedNetwork> kept = best.Result({1000, 2000});
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].Network, TNetwork::OfPart(2000)) << "the network of its own offer";
}

} // namespace
} // namespace kelmora
