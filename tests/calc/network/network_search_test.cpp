// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <algorithm>
#include <vector>
#include <string>

#include "calc/network/network_search.h"
#include "calc/parts_set.h"
#include "calc/stock_file.h"
#include "engine/errors.h"
#include "engine/value_text.h"
#include "tests/support/network_reference.h"
#include "tests/support/network_baseline.h"
#include "tests/support/shape_of.h"
#include "tests/support/spread_parts.h"

namespace kelmora {
namespace {

using testing::ReferenceBest;
using testing::TNetworkCatalogue;
using testing::SpreadParts;

std::string Describe(const std::vector<TRankedNetwork>& networks) {
  std::string text;
  for (const TRankedNetwork& network : networks) {
    text += "  " + network.Text + "  |e| " + std::to_string(static_cast<double>(network.Error)) + " distinct " +
            std::to_string(network.Distinct) + "\n";
  }
  return text;
}

// The same networks in the same order, with the same |e| to the last bit.
::testing::AssertionResult SameNetworks(const std::vector<TRankedNetwork>& found,
                                        const std::vector<TRankedNetwork>& expected) {
  bool same = found.size() == expected.size();
  for (std::size_t i = 0; same && i < found.size(); ++i) {
    same = found[i].Text == expected[i].Text && found[i].Error == expected[i].Error &&
           found[i].Network == expected[i].Network;
  }
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "found:\n" << Describe(found) << "expected:\n" << Describe(expected);
}

// Values beyond what `parts` parts can reach, both ways, out to the ends of
// the singles; among them values so far above that the |e| of long double
// ties across a quarter of the networks' values, or across all of them.
std::vector<float> FarTargets(const TPartsSet& set, int parts) {
  const double reachLo = static_cast<double>(set.front()) / parts;
  const double reachHi = static_cast<double>(set.back()) * parts;
  std::vector<float> targets = {static_cast<float>(reachLo / 3), static_cast<float>(reachLo * 1e-6), 1e-20f,
                                1e-38f, static_cast<float>(reachHi * 3), static_cast<float>(reachHi * 1e6), 1e30f,
                                3e38f};
  for (const double share : {1.0 / 64, 1.0 / 4, 1.0, 4.0}) targets.push_back(static_cast<float>(reachHi * 0x1p64 * share));
  return targets;
}

// The networks of `shape` among `networks`, in their order.
std::vector<TRankedNetwork> OfShape(std::vector<TRankedNetwork> networks, TShape shape) {
  std::erase_if(networks, [shape](const TRankedNetwork& network) { return ShapeOf(network.Network) != shape; });
  return networks;
}

// SameNetworks for long lists: the failure names the first place they differ.
::testing::AssertionResult SameLongList(const std::vector<TRankedNetwork>& found,
                                        const std::vector<TRankedNetwork>& expected) {
  for (std::size_t i = 0; i < std::max(found.size(), expected.size()); ++i) {
    const auto text = [i](const std::vector<TRankedNetwork>& list) { return i < list.size() ? list[i].Text : "nothing"; };
    if (i >= found.size() || i >= expected.size() || !SameNetworks({found[i]}, {expected[i]})) {
      return ::testing::AssertionFailure() << "at " << i << " of " << expected.size() << ": found " << text(found)
                                           << ", expected " << text(expected);
    }
  }
  return ::testing::AssertionSuccess();
}

// A parts set, the search over it, and every network of it.
struct TSubject {
  std::string Name;
  TPartsSet Parts;
  std::unique_ptr<TNetworkSearch> Search;
  std::unique_ptr<TNetworkCatalogue> Catalogue;
};

class NetworkSearch : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    const auto add = [](std::string name, TPartsSet parts) {
      subjects_.push_back({std::move(name), parts, std::make_unique<TNetworkSearch>(parts),
                           std::make_unique<TNetworkCatalogue>(parts, 4)});
    };
    // An irregular stock, with neighbours close together and far apart.
    add("stock", PartsFromStock("1\n4R7\n10\n22\n47\n100\n150\n330\n1k\n1k2\n4k7\n10k\n68k\n", "stock"));
    add("E6 1R..1k", PartsFromSelection(Series::E6, 1, 1000));
    add("E12 10R..220R", PartsFromSelection(Series::E12, 10, 220));
  }
  static void TearDownTestSuite() { subjects_.clear(); }

