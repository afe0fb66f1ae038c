// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/errors.h"
#include "engine/network.h"
#include "engine/network_text.h"
#include "engine/value_text.h"

namespace kelmora {
namespace {

TEST(NetworkText, OneTextPerNetwork) {
  struct Case { const char* typed; const char* text; };
  constexpr Case kCases[] = {
      {"1k+220R", "1k+220R"},
      {"220R+1k", "1k+220R"},
      {"(1k2|4k7)+33R", "(4k7|1k2)+33R"},
      {"33R+(4k7|1k2)", "(4k7|1k2)+33R"},
      {"2k2|(1k+1k)", "2k2|(1k+1k)"},
      {"(1k+1k)|2k2", "2k2|(1k+1k)"},
      {"1k|1k|1k", "1k|1k|1k"},
      // Equal to 12 digits: the byte order of the texts, "(" before the digits.
      {"2k2|(1k1+1k1)", "(1k1+1k1)|2k2"},
      {"1k1+(2k2|2k2)", "(2k2|2k2)+1k1"},
      {"7R5+(15R|15R)", "(15R|15R)+7R5"}, // 15R|15R lies a little below 7R5, yet counts as equal
      // Groups of their own kind merge; parentheses around one part go.
      {"(1k+1k)+1k", "1k+1k+1k"},
      {"((1k|1k)|1k)", "1k|1k|1k"},
      {"(((4k7)))", "4k7"},
      {"1k+(220R+(33R+10R))", "1k+220R+33R+10R"},
      // "|" binds tighter than "+"; spaces and tabs are nothing.
      {"1k+1k|1k", "1k+(1k|1k)"},
      {" 1 k +\t2 2 0 R ", "1k+220R"},
      // Parts are letter code, written back as FormatValue writes them.
      {"4K7", "4k7"},
      {"4700", "4k7"},
      {"0.47", "470m"},
      {"1k23+1k2345", "1k23+1k23"},
      // A part is written as the value its text shows reads back.
      {"999199+1k", "999k+1k"},
      {"k72|1k", "1k|720R"},
      {"1k+1p+999T", "999T+1k+1p"},
      {"((1k+2k)|3k)+4k", "4k+((2k+1k)|3k)"},
      {"(1k|2k|3k)+(4k|5k)", "(5k|4k)+(3k|2k|1k)"},
  };
  for (const auto& c : kCases) {
    const TNetwork network = ReadNetwork(c.typed);
    EXPECT_EQ(NetworkText(network), c.text) << c.typed;
    EXPECT_EQ(NetworkText(ReadNetwork(NetworkText(network))), c.text) << c.typed;
  }
}

// ParseValue reads "0R47", "4G7" and "1k06" a unit of the last place off; a
// part is the series value its text shows.
TEST(NetworkText, PartsAreTheValuesTheirTextsShow) {
  std::vector<float> parts = PartsOf(ReadNetwork("0R47+R33+4G7+(1k06|4k99)"));
  std::sort(parts.begin(), parts.end());
  EXPECT_EQ(parts, (std::vector<float>{0.33f, 0.47f, 1060, 4990, 4.7e9f}));
}

TEST(NetworkText, ValueInTheWrittenOrder) {
  struct Case { const char* text; long double value; };
  const Case kCases[] = {
      {"1k+220R", 1220.0L},
      {"1k+1k+1k+1k", 4000.0L},
      {"1k|1k", 1 / (1 / 1000.0L + 1 / 1000.0L)},
      {"(4k7|1k2)+33R", 1 / (1 / 4700.0L + 1 / 1200.0L) + 33},
      {"2k2|(1k+1k)", 1 / (1 / 2200.0L + 1 / 2000.0L)},
  };
  for (const auto& c : kCases) EXPECT_EQ(NetworkValue(ReadNetwork(c.text)), c.value) << c.text;
  const TNetwork network = ReadNetwork("(1k|1k|2k2)+4k7+4k7");
  const std::vector<float> parts = PartsOf(network);
  EXPECT_EQ(parts.size(), 5u);
  EXPECT_EQ(DistinctCount(parts.data(), parts.size()), 3);
}

TEST(NetworkText, RefusesWhatIsNoNetwork) {
  const std::string deep32 = std::string(32, '(') + "1k" + std::string(32, ')');
  EXPECT_EQ(NetworkText(ReadNetwork(deep32)), "1k");
  std::string parts64 = "1k";
  for (int i = 1; i < 64; ++i) parts64 += "+1k";
  EXPECT_EQ(PartsOf(ReadNetwork(parts64)).size(), 64u);

  const std::string kRefused[] = {
      "", " ", "+", "|", "1k+", "+1k", "1k++1k", "1k|+1k", "(1k", "1k)", "()", "(1k)(1k)", "1k(1k)",
      "0", "1k+0R", "abc", "1kx", "1k,2k", "-1k", "1k+R", "4k7Ω", "1k|0.1p", "1k+1000T", "1k+0p999", "1k+0.9995p",
      "(" + deep32 + ")",       // 33 deep
      parts64 + "+1k",          // 65 parts
      std::string(1 << 20, '('), std::string(1 << 20, '+'), std::string(1 << 20, '|'),
  };
  for (const std::string& text : kRefused) {
    try {
      ReadNetwork(text);
      ADD_FAILURE() << "read: " << text.substr(0, 80);
    } catch (const TKelmoraError& error) {
      EXPECT_EQ(error.Kind(), TErrorKind::InvalidNetwork) << text.substr(0, 80);
      EXPECT_EQ(std::string(error.what()), "Invalid network: " + CutForMessage(text, QuotedCharacters));
    }
  }
  try {
    ReadNetwork("1k+1" + std::string(39, '0'));
    ADD_FAILURE() << "a part beyond the single range";
  } catch (const TKelmoraError& error) {
    EXPECT_EQ(error.Kind(), TErrorKind::Overflow);
  }
}

TEST(NetworkText, MessageQuotesTheTextCutAt40Characters) {
  try {
    ReadNetwork("1k+" + std::string(100, '+'));
    ADD_FAILURE();
  } catch (const TKelmoraError& error) {
    EXPECT_EQ(std::string(error.what()), "Invalid network: 1k" + std::string(38, '+') + "\u2026");
  }
}

TEST(NetworkText, TwelveDigitsDecideTheOrder) {
  struct Case { long double a, b; int order; };
  const Case kCases[] = {
      {2200.0L, 2000.0L, -1},
      {2000.0L, 2200.0L, 1},
      {2200.0L, 2200.0L, 0},
      {1234.56789012L, 1234.56789012L * (1 + 1e-15L), 0},
      {1234.56789012L, 1234.56789013L, 1},
      {9.99999999999L, 9.999999999994L, 0},
      {9.99999999999L, 10.0L, 1},
      {9.9999999999996L, 10.0L, 0}, // rounds up into the next decade
  };
  for (const auto& c : kCases) EXPECT_EQ(CompareTo12Digits(c.a, c.b), c.order) << static_cast<double>(c.a);
}

// A random network of up to `parts` parts from a few values, nested at random.
TNetwork RandomNetwork(std::mt19937& random, int parts) {
  static const float kValues[] = {1000.0f, 2200.0f, 1100.0f, 470.0f, 4700.0f, 33.0f, 1e-12f, 999e12f};
  if (parts <= 1 || random() % 3 == 0) return TNetwork::OfPart(kValues[random() % std::size(kValues)]);
  const auto kind = random() % 2 ? TNetworkKind::Series : TNetworkKind::Parallel;
  std::vector<TNetwork> members;
  int left = parts;
  while (left > 0 && (members.size() < 2 || random() % 2)) {
    const int share = 1 + static_cast<int>(random() % static_cast<unsigned>(left));
    members.push_back(RandomNetwork(random, share));
    left -= share;
  }
  if (members.size() < 2) members.push_back(TNetwork::OfPart(kValues[0]));
  return TNetwork::Group(kind, std::move(members));
}

TEST(NetworkText, WrittenTextReadsBackToTheSameNetwork) {
  std::mt19937 random(20261216);
  for (int i = 0; i < 3000; ++i) {
    const TNetwork network = RandomNetwork(random, 1 + i % 12);
    const std::string text = NetworkText(network);
    const TNetwork back = ReadNetwork(text);
    EXPECT_EQ(back, Canonical(network)) << text;
    EXPECT_EQ(NetworkText(back), text);
    // The value does not depend on how the members were first ordered.
    EXPECT_EQ(NetworkValue(back), NetworkValue(Canonical(back))) << text;
    EXPECT_EQ(PartsOf(back).size(), PartsOf(network).size()) << text;
  }
}

} // namespace
} // namespace kelmora
