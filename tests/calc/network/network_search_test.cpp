// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "calc/network/network_search.h"
#include "calc/network/parts_set.h"
#include "engine/errors.h"
#include "engine/find_preferred.h"
#include "engine/network_text.h"
#include "tests/support/network_reference.h"
#include "tests/support/network_baseline.h"

namespace kelmora {
namespace {

using testing::ReferenceBest;
using testing::TNetworkCatalogue;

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

TEST_F(NetworkSearch, FindsTheBestOfEveryShape) {
  std::mt19937 random(2026);
  for (const TSubject& subject : subjects_) {
    for (int s = 0; s < ShapeCount; ++s) {
      const auto shape = static_cast<TShape>(s);
      const int parts = ShapeParts(shape);
      for (const float target : Targets(subject, parts, random)) {
        EXPECT_TRUE(SameNetworks(subject.Search->Best(target, parts, 5, ShapeBit(shape)),
                                 ReferenceBest(*subject.Catalogue, target, parts, 5, ShapeBit(shape))))
            << subject.Name << ", " << ShapeText(shape) << ", target " << target;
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
  for (int parts = 1; parts <= 4; ++parts) {
    const TNetworkCatalogue catalogue({1000.0f}, 4);
    EXPECT_TRUE(SameNetworks(single.Best(700, parts, 5), ReferenceBest(catalogue, 700, parts, 5))) << parts;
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

TEST(NetworkShapes, EveryShapeItsOwn) {
  for (int s = 0; s < ShapeCount; ++s) {
    const auto shape = static_cast<TShape>(s);
    std::string text = ShapeText(shape);
    std::replace(text.begin(), text.end(), 'x', '1');
    EXPECT_EQ(ShapeOf(ReadNetwork(text)), shape) << text;
  }
  EXPECT_EQ(ShapeOf(ReadNetwork("33R+(4k7|1k2)")), TShape::PsX);
  EXPECT_EQ(ShapeOf(ReadNetwork("1k+(2k|(3k+4k))")), TShape::SpXsX);
  EXPECT_EQ(ShapeOf(ReadNetwork("1k+1k+1k+1k+1k")), std::nullopt);
}

TEST(NetworkSearchLimits, RefusesTablesTooLarge) {
  TPartsSet many;
  for (int i = 1; i <= 2001; ++i) many.push_back(static_cast<float>(i));
  TNetworkSearch search(many);
  EXPECT_NO_THROW(search.CheckSize(3));
  try {
    search.CheckSize(4);
    ADD_FAILURE() << "2,001 parts for four";
  } catch (const TKelmoraError& error) {
    EXPECT_STREQ(error.what(), "Too many parts for networks of 4: 2001 (at most 2000)");
  }
  EXPECT_THROW(search.Best(1000, 4), TKelmoraError);
  EXPECT_EQ(search.Best(1000, 1, 1).front().Text, "1k");
}

TEST(PartsSet, FromTheSelection) {
  struct Case { SeriesMask mask; float min, max; std::size_t count; };
  constexpr Case kCases[] = {
      {Series::E192, 1, 1e7f, 1345}, {Series::E24, 1, 1e7f, 169}, {Series::E6, 1, 1e7f, 43},
      {Series::E6, 10, 100, 7},      {Series::E6, 11, 99, 5},     {Series::E12, 1000, 1000, 1},
  };
  for (const auto& c : kCases) {
    const TPartsSet parts = PartsFromSelection(c.mask, c.min, c.max);
    EXPECT_EQ(parts.size(), c.count) << int(c.mask) << " " << c.min << ".." << c.max;
    EXPECT_GE(parts.front(), c.min);
    EXPECT_LE(parts.back(), c.max);
    for (std::size_t i = 0; i < parts.size(); ++i) {
      EXPECT_EQ(FindPreferred(parts[i], c.mask).Nearest, parts[i]) << parts[i];
      if (i > 0) {
        EXPECT_EQ(FindPreferred(parts[i - 1], c.mask).Upper, parts[i]) << parts[i];
      }
    }
  }
  EXPECT_EQ(PartsFromSelection(Series::E6, 10, 100), (TPartsSet{10, 15, 22, 33, 47, 68, 100}));
  // Two series: every value of either.
  const TPartsSet mixed = PartsFromSelection(Series::E6 | Series::E96, 100, 1000);
  for (const SeriesMask one : {Series::E6, Series::E96}) {
    for (const float part : PartsFromSelection(one, 100, 1000)) {
      EXPECT_TRUE(std::binary_search(mixed.begin(), mixed.end(), part)) << part;
    }
  }
  EXPECT_EQ(mixed.size(), 97u + 7u - 3u); // 100, 150 and 1000 are in both
  try {
    PartsFromSelection(Series::E6, 1100, 1400);
    ADD_FAILURE();
  } catch (const TKelmoraError& error) {
    EXPECT_STREQ(error.what(), "No parts between 1k1 and 1k4");
  }
}

TEST(PartsSet, FromAStockList) {
  struct Case { const char* contents; TPartsSet parts; };
  const Case kCases[] = {
      {"4k7\n1k # spare\n\n4k7\n", {1000, 4700}},
      {"# drawer 3\r\n  2M2 \r\n100R\r\n", {100, 2.2e6f}},
      {"1k", {1000}},
      {"1p\n999T\n", {1e-12f, 999e12f}},
      {"4R99\n0.12\n", {0.12f, 4.99f}}, // the singles nearest to what the texts say
  };
  for (const auto& c : kCases) EXPECT_EQ(PartsFromStock(c.contents, "parts.txt"), c.parts) << c.contents;

  struct Refused { std::string contents; const char* message; };
  const Refused kRefused[] = {
      {"1k\n2k\n\n4k7\n5k\n6k\nabc\n", "parts.txt:7: not a resistor value: 'abc'"},
      {"0R\n", "parts.txt:1: not a resistor value: '0R'"},
      {"1k\n1000T\n", "parts.txt:2: not a resistor value: '1000T'"},
      {"4k7\n4k705\n", "parts.txt:2: more digits than a letter code shows: '4k705'"},
      {"0.1p\n", "parts.txt:1: not a resistor value: '0.1p'"},
      {std::string(45, '9') + "\n", "parts.txt:1: not a resistor value: '9999999999999999999999999999999999999999\u2026'"},
      {"", "parts.txt: no resistor values"},
      {"# only comments\n\n   \n", "parts.txt: no resistor values"},
  };
  for (const auto& c : kRefused) {
    try {
      PartsFromStock(c.contents, "parts.txt");
      ADD_FAILURE() << c.contents;
    } catch (const TKelmoraError& error) {
      EXPECT_STREQ(error.what(), c.message);
      EXPECT_EQ(error.Kind(), TErrorKind::InvalidParts);
    }
  }
  // A megabyte of lines is read in one pass.
  std::string big;
  for (int i = 0; i < 200000; ++i) big += std::to_string(1 + i % 1000) + "R\n";
  EXPECT_EQ(PartsFromStock(big, "big.txt").size(), 1000u);
  EXPECT_EQ(PartsWithin(PartsFromStock(big, "big.txt"), 10, 99).size(), 90u);
  EXPECT_THROW(PartsWithin({1000, 4700}, 1, 10), TKelmoraError);
}

} // namespace
} // namespace kelmora