  // Log-uniform over the parts and a little beyond, where the networks of
  // every shape compete; and values the networks meet exactly, where many tie.
  static std::vector<float> Targets(const TSubject& subject, int parts, std::mt19937& random) {
    std::vector<float> targets;
    const double lo = std::log(subject.Parts.front() / 4.0);
    const double hi = std::log(subject.Parts.back() * 4.0);
    std::uniform_real_distribution<double> spread(lo, hi);
    for (int i = 0; i < 24; ++i) targets.push_back(static_cast<float>(std::exp(spread(random))));
    const auto& all = subject.Catalogue->OfParts(parts);
    for (int i = 0; i < 8; ++i) {
      targets.push_back(static_cast<float>(all[random() % all.size()].Ranked.Value));
    }
    const std::vector<float> far = FarTargets(subject.Parts, parts);
    targets.insert(targets.end(), far.begin(), far.end());
    return targets;
  }

  static std::vector<TSubject> subjects_;
};
std::vector<TSubject> NetworkSearch::subjects_;

TEST_F(NetworkSearch, FindsWhatTheWalkOverEveryNetworkFinds) {
  std::mt19937 random(1216);
  for (const TSubject& subject : subjects_) {
    for (int parts = 1; parts <= 4; ++parts) {
      for (const float target : Targets(subject, parts, random)) {
        EXPECT_TRUE(SameNetworks(subject.Search->Best(target, parts, 5),
                                 ReferenceBest(*subject.Catalogue, target, parts, 5)))
            << subject.Name << ", " << parts << " parts, target " << target;
      }
    }
  }
}

// Each shape's five best, among the networks of every shape: the search is
// asked for as many networks as the walk over every network ranks up to the
// shape's fifth (at most kMostAsked), so that its window ends there and the
// shape's own walk must reach that far. Its networks are the walk's, and
// those of the shape are the shape's best.
TEST_F(NetworkSearch, FindsTheBestOfEveryShape) {
  constexpr std::size_t kMostAsked = 200;
  std::mt19937 random(2026);
  for (const TSubject& subject : subjects_) {
    for (int parts = 1; parts <= 4; ++parts) {
      for (const float target : Targets(subject, parts, random)) {
        const std::vector<TRankedNetwork> every = ReferenceBest(*subject.Catalogue, target, parts, kMostAsked);
        for (int s = 0; s < ShapeCount; ++s) {
          const auto shape = static_cast<TShape>(s);
          if (ShapeParts(shape) != parts) continue;
          std::vector<TRankedNetwork> ofShape = ReferenceBest(*subject.Catalogue, target, parts, 5, shape);
          ASSERT_FALSE(ofShape.empty()) << ShapeText(shape); // a part repeated makes every shape
          const auto fifth = std::find_if(every.begin(), every.end(), [&](const TRankedNetwork& network) {
            return network.Text == ofShape.back().Text;
          });
          const std::size_t count = fifth == every.end() ? every.size() : static_cast<std::size_t>(fifth - every.begin()) + 1;
          const std::vector<TRankedNetwork> wanted(every.begin(), every.begin() + static_cast<std::ptrdiff_t>(count));
          ofShape.resize(std::min(ofShape.size(), OfShape(wanted, shape).size()));
          const std::vector<TRankedNetwork> found = subject.Search->Best(target, parts, count);
          const std::string where = subject.Name + ", " + ShapeText(shape) + ", target " + std::to_string(target) +
                                    ", " + std::to_string(count) + " asked";
          EXPECT_TRUE(SameNetworks(OfShape(found, shape), ofShape)) << where;
          EXPECT_TRUE(SameLongList(found, wanted)) << where;
        }
      }
    }
  }
}

TEST_F(NetworkSearch, KeepsMoreOrFewerOnRequest) {
  const TSubject& subject = subjects_.front();
  for (const std::size_t count : {std::size_t{1}, std::size_t{12}, std::size_t{40}}) {
    for (int parts = 1; parts <= 4; ++parts) {
      EXPECT_TRUE(SameNetworks(subject.Search->Best(333, parts, count), ReferenceBest(*subject.Catalogue, 333, parts, count)))
          << parts << " parts, " << count << " kept";
    }
  }
  for (int parts = 1; parts <= 4; ++parts) EXPECT_TRUE(subject.Search->Best(333, parts, 0).empty()) << parts;
  // One part of one value: fewer networks exist than are asked for.
  TNetworkSearch single({1000.0f});
  const TNetworkCatalogue catalogue({1000.0f}, 4);
  for (int parts = 1; parts <= 4; ++parts) {
    for (const float target : {700.0f, 1000.0f}) {
      EXPECT_TRUE(SameNetworks(single.Best(target, parts, 5), ReferenceBest(catalogue, target, parts, 5)))
          << parts << " parts, target " << target;
    }
  }
  EXPECT_EQ(single.Best(700, 2, 5).size(), 2u); // 1k+1k and 1k|1k
}

