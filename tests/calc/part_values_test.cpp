// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "calc/part_values.h"
#include "calc/preferred_walk.h"
#include "engine/errors.h"
#include "engine/find_preferred.h"
#include "stock_samples.h"
#include "tests/support/parts_reference.h"

namespace kelmora {
namespace {

using namespace Series;

// Checks which parts TPartValues offers around a value, and one step up or down from it, when
// series, a stock list and a range are combined. Results are compared bit by bit, and an empty end
// of a triple means that no part lies on that side. The expected triples come from the series
// search itself, from tables written by hand and from a reference list of the parts written out.
// The last two tests take the same TPartsChoice further, to the listing limit and to the finished
// set for a network page.
std::string Show(std::optional<float> value) { return value ? std::to_string(*value) : "none"; }

// Nearest has no empty state, so it goes straight to std::to_string, while the two ends pass
// through the optional overload. Six fixed decimals are printed, so 1e-12 appears as 0.000000 in a
// failure message.
std::string Show(const TPartTriple& t) {
  return "{" + Show(t.Lower) + ", " + std::to_string(t.Nearest) + ", " + Show(t.Upper) + "}";
}

// Two empty values are the same, an empty and a filled one are not. Comparing bit patterns also
// tells 0.0 from -0.0, which == on floats does not.
bool SameBits(std::optional<float> a, std::optional<float> b) {
  // Once both sides agree on being filled and a holds a value, b may be dereferenced too.
  return a.has_value() == b.has_value() && (!a || std::bit_cast<std::uint32_t>(*a) == std::bit_cast<std::uint32_t>(*b));
}

// Nearest is a plain value and becomes a filled optional on the way into SameBits, so one
// comparison serves the three fields.
bool SameTriple(const TPartTriple& a, const TPartTriple& b) {
  return SameBits(a.Lower, b.Lower) && SameBits(a.Nearest, b.Nearest) && SameBits(a.Upper, b.Upper);
}

// Without a stock list or a range the walks read FindPreferred and
// StepPreferred themselves, bit for bit: every selection, values from the
// subnormal range to near the top of the singles, members and not.
TEST(PartValues, TheSeriesAloneAreTheSearchItself) {
  // The fixed seed makes the engine give the same sequence on each run, so a failing value can be
  // met again.
  std::mt19937 random(18);
  // The exponent is drawn evenly, so small and large decades are met equally often. 10^-44 is
  // subnormal, and 10^37.5 is about 3.2e37, which leaves room below the largest single, about
  // 3.4e38, for a neighbour above.
  std::uniform_real_distribution<double> exponent(-44.0, 37.5);
  // The mask is a set of bits, so counting up from 1 passes through the combinations of series; 0,
  // the empty selection, is left out.
  for (SeriesMask mask = 1; mask <= All; ++mask) {
    const TPartValues values({mask});
    for (int i = 0; i < 4000; ++i) {
      float value = static_cast<float>(std::pow(10.0, exponent(random)));
      // A random value hardly ever hits a preferred one, so a quarter of the probes are moved onto
      // one. There Nearest is the value itself and a step has to leave it.
      if (i % 4 == 0) value = FindPreferred(value, mask).Nearest;
      const PrefTriple found = FindPreferred(value, mask);
      ASSERT_TRUE(SameTriple(values.Around(value), {found.Lower, found.Nearest, found.Upper}))
          << int(mask) << " " << value << ": " << Show(values.Around(value));
      for (const TDirection direction : {TDirection::Down, TDirection::Up}) {
        ASSERT_TRUE(SameBits(values.Step(value, direction), StepPreferred(value, mask, direction))) << int(mask) << " " << value;
      }
    }
    // With series alone, Around(0) passes on the search's three zeros, while a step down from 0 is
    // empty. With a stock list, 0 is not taken for a part; the table in the next test has that
    // case.
    EXPECT_FALSE(values.Step(0, TDirection::Down).has_value());
    EXPECT_TRUE(SameTriple(values.Around(0), {0.0f, 0.0f, 0.0f}));
  }
}

// Lower and Upper are the closest parts strictly below and above the probed value, not the
// neighbours of Nearest. At 1251 the distances are 51 to 1200 and 49 to 1300, so Nearest is 1300
// and equals Upper; at 1200, itself a part, the ends are 1000 and 1300.
TEST(PartValues, TheTripleOverTheUnion) {
  // The choices in the table hold the addresses of these sets, so the sets are declared first and
  // live as long as the table.
  const TPartsSet stock{1200, 1300};
  const TPartsSet kit{1000, 2200};
  const TPartsSet tiny{1e-12f};
  struct Case {
    const char* what;
    TPartsChoice choice;
    float value;
    TPartTriple triple;
  };
  const Case kCases[] = {
      {"a stock part between series values", {E6, &stock}, 1200, {1000, 1200, 1300}},
      {"the nearer part", {E6, &stock}, 1240, {1200, 1200, 1300}},
      {"equal distances give Lower", {E6, &stock}, 1250, {1200, 1200, 1300}},
      {"past the middle", {E6, &stock}, 1251, {1200, 1300, 1300}},
      {"a series value beside stock", {E6, &stock}, 1000, {680, 1000, 1200}},
      {"the next series value above the stock", {E6, &stock}, 1301, {1300, 1300, 1500}},
      // E96 has 976, 1k, 1k02: the search's Lower of 1k004 is 976, the union's the largest part below.
      {"the largest part below, not the search's", {E96, &stock}, 1004, {1000, 1000, 1020}},
      {"below the stock alone", {0, &kit}, 470, {std::nullopt, 1000, 1000}},
      {"above the stock alone", {0, &kit}, 1e6f, {2200, 2200, std::nullopt}},
      {"the smallest part itself", {0, &kit}, 1000, {std::nullopt, 1000, 2200}},
      {"the largest part itself", {0, &kit}, 2200, {1000, 2200, std::nullopt}},
      {"0 lies below every part", {0, &kit}, 0, {std::nullopt, 1000, 1000}},
      {"one part alone", {0, &tiny}, 1e-12f, {std::nullopt, 1e-12f, std::nullopt}},
      {"one part alone, far away", {0, &tiny}, 1e30f, {1e-12f, 1e-12f, std::nullopt}},
      {"the range narrows the series", {E6, nullptr, TPartsRange{100, 1000}}, 1400, {1000, 1000, std::nullopt}},
      {"the range's ends are parts", {E6, nullptr, TPartsRange{100, 1000}}, 100, {std::nullopt, 100, 150}},
      {"below the range", {E6, nullptr, TPartsRange{100, 1000}}, 1, {std::nullopt, 100, 100}},
      {"the range narrows the stock", {E12, &stock, TPartsRange{1250, 2000}}, 1250, {std::nullopt, 1300, 1300}},
      {"a range between two series values", {E12, &stock, TPartsRange{1250, 2000}}, 1700, {1500, 1800, 1800}},
  };
  for (const Case& c : kCases) {
    // The triple is held by value, so it outlasts the temporary TPartValues that gave it.
    const TPartTriple found = TPartValues(c.choice).Around(c.value);
    EXPECT_TRUE(SameTriple(found, c.triple)) << c.what << ": " << Show(found) << " instead of " << Show(c.triple);
  }
}

// The starting value need not be a part: from 1500 a step up gives 2200, and from 1e30 a step down
// gives 2200 as well. With nothing beyond, the result is empty and not the value itself.
TEST(PartValues, StepsEndWhereNoPartLiesBeyond) {
  const TPartsSet kit{1000, 2200};
  const TPartValues stockAlone({0, &kit});
  EXPECT_EQ(stockAlone.Step(1000, TDirection::Up), 2200);
  EXPECT_EQ(stockAlone.Step(1500, TDirection::Up), 2200);
  EXPECT_FALSE(stockAlone.Step(2200, TDirection::Up).has_value());
  EXPECT_FALSE(stockAlone.Step(1000, TDirection::Down).has_value());
  EXPECT_EQ(stockAlone.Step(2200, TDirection::Down), 1000);
  EXPECT_EQ(stockAlone.Step(1e30f, TDirection::Down), 2200);

  // The union within the range is 470, 680, 1000 and 1500. The kit's 1000 coincides with a series
  // value and its 2200 falls outside, so 1500 is the last part on the way up and the first on the
  // way down from 1e30.
  const TPartValues ranged({E6, &kit, TPartsRange{470, 1500}});
  EXPECT_EQ(ranged.Step(1000, TDirection::Up), 1500);
  EXPECT_FALSE(ranged.Step(1500, TDirection::Up).has_value());
  EXPECT_FALSE(ranged.Step(470, TDirection::Down).has_value());
  EXPECT_EQ(ranged.Step(1e30f, TDirection::Down), 1500);
  // Near the top of the singles the series alone overflow; a range keeps the walk below it.
  EXPECT_THROW(TPartValues({E6}).Step(3.3e38f, TDirection::Up), TKelmoraError);
  EXPECT_FALSE(ranged.Step(3.3e38f, TDirection::Up).has_value());
  // Nothing lies below the smallest single but 0, and 0 is no part.
  const TPartValues withStock({E6, &kit});
  // numeric_limits::min() would not do here: it is the smallest normal single, about 1.2e-38, and
  // the subnormal ones still lie below it.
  const float smallest = std::numeric_limits<float>::denorm_min();
  EXPECT_FALSE(withStock.Step(smallest, TDirection::Down).has_value());
  EXPECT_FALSE(withStock.Around(smallest).Lower.has_value());
}

// Series alone, stock alone and both together must answer with the same kind of error.
TEST(PartValues, ANegativeValueHasNoParts) {
  const TPartsSet kit{1000, 2200};
  for (const TPartsChoice& choice : {TPartsChoice{E6}, TPartsChoice{0, &kit}, TPartsChoice{E6, &kit}}) {
    try {
      TPartValues(choice).Around(-1);
      // Reached only when Around returns. The failure is recorded without leaving the loop, so the
      // remaining choices still run.
      ADD_FAILURE() << "no error";
    } catch (const TKelmoraError& error) {
      EXPECT_EQ(error.Kind(), TErrorKind::Overflow);
    }
  }
}

// The constructor itself refuses, before Around or Step can be called. 1100 to 1400 falls between
// 1000 and 1500 of E6 and between 1000 and 2200 of the kit; 1600 to 2100 falls between 1500 and
// 2200 of the two together.
TEST(PartValues, ARangeWithoutPartsIsRefused) {
  const TPartsSet kit{1000, 2200};
  struct Case { TPartsChoice choice; const char* message; };
  const Case kCases[] = {
      {{E6, nullptr, TPartsRange{1100, 1400}}, "No parts between 1k1 and 1k4"},
      {{0, &kit, TPartsRange{1100, 1400}}, "No parts between 1k1 and 1k4"},
      {{E6, &kit, TPartsRange{1600, 2100}}, "No parts between 1k6 and 2k1"},
  };
  for (const Case& c : kCases) {
    try {
      const TPartValues values(c.choice);
      ADD_FAILURE() << c.message;
    } catch (const TKelmoraError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
  // A range of one value holds that part.
  EXPECT_EQ(TPartValues({E6, nullptr, TPartsRange{1500, 1500}}).Around(1).Nearest, 1500);
  EXPECT_EQ(TPartValues({0, &kit, TPartsRange{2200, 2200}}).Around(1).Nearest, 2200);
}

// Around and Step against the list written out, over random stock lists
// with and without series and ranges, at values all over the singles.
TEST(PartValues, AgreeWithEveryPartWrittenOut) {
  std::mt19937 random(2026);
  for (int run = 0; run < 120; ++run) {
    const testing::TStockSample sample = testing::RandomStockSample(random, run);
    // The reference works from the complete list, so it shares no walking logic with the object
    // under test. The probes are drawn with the list at hand.
    const std::vector<float> all = checks::AllParts(sample.Mask, sample.Stock, sample.Range);
    const TPartValues values(sample.Choice());
    for (int i = 0; i < 300; ++i) {
      const float value = testing::RandomProbe(random, all);
      const TPartTriple expected = checks::ReferenceAround(all, value);
      ASSERT_TRUE(SameTriple(values.Around(value), expected))
          << sample.What << " at " << value << ": " << Show(values.Around(value)) << " instead of " << Show(expected);
      // A step down must give the triple's Lower and a step up its Upper, so one expected triple
      // checks Around and Step together.
      ASSERT_TRUE(SameBits(values.Step(value, TDirection::Down), expected.Lower)) << sample.What << " at " << value;
      ASSERT_TRUE(SameBits(values.Step(value, TDirection::Up), expected.Upper)) << sample.What << " at " << value;
    }
  }
}

// The finest series decides: E6 with E192 gives 2.0, as E96 alone does, and a stock beside E24
// leaves its 8.0. A stock alone gives 9.99 whatever the previous limit was, and only the empty
// choice keeps the previous one.
TEST(PartValues, TheListingLimitIsTheFinestSeriesOrTheStocks) {
  const TPartsSet kit{1000};
  // Apart from the empty choice, previous differs from the expected limit, so returning it
  // unchanged would fail.
  struct Case { TPartsChoice choice; float previous, limit; };
  const Case kCases[] = {
      {{E6}, 2.0f, 9.99f},        {{E96}, 9.99f, 2.0f},          {{E24, &kit}, 9.99f, 8.0f},
      {{E6 | E192, &kit}, 9.99f, 2.0f}, {{0, &kit}, 2.0f, 9.99f}, {{0, &kit}, 8.0f, 9.99f},
      {{0}, 2.0f, 2.0f},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(PartsListingLimit(c.choice, c.previous), c.limit) << int(c.choice.Mask) << " " << c.previous;
  }
}

// Without a range, the series are held to 1R to 10M while the stock's 0.1 and 2e7 stay. A given
// range cuts both: 0.05 to 1050 leaves 0.1 and 1000 of the stock.
TEST(PartValues, TheSetOfANetworkPage) {
  const TPartsSet stock{0.1f, 1000, 1100, 2e7f};
  struct Case { const char* what; TPartsChoice choice; TPartsSet parts; };
  const Case kCases[] = {
      {"stock whole, series from 1R to 10M", {E6, &stock},
       {0.1f, 1, 1.5f, 2.2f, 3.3f, 4.7f, 6.8f, 10, 15, 22, 33, 47, 68, 100, 150, 220, 330, 470, 680, 1000, 1100,
        1500, 2200, 3300, 4700, 6800, 1e4f, 1.5e4f, 2.2e4f, 3.3e4f, 4.7e4f, 6.8e4f, 1e5f, 1.5e5f, 2.2e5f, 3.3e5f,
        4.7e5f, 6.8e5f, 1e6f, 1.5e6f, 2.2e6f, 3.3e6f, 4.7e6f, 6.8e6f, 1e7f, 2e7f}},
      {"both within the range", {E6, &stock, TPartsRange{1000, 2200}}, {1000, 1100, 1500, 2200}},
      {"stock alone, whole", {0, &stock}, stock},
      {"stock alone within the range", {0, &stock, TPartsRange{0.05f, 1050}}, {0.1f, 1000}},
      {"series alone", {E6, nullptr, TPartsRange{10, 47}}, {10, 15, 22, 33, 47}},
  };
  // Whole sets are compared, so 1000, which comes from both E6 and the stock, must appear once and
  // in its place.
  for (const Case& c : kCases) EXPECT_EQ(PartsSetOf(c.choice), c.parts) << c.what;
  try {
    // The stock has 1100 and then 2e7, E6 has 1000 and then 1500, so neither reaches into 1200 to
    // 1400.
    PartsSetOf({E6, &stock, TPartsRange{1200, 1400}});
    ADD_FAILURE();
  } catch (const TKelmoraError& error) {
    EXPECT_STREQ(error.what(), "No parts between 1k2 and 1k4");
  }
}

} // namespace
} // namespace kelmora
