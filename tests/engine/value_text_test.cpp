// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/errors.h"
#include "engine/value_text.h"
#include "tests/support/letter_code_checks.h"
#include "tests/support/plain_value_text.h"
#include "tests/support/nearest_single.h"
#include "tests/support/typed_forms.h"

namespace kelmora {
namespace {

TEST(ParseValue, LetterCode) {
  struct Case { std::string text; float expected; };
  const Case kCases[] = {
      {"1k23", 1230}, {"1k", 1000}, {"1K", 1000}, {"10k", 10000}, {"2M2", 2200000}, {"470", 470},
      {"007", 7}, {"0.5", 0.5f}, {".5", 0.5f}, {"5.", 5}, {"4R7", 4.7f}, {"4r7", 4.7f},
      {"1m", 0.001f}, {"1M", 1e6f}, {"2m2", 0.0022f}, {"10T", 1e13f}, {"100p", 1e-10f},
      {"1n5", 1.5e-9f}, {"3u3", 3.3e-6f}, {"2G2", 2.2e9f}, {"1g", 1e9f}, {"1t", 1e12f},
      // skipped characters
      {"4 k7", 4700}, {"4k7x", 4700}, {"1 000", 1000}, {"1,5k", 15000}, {"-5", 5}, {"1e3", 13},
      {"4R7 ", 4.7f}, {"1k2\xe2\x82\xac", 1200}, {"\t1\r\n2", 12},
      // several letters: digits after the first letter are fraction digits, the last letter sets the factor
      {"1.5k", 1500}, {"1k2k3", 1230}, {"4k7R", 4.7f}, {"1k.", 1}, {"k1", 100},
      {"", 0}, {"R", 0}, {"k", 0}, {"abc", 0}, {"   ", 0},
      // one division per fraction digit
      {"0.12", std::nextafter(0.12f, 1.0f)}, {"120m", 0.12f},
      // the product and the digit rounded once: not the product first
      {"47168694", 47168696},
      // long digit strings: a double sum drops the digit from 2^53 on, a long double one from 2^64
      {"9125583863575881", 0x1.035d5ep+53f},
      {"77114531080502431", 0x1.11f742p+56f},
      {"59695489492617845461", 0x1.9e387ep+65f},
      {"28252591672514856621", 0x1.881562p+64f},
      // tiny values become subnormal or zero without an error
      {"0." + std::string(47, '0') + "1", 0}, {"0." + std::string(1 << 20, '0') + "1", 0},
  };
  for (const auto& c : kCases) EXPECT_EQ(ParseValue(c.text), c.expected) << c.text;
  EXPECT_GT(ParseValue("1" + std::string(38, '0')), 9.9e37f);
  const float subnormal = ParseValue("0.00000000000000000000000000001p");
  EXPECT_TRUE(subnormal > 0 && subnormal < FLT_MIN) << subnormal;
}

// The value of a text with a letter is the value before the factor (the same
// text with "R") times the exact power of ten, rounded once. Moving the
// decimal point of that value's exact expansion and reading it with strtof
// gives the correctly rounded product. A factor of 10^12 formed in single
// precision is one unit off for about one text in forty.
float ShiftedExactly(float value, int exponent) {
  char digits[200];
  std::snprintf(digits, sizeof digits, "%.150e", static_cast<double>(value)); // exact: a float has fewer digits
  char* e = std::strchr(digits, 'e');
  std::snprintf(e, static_cast<std::size_t>(digits + sizeof digits - e), "e%d", std::atoi(e + 1) + exponent);
  return std::strtof(digits, nullptr);
}

TEST(ParseValue, PicoAndTeraFactorsRoundOnce) {
  struct Letter { char letter; int exponent; };
  constexpr Letter kLetters[] = {{'p', -12}, {'P', -12}, {'T', 12}, {'t', 12}};
  for (int number = 1; number < 200000; number += 31) {
    const std::string digits = std::to_string(number);
    for (std::size_t places = 1; places <= digits.size(); ++places) {
      std::string text = digits;
      text.insert(digits.size() - places, "R");
      const float before = ParseValue(text);
      for (const auto& l : kLetters) {
        text[digits.size() - places] = l.letter;
        ASSERT_EQ(ParseValue(text), ShiftedExactly(before, l.exponent)) << text;
      }
    }
  }
  // many fraction digits, down into the subnormal range
  const std::string kTexts[] = {
      "0.000000000000000000000000001p", "0.0000000000000000000000000375p", "1234567890.123456789p",
      "0.00000000000000000000000000000000001234T", "99999999999999999999999999.9T",
  };
  for (const auto& text : kTexts) {
    std::string unscaled = text;
    const std::size_t letter = unscaled.find_first_of("pT");
    const int exponent = unscaled[letter] == 'p' ? -12 : 12;
    unscaled[letter] = 'R';
    EXPECT_EQ(ParseValue(text), ShiftedExactly(ParseValue(unscaled), exponent)) << text;
  }
}

TEST(ParseValue, TooManyDigitsOverflow) {
  const std::string kTexts[] = {
      std::string(39, '9'),
      "1" + std::string(39, '0'),
      "1." + std::string(39, '0'), // digits are gathered before the fraction divides them
      "1" + std::string(1 << 20, '7'),
      "4" + std::string(38, '0'),
      "1k" + std::string(1 << 20, '0'), // the zeros are digits too
      "1" + std::string(36, '0') + "T",
  };
  for (const auto& text : kTexts) {
    try {
      ParseValue(text);
      ADD_FAILURE() << text.substr(0, 60);
    } catch (const TKelmoraError& error) {
      EXPECT_EQ(error.Kind(), TErrorKind::Overflow);
      EXPECT_STREQ(error.what(), "Floating point overflow");
    }
  }
}

TEST(ParseValue, HugeTextsOfJunkOrZeros) {
  std::string junk(1 << 20, 'x');
  for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>(0x80 + i % 128);
  EXPECT_EQ(ParseValue(junk), 0);
  EXPECT_EQ(ParseValue(std::string(1 << 20, '0')), 0);
  EXPECT_EQ(ParseValue("k" + std::string(1 << 20, '0')), 0);
}

// Every value of up to three significant digits from 1m to 9T99, in the forms
// users type: its letter code, ohms with R (and "R47" without the zero),
// with a point, and plain digits. Each names the single nearest to the
// decimal, whichever single ParseValue's rounding lands on.
TEST(ParseShownValue, EveryTypedFormIsTheNearestSingle) {
  for (int e = -5; e <= 10; ++e) {
    for (int m = 100; m <= 999; ++m) {
      for (const std::string& text : checks::TypedForms(m, e)) {
        const float value = ParseShownValue(text);
        ASSERT_TRUE(checks::IsNearestSingle(value, static_cast<std::uint64_t>(m), e)) << text << " gives " << value;
      }
    }
  }
}

TEST(ParseShownValue, MoreDigitsThanTheLetterCodeShowsKeepWhatIsRead) {
  const char* const kTexts[] = {"4k705", "4k7049", "1k2345", "0R4701", "abc", "", "999999T"};
  for (const char* text : kTexts) EXPECT_EQ(ParseShownValue(text), ParseValue(text)) << text;
  EXPECT_EQ(ParseShownValue("4k705"), 4705);
}

// Data holds one value in a form the letter code writes, and nothing else:
// every typed form of every three-digit value reads as ParseValue reads it.
TEST(ReadLetterCodeValue, EveryTypedFormReadsAsParseValueDoes) {
  for (int e = -14; e <= 12; ++e) {
    for (int m = 100; m <= 999; ++m) {
      for (const std::string& text : checks::TypedForms(m, e)) {
        ASSERT_EQ(ReadLetterCodeValue(text), ParseValue(text)) << text;
      }
    }
  }
  struct Case { const char* text; float value; };
  const Case kCases[] = {
      {" 4k7\t", 4700}, {"4K7", 4700}, {"4r7", 4.7f}, {"4700", 4700}, {".47", ParseValue(".47")},
      {"47.", 47}, {"4k", 4000}, {"k47", ParseValue("k47")}, {"0", 0}, {"007", 7},
  };
  for (const Case& c : kCases) EXPECT_EQ(ReadLetterCodeValue(c.text), c.value) << c.text;
}

TEST(ReadLetterCodeValue, AnythingElseIsNoValue) {
  const std::string kTexts[] = {
      "", " ", "k", ".", "R", "1,5k", "1e3", "1E3", "1k 2k", "1k;2k2", "-1k", "+1k", "4k7\xE2\x82\xAC", "4.7k",
      "1k2k3", "4k7 x", "0x10", "1_000", "4k7\r", std::string("1k\0", 3), "abc", "1 k", "\xEF\xBB\xBF" "1k",
      std::string(45, '9'), "1" + std::string(38, '0') + "T",
  };
  for (const std::string& text : kTexts) EXPECT_FALSE(ReadLetterCodeValue(text).has_value()) << text;
}

// Data read as the decimal its text spells, rounded once: where ParseValue's
// rounding at every digit lands elsewhere, this does not.
TEST(ReadSpelledValue, TheSingleNearestToTheDecimal) {
  struct Case { std::string text; std::optional<float> value; };
  const Case kCases[] = {
      {"1R67", 1.67f}, {"8R19", 8.19f}, {" 0.000000000001\t", 1e-12f}, {"1p", 1e-12f}, {"4k705", 4705},
      {"R47", 0.47f}, {"47.", 47}, {"0", 0}, {"00" + std::string(20, '0') + "1" + std::string(20, '0') + "p", 1e8f},
      {"1,5k", std::nullopt}, {"1e3", std::nullopt}, {"4.7k", std::nullopt}, {"k", std::nullopt},
      {std::string(45, '9'), std::nullopt}, {"1" + std::string(38, '0') + "T", std::nullopt},
  };
  for (const Case& c : kCases) EXPECT_EQ(ReadSpelledValue(c.text), c.value) << c.text;
  EXPECT_NE(ParseValue("1R67"), 1.67f); // what the range's bounds were read as before
}

// What the reading went past: the characters without meaning, each once,
// and the last letter where it replaced an earlier letter's factor.
TEST(ReadValueText, TellsWhatWasSkippedAndWhichLetterSetTheFactor) {
  struct Case { std::string text; float value; std::vector<std::string> skipped; char overruling; };
  const Case kCases[] = {
      {"1,5k", 15000, {","}, 0}, {"1e3", 13, {"e"}, 0}, {"-1", 1, {"-"}, 0}, {"5e-1", 51, {"e", "-"}, 0},
      {"\xEF\xBC\x94k7", 700, {"\xEF\xBC\x94"}, 0}, {"1,000,000", 1e6f, {","}, 0}, {"abc", 0, {"a", "b", "c"}, 0},
      {"4 k7", 4700, {" "}, 0}, {"1k\x1b[2J", 1200, {"\x1b", "[", "J"}, 0}, {"4k7\xff\xfe", 4700, {"\xff", "\xfe"}, 0},
      {std::string("1\0k", 3), 1000, {std::string(1, '\0')}, 0}, {"4k7\xe2\x82", 4700, {"\xe2", "\x82"}, 0},
      {"1k2k3", 1230, {}, 'k'}, {"4k7R", 4.7f, {}, 'R'}, {"1k.", 1, {}, '.'}, {"1k.5", 1.5f, {}, '.'},
      {"1.5.3k", 1530, {}, 'k'}, {"4,7kR", 47, {","}, 'R'},
      // plain letter code, blanks around it aside
      {"4k7", 4700, {}, 0}, {" 4k7\t", 4700, {}, 0}, {"4R7 ", 4.7f, {}, 0}, {"4.7k", 4700, {}, 0},
      {".5", 0.5f, {}, 0}, {"1k23", 1230, {}, 0}, {"", 0, {}, 0}, {"   ", 0, {}, 0}, {"k", 0, {}, 0},
  };
  for (const Case& c : kCases) {
    const TValueReading reading = ReadValueText(c.text);
    EXPECT_EQ(reading.Value, c.value) << c.text;
    EXPECT_EQ(reading.Skipped, c.skipped) << c.text;
    EXPECT_EQ(reading.OverrulingLetter, c.overruling) << c.text;
    EXPECT_EQ(reading.Plain(), c.skipped.empty() && c.overruling == 0) << c.text;
  }
  EXPECT_THROW(ReadValueText("1," + std::string(39, '0')), TKelmoraError);
}

// The reading with its report is ParseValue's, value and overflow alike, over
// every text of up to four symbols of a mixed alphabet and random longer
// ones; and the report holds: without the skipped characters the text reads
// the same, has nothing more to skip inside its blanks, and its letters set
// the overruling one as the rule says.
TEST(ReadValueText, ReadsEveryTextAsParseValueDoes) {
  const std::vector<std::string> kSymbols = {"0", "1", "9", ".", "k", "R", "m", "M", ",", "e", "-", " ",
                                             "\t", "\x1b", "\xEF\xBC\x94", "\xff"};
  std::vector<std::string> texts{""};
  for (std::size_t begin = 0, length = 0; length < 4; ++length) {
    const std::size_t end = texts.size();
    for (std::size_t i = begin; i < end; ++i) {
      for (const std::string& symbol : kSymbols) texts.push_back(texts[i] + symbol);
    }
    begin = end;
  }
  std::mt19937 random(30);
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    for (std::size_t n = random() % 60; n > 0; --n) text += kSymbols[random() % kSymbols.size()];
    texts.push_back(text);
  }
  texts.push_back(std::string(39, '9') + ",");
  int failures = 0;
  for (const std::string& text : texts) {
    std::optional<float> parsed;
    try {
      parsed = ParseValue(text);
    } catch (const TKelmoraError&) {
    }
    std::optional<TValueReading> reading;
    try {
      reading = ReadValueText(text);
    } catch (const TKelmoraError&) {
    }
    const bool same = parsed.has_value() == reading.has_value() &&
                      (!parsed || std::bit_cast<std::uint32_t>(*parsed) == std::bit_cast<std::uint32_t>(reading->Value));
    if (!same) {
      if (++failures <= 5) ADD_FAILURE() << "'" << text << "'";
      continue;
    }
    if (!reading) continue;
    std::string kept = text;
    for (const std::string& skipped : reading->Skipped) {
      for (std::size_t at; (at = kept.find(skipped)) != std::string::npos;) kept.erase(at, skipped.size());
    }
    const std::size_t first = std::min(kept.find_first_not_of(" \t"), kept.size());
    const std::string inner = kept.substr(first, kept.find_last_not_of(" \t") + 1 - first);
    std::string letters;
    for (const char c : inner) {
      if (!HasLetterCodeMeaning(c)) {
        if (++failures <= 5) ADD_FAILURE() << "'" << text << "' keeps " << static_cast<int>(c);
      } else if (c < '0' || c > '9') {
        letters += c;
      }
    }
    const char overruling = letters.size() > 2 || (letters.size() == 2 && letters[0] != '.') ? letters.back() : 0;
    if (ParseValue(kept) != reading->Value || !ReadValueText(kept).Skipped.empty() ||
        reading->OverrulingLetter != overruling) {
      if (++failures <= 5) ADD_FAILURE() << "'" << text << "' report";
    }
  }
  EXPECT_EQ(failures, 0);
  EXPECT_GT(texts.size(), 80000u);
}

TEST(FormatValue, LetterCode) {
  struct Case { float value; const char* expected; };
  const Case kCases[] = {
      {1230, "1k23"}, {1234, "1k23"}, {1000, "1k  "}, {1000.4f, "1k  "},
      {4.7f, "4R7 "}, {8.2f, "8R2 "}, {47, "47R "}, {82, "82R "}, {470, "470R"},
      {680000, "680k"}, {150000, "150k"}, {68000, "68k "},
      {1, "1R  "}, {10, "10R "}, {100, "100R"}, {999, "999R"},
      {0.1f, "100m"}, {0.5f, "500m"}, {0.82f, "820m"}, {0.082f, "82m "}, {0.001f, "1m  "},
      {2200000, "2M2 "}, {33000000, "33M "}, {1500000000, "1G5 "}, {1e12f, "1T  "}, {1e13f, "10T "},
      {4.7e-6f, "4u7 "}, {5.6e-9f, "5n6 "}, {2.2e-11f, "22p "}, {1e-12f, "1p  "},
      {0, "0R   "},
      // the 999 threshold
      {999.5f, "0k999"}, {999.0001f, "0k999"}, {999999, "1M   "}, {0.9995f, "0R999"},
      // carries into a new digit
      {99.96f, "100R "}, {9.996f, "10R  "},
      // exact halves go up; otherwise the exact single decides
      {12.25f, "12R3"}, {100.5f, "101R"}, {1.125f, "1R13"}, {1.005f, "1R  "}, {10.05f, "10R1"},
      // zeros in front of the letter stay
      {100000, "100k"}, {1.01f, "1R01"},
  };
  for (const auto& c : kCases) EXPECT_EQ(FormatValue(c.value), c.expected) << c.value;
}

TEST(FormatValue, BeyondTheLettersWritesThreeDigitsInExponentForm) {
  struct Case { float value; const char* expected; };
  const Case kCases[] = {
      {1e33f, "1.00E+33"}, {1e-16f, "1.00E-16"}, {2.5e-13f, "2.50E-13"}, {1e15f, "1.00E+15"},
      {2.5e16f, "2.50E+16"}, {1.2345e-20f, "1.23E-20"}, {6.789e-30f, "6.79E-30"},
      {FLT_TRUE_MIN, "1.40E-45"}, {FLT_MIN, "1.18E-38"}, {FLT_MAX, "3.40E+38"},
      // the nearest three digits, carrying into the next power
      {9.996e20f, "1.00E+21"}, {9.994e20f, "9.99E+20"}, {9.9996e-20f, "1.00E-19"},
      // the edges: the scaling by 1000 ends in p from 0.999p on (five steps up
      // reach just over 999, and one down brings the value back into p) and in
      // T up to 999T
      {0x1.19318cp-40f, "0p999"}, {0x1.19318ap-40f, "9.99E-13"},
      {0x1.c64ae8p+49f, "999T"}, {0x1.c64aeap+49f, "9.99E+14"},
  };
  for (const auto& c : kCases) EXPECT_EQ(FormatValue(c.value), c.expected) << c.value;

  // 9.995e20 is exact in extended precision: the single just above it carries,
  // the one just below does not
  const long double midpoint = 9995e17L;
  float above = 9.995e20f;
  if (above < midpoint) above = std::nextafter(above, FLT_MAX);
  const float below = std::nextafter(above, 0.0f);
  ASSERT_LT(below, midpoint);
  EXPECT_EQ(FormatValue(above), "1.00E+21");
  EXPECT_EQ(FormatValue(below), "9.99E+20");
}

// FormatValue writes its digits itself; the plain way through FixedDecimals
// must give the same bytes. The sample: every value of four significant digits
// (the series' values, and the halves of three shown digits) in every decade
// the letters cover and beyond, each with its neighbours; the first and last
// single of every scaling group and theirs; and a million random bit patterns
// of either sign. The sweep checks every single.
TEST(FormatValue, AgreesWithThePlainDefinitionOverALargeSample) {
  std::vector<float> sample = {0.0f, -0.0f, FLT_TRUE_MIN, FLT_MIN, FLT_MAX, INFINITY, -INFINITY};
  const auto withNeighbours = [&](float value) {
    float below = value;
    float above = value;
    sample.push_back(value);
    for (int i = 0; i < 2; ++i) {
      below = std::nextafter(below, 0.0f);
      above = std::nextafter(above, FLT_MAX);
      sample.push_back(below);
      sample.push_back(above);
    }
  };
  for (int exponent = -18; exponent <= 18; ++exponent) {
    const long double scale = std::pow(10.0L, exponent - 3);
    for (int digits = 1000; digits <= 9999; ++digits) withNeighbours(static_cast<float>(digits * scale));
  }
  for (int group = -5; group <= 5; ++group) {
    withNeighbours(checks::GroupEdge(group, false));
    withNeighbours(checks::GroupEdge(group, true));
  }
  std::mt19937 random(20);
  for (int i = 0; i < 1'000'000; ++i) {
    const auto value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (!std::isnan(value)) sample.push_back(value);
  }
  int failures = 0;
  for (const float value : sample) {
    const std::string plain = checks::PlainFormatValue(value);
    if (FormatValue(value) == plain) continue;
    ADD_FAILURE() << std::hexfloat << value << ": '" << FormatValue(value) << "', the plain way '" << plain << "'";
    if (++failures == 10) break;
  }
}

} // namespace
} // namespace kelmora