// Sets far too large for the walk over every network: the best network of
// each part count is as good as the one the plain meet in the middle finds
// (its |e| formed in double), over random and round desired values, where
// the search's windows are narrowest and many networks tie.
TEST(NetworkSearchLarge, AsGoodAsThePlainMeetInTheMiddle) {
  std::mt19937 random(1234);
  for (const SeriesMask mask : {Series::E192, static_cast<SeriesMask>(Series::E24 | Series::E96)}) {
    const TPartsSet parts = PartsFromSelection(mask, DefaultPartsMin, DefaultPartsMax);
    TNetworkSearch search(parts);
    const testing::TBaselineSearch baseline(parts);
    std::vector<float> targets = {1000, 1234, 4700, 33333, 0.5f, 2e7f};
    std::uniform_real_distribution<double> exponent(-0.5, 7.5);
    for (int i = 0; i < 10; ++i) targets.push_back(static_cast<float>(std::pow(10.0, exponent(random))));
    for (const float target : targets) {
      for (int count = 1; count <= 4; ++count) {
        const double plain = baseline.Best(target, count);
        const auto found = search.Best(target, count, 1);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_LE(static_cast<double>(found.front().Error), plain + 1e-15)
            << int(mask) << ", " << count << " parts, target " << target << ": " << found.front().Text;
      }
    }
  }
}

// A large set's four-part search on several threads finds what it finds on
// one, in the same order: over random and round desired values, where many
// networks tie, beyond the parts, and for more networks than five.
TEST(NetworkSearchLarge, ThreadsFindWhatOneFinds) {
  const TPartsSet parts = PartsFromSelection(Series::E192, DefaultPartsMin, DefaultPartsMax);
  TNetworkSearch one(parts, 1);
  TNetworkSearch two(parts, 2);
  TNetworkSearch five(parts, 5);
  TNetworkSearch eight(parts, 8);
  std::mt19937 random(2718);
  std::vector<float> targets = {1000, 4700, 1e6f, 0.3f, 5e7f, 1e30f};
  std::uniform_real_distribution<double> exponent(0, 7);
  for (int i = 0; i < 8; ++i) targets.push_back(static_cast<float>(std::pow(10.0, exponent(random))));
  for (const float target : targets) {
    for (const std::size_t count : {std::size_t{5}, std::size_t{40}}) {
      const std::vector<TRankedNetwork> wanted = one.Best(target, 4, count);
      for (TNetworkSearch* several : {&two, &five, &eight}) {
        EXPECT_TRUE(SameNetworks(several->Best(target, 4, count), wanted))
            << "target " << target << ", " << count << " kept, " << (several == &two ? 2 : several == &five ? 5 : 8)
            << " threads";
      }
    }
  }
}

// In a sparse set (400 parts 5 % apart) the best networks above the largest
// part are (X | c) + d with d that part: the share of the threads that holds
// the last parts d must reach it. Targets from just above it to 30 % more.
TEST(NetworkSearchLarge, ThreadsReachTheLastPartsOfASparseSet) {
  TPartsSet parts;
  for (int k = 0; k < 400; ++k) parts.push_back(static_cast<float>(std::pow(1.05, k)));
  TNetworkSearch one(parts, 1);
  TNetworkSearch three(parts, 3);
  TNetworkSearch eight(parts, 8);
  std::mt19937 random(5);
  std::uniform_real_distribution<double> exponent(0, 3);
  for (int i = 0; i < 30; ++i) {
    const auto target = static_cast<float>(parts.back() * (1 + 0.3 * std::pow(10.0, -exponent(random))));
    const std::vector<TRankedNetwork> wanted = one.Best(target, 4, 40);
    EXPECT_TRUE(SameNetworks(three.Best(target, 4, 40), wanted)) << "target " << target << ", 3 threads";
    EXPECT_TRUE(SameNetworks(eight.Best(target, 4, 40), wanted)) << "target " << target << ", 8 threads";
  }
}

