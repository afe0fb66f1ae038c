// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/errors.h"

namespace kelmora {
namespace {

using namespace std::string_literals;

// Each row goes through both functions and must give the same text, which works only while a row
// is short enough to need no cut. EscapeForMessage has no limit, so a row longer than
// QuotedCharacters could not satisfy both checks.
TEST(CutForMessage, WritesControlCharactersAndStrayBytesAsEscapes) {
  struct Case { std::string text; std::string shown; };
  // Rows with a NUL need the s suffix, since a plain literal would end at it. An octal escape
  // takes at most three digits, so "1k\0002k"s is the five bytes 1, k, NUL, 2, k. "\x9b" "2J" is
  // split because a hex escape has no such limit and would swallow the 2.
  const Case kCases[] = {
      {"4k7", "4k7"},
      {"1k\0002k"s, "1k\\02k"},
      {"\x1b[H\x1b[J1k", "\\x1b[H\\x1b[J1k"},
      {"1k\r\n\t", "1k\\r\\n\\t"},
      {"\x01\x1f\x7f", "\\x01\\x1f\\x7f"},
      {"a\u0085b\u009bc", "a\\u0085b\\u009bc"}, // C1 controls, two bytes each
      {"\u00a0\u03a9\u20ac\U0001F600", "\u00a0\u03a9\u20ac\U0001F600"}, // printable, kept whole
      {"4k7\xff", "4k7\\xff"},
      {"\x9b" "2J", "\\x9b2J"},                       // a lone C1 byte of an 8-bit terminal
      {"1k\xc3", "1k\\xc3"},                          // a character cut short
      {"\xc3(", "\\xc3("},
      {"\xc0\xaf", "\\xc0\\xaf"},                     // overlong "/"
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},            // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},   // beyond U+10FFFF
      {"\\x1b", "\\x1b"},                             // typed as it stands: not an escape of ours
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(CutForMessage(c.text, QuotedCharacters), c.shown) << c.shown;
    EXPECT_EQ(EscapeForMessage(c.text), c.shown) << c.shown;
  }
}

TEST(CutForMessage, CutsAfterTheCharactersNeverInsideOne) {
  // Thirty-nine letters put whatever follows in the fortieth place, the last one kept at a limit
  // of 40, so these rows show whether that character stays whole.
  const std::string a39(39, 'a');
  std::string omegas;
  // An omega takes two bytes in UTF-8, so 41 of them are 82 bytes and the first 40 are exactly the
  // 80 bytes expected below.
  for (int i = 0; i < 41; ++i) omegas += "\u03a9";
  struct Case { std::string text; std::string shown; };
  const Case kCases[] = {
      {"", ""},
      {std::string(40, 'a'), std::string(40, 'a')},
      {std::string(41, 'a'), std::string(40, 'a') + "\u2026"},
      {omegas, omegas.substr(0, 80) + "\u2026"},                      // characters, not bytes
      {a39 + "\U0001F600" + "b", a39 + "\U0001F600" + "\u2026"},
      {a39 + "\x1b" + "b", a39 + "\\x1b" + "\u2026"},                 // an escape is one character
      {a39 + "\x1b", a39 + "\\x1b"},
      {a39 + "\xe2\x82" + "b", a39 + "\\xe2" + "\u2026"},             // each stray byte is one
      {std::string(1 << 20, '\x80'), [] {
         // None of the 2^20 continuation bytes belongs to a character, so each counts as one: 40
         // escapes of four letters, then the ellipsis.
         std::string shown;
         for (int i = 0; i < 40; ++i) shown += "\\x80";
         return shown + "\u2026";
       }()},
  };
  for (const auto& c : kCases) EXPECT_EQ(CutForMessage(c.text, 40), c.shown) << c.shown.substr(0, 200);
  EXPECT_EQ(CutForMessage("abcdef", 4), "abcd\u2026");
  // Without a limit, all 100 NULs are written, each as the two characters \0, which makes 200.
  EXPECT_EQ(EscapeForMessage(std::string(100, '\0')).size(), 200u);
  EXPECT_EQ(QuoteForMessage("E7"), "'E7'");
  std::string nuls;
  for (int i = 0; i < 40; ++i) nuls += "\\0";
  // The cut counts characters of the input, not of the escaped text: 40 of the 50 NULs remain, and
  // the ellipsis stands inside the closing quote.
  EXPECT_EQ(QuoteForMessage(std::string(50, '\0')), "'" + nuls + "\u2026'");
}

// A reader that shortens a message knows every escape written by its length.
TEST(CutForMessage, EveryEscapeWrittenHasItsLength) {
  // Every byte alone, and every C1 control as its two bytes.
  std::vector<std::string> texts;
  // The count-and-character constructor is what gets byte 0 in as a string of length one.
  for (int byte = 0; byte < 256; ++byte) texts.emplace_back(1, static_cast<char>(byte));
  for (int c1 = 0x80; c1 < 0xA0; ++c1) texts.push_back({'\xc2', static_cast<char>(c1)});
  for (const std::string& text : texts) {
    const std::string shown = EscapeForMessage(text);
    // Each text is a single character or stray byte, so a changed text is one escape and nothing
    // else. A lone backslash comes back unchanged and must therefore measure 0.
    const bool escaped = shown != text;
    EXPECT_EQ(EscapeLength(shown), escaped ? shown.size() : 0u) << shown;
    // The characters 7 and f are hex digits, so a reader that took as many digits as it found
    // would overrun: \x1b7f must still measure 4, and \07f must measure 2.
    EXPECT_EQ(EscapeLength(shown + "7f"), escaped ? shown.size() : 0u) << shown;
  }
  // These are near misses: too few digits, a digit that is not hex, an unknown or capital letter,
  // or no backslash in front.
  for (const char* notEscape : {"", "\\", "\\q", "\\x1", "\\xg0", "\\u008", "\\X1b", "x1b"}) {
    EXPECT_EQ(EscapeLength(notEscape), 0u) << notEscape;
  }
}

// Input reaches both what() and ReportText already escaped, so no raw carriage return or escape
// byte gets into either text.
TEST(Messages, QuoteInputWithItsControlBytesEscaped) {
  EXPECT_EQ(ReportText(TKelmoraError::InvalidNumber("1\0\x1b[2J"s)), "'1\\0\\x1b[2J' is not a valid floating point value.");
  EXPECT_EQ(std::string(TKelmoraError::InvalidNetwork("1k+\r2k").what()), "Invalid network: 1k+\\r2k");
  EXPECT_EQ(std::string(TKelmoraError::UnknownMarkingCode("47\0002"s).what()), "Unknown marking code: 47\\02");
  // The ratio text is quoted whole: the window's box shortens it itself.
  const std::string long1k(100, '1');
  EXPECT_EQ(ReportText(TKelmoraError::InvalidNumber(long1k + "\x7f")), "'" + long1k + "\\x7f' is not a valid floating point value.");
}

// Six texts are still all named, but seven give five names and "2 more", so the list never ends in
// "1 more". Each text is escaped and cut at 40 characters on its own, with its ellipsis inside its
// own quotes.
TEST(Messages, QuotedListNamesAFewEscapedAndCountsTheRest) {
  struct Case { std::vector<std::string> texts; std::string list; };
  const Case kCases[] = {
      {{}, ""},
      {{","}, "','"},
      {{"e", "-"}, "'e' and '-'"},
      {{"\x1b", "[", "J"}, "'\\x1b', '[' and 'J'"},
      {{"a", "b", "c", "d", "e", "f"}, "'a', 'b', 'c', 'd', 'e' and 'f'"},
      {{"a", "b", "c", "d", "e", "f", "g"}, "'a', 'b', 'c', 'd', 'e' and 2 more"},
      {{std::string(1, '\0'), "\xff", std::string(50, 'x')}, "'\\0', '\\xff' and '" + std::string(40, 'x') + "\u2026'"},
  };
  for (const Case& c : kCases) EXPECT_EQ(QuotedList(c.texts), c.list) << c.list;
}

// Only the character at the start of the text is measured. A lead byte without its full sequence
// counts as 1, as does the overlong C0 80, so a caller stepping by this length still moves on.
TEST(Messages, Utf8CharacterLengthTakesACharacterWholeAndAStrayByteAlone) {
  struct Case { std::string text; std::size_t length; };
  const Case kCases[] = {{"k7", 1}, {"\xEF\xBC\x94k", 3}, {"\xC3\xA9", 2}, {"\xF0\x9F\x98\x80", 4},
                         {"\xff", 1}, {"\xEF\xBC", 1}, {"\x80k", 1}, {"\xC0\x80", 1}, {std::string(1, '\0'), 1}};
  for (const Case& c : kCases) EXPECT_EQ(Utf8CharacterLength(c.text), c.length) << c.text.size();
}

} // namespace
} // namespace kelmora