// The largest sets are searched, one part more is refused. The target lies
// where the searches over these dense sets end fast: 2R|2R|1R and
// 2R|2R|2R|2R meet it exactly.
TEST(NetworkSearchLimits, SearchesTheLargestSetsAndRefusesLarger) {
  struct Case { std::size_t parts; int partCount; const char* refusal; };
  constexpr Case kCases[] = {
      {2000, 4, nullptr},
      {2001, 4, "Too many parts for networks of 4: 2001 (at most 2000)"},
      {2001, 3, nullptr},
      {10000, 3, nullptr},
      {10001, 3, "Too many parts for networks of 3: 10001 (at most 10000)"},
      {10001, 4, "Too many parts for networks of 4: 10001 (at most 2000)"},
      {10001, 2, nullptr},
  };
  for (const Case& c : kCases) {
    TPartsSet parts;
    for (std::size_t i = 1; i <= c.parts; ++i) parts.push_back(static_cast<float>(i));
    TNetworkSearch search(parts);
    const std::string name = std::to_string(c.parts) + " parts for " + std::to_string(c.partCount);
    if (!c.refusal) {
      EXPECT_NO_THROW(search.CheckSize(c.partCount)) << name;
      const auto found = search.Best(0.5f, c.partCount, 1);
      ASSERT_EQ(found.size(), 1u) << name;
      EXPECT_EQ(found.front().Error, 0) << name << ": " << found.front().Text;
      continue;
    }
    const auto refuses = [&](const auto& run) {
      try {
        run();
        ADD_FAILURE() << name;
      } catch (const TKelmoraError& error) {
        EXPECT_STREQ(error.what(), c.refusal);
        EXPECT_EQ(error.Kind(), TErrorKind::InvalidParts);
      }
    };
    refuses([&] { search.CheckSize(c.partCount); });
    refuses([&] { search.Best(0.5f, c.partCount, 1); });
    EXPECT_EQ(search.Best(1000, 1, 1).front().Text, "1k") << name;
  }
}



// Whatever the target, a search reads about as many entries as it does for
// values among the parts, and writes about as many networks: beyond
// the parts' reach the window of values stays wide, and a walk that is not
// bounded by it reads and writes by the million.
TEST(NetworkSearchBound, WorksAsMuchFarFromThePartsAsAmongThem) {
  struct Case {
    const char* name;
    TPartsSet parts;
    int partCount;
  };
  const std::vector<Case> cases = {
      {"E192", PartsFromSelection(Series::E192, DefaultPartsMin, DefaultPartsMax), 4},
      {"E192", PartsFromSelection(Series::E192, DefaultPartsMin, DefaultPartsMax), 3},
      {"E6", PartsFromSelection(Series::E6, DefaultPartsMin, DefaultPartsMax), 4},
      {"1p..119p", SpreadParts(1e-12f, 119e-12f, 2000), 3},
      {"1p..119p", SpreadParts(1e-12f, 119e-12f, 2000), 4},
      {"1R..300R", SpreadParts(1, 300, 2000), 4},
  };
  std::mt19937 random(17);
  for (const Case& c : cases) {
    TNetworkSearch search(c.parts);
    std::uniform_real_distribution<double> among(std::log(c.parts.front()), std::log(c.parts.back()));
    std::vector<std::size_t> normal;
    std::vector<std::size_t> normalWritten;
    for (int i = 0; i < 5; ++i) {
      search.Best(static_cast<float>(std::exp(among(random))), c.partCount);
      normal.push_back(search.LastWork().Steps);
      normalWritten.push_back(search.LastWork().Written);
    }
    std::nth_element(normal.begin(), normal.begin() + 2, normal.end());
    std::nth_element(normalWritten.begin(), normalWritten.begin() + 2, normalWritten.end());
    const std::size_t median = normal[2];
    // Ties of |e| across a span of values may each be written: some per part.
    const std::size_t writtenBound = 3 * normalWritten[2] + c.parts.size() + 300;
    std::vector<float> targets = FarTargets(c.parts, c.partCount);
    for (double decade = -12; decade <= 30; decade += 6) targets.push_back(static_cast<float>(std::pow(10.0, decade)));
    for (const float target : targets) {
      search.Best(target, c.partCount);
      const TSearchWork& work = search.LastWork();
      const std::string name = std::string(c.name) + ", " + std::to_string(c.partCount) + " parts, " +
                               std::to_string(c.parts.size()) + " in the set, target " + std::to_string(target);
      EXPECT_LE(work.Steps, 3 * median) << name << " (median " << median << ")";
      EXPECT_LE(work.Written, writtenBound) << name;
    }
  }
}

} // namespace
} // namespace kelmora
