// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kelmora {

enum class TErrorKind {
  Overflow,         // "Floating point overflow"
  DivisionByZero,   // "Floating point division by zero"
  InvalidOperation, // "Invalid floating point operation"
  InvalidNumber,    // "'%s' is not a valid floating point value"
  RangeCheck,       // "Range check error"
  IntegerOverflow,  // "Integer overflow"
  InvalidNetwork,   // "Invalid network: TEXT"
  InvalidParts,     // a parts set that cannot be used, the message says why
  UnknownMarkingCode, // "Unknown marking code: %s"
  InvalidInput,     // a number that the page cannot use, the message names it and why
};

// The one exception type for the system's failures. Raised where the fault is
// detected; only the window and the command line catch it.
class TKelmoraError : public std::runtime_error {
public:
  explicit TKelmoraError(TErrorKind kind);
  // A text that is not a number; the message names it.
  static TKelmoraError InvalidNumber(std::string_view text);
  // A network text that cannot be read; the message quotes it, cut short.
  static TKelmoraError InvalidNetwork(std::string_view text);
  // A parts set that cannot be searched: a stock line, an empty set, too many parts.
  static TKelmoraError InvalidParts(const std::string& message);
  // A number outside what its page takes ("Gain must be above 1: '1'");
  // the message quotes the text as QuoteForMessage does.
  static TKelmoraError InvalidInput(const std::string& message);
  // A text that is no colour-band list or SMD code; the message names it,
  // cut after 40 characters with "…", so that a huge text never fills it.
  static TKelmoraError UnknownMarkingCode(std::string_view text);

  TErrorKind Kind() const noexcept { return kind_; }

private:
  TKelmoraError(TErrorKind kind, const std::string& message);
  TErrorKind kind_;
};

// A text quoted in a message, as the message shows it: every control
// character (C0, DEL, C1) and every byte that is no part of a well-formed
// UTF-8 character written as an escape, so that no input reaches a terminal
// raw or ends the message early at a NUL; and at most `characters`
// characters of the text (an escape stands for one), the rest replaced by
// "…", so that a megabyte of input never lands in a message. The cut never
// falls inside a character or an escape.
//   CutForMessage("abcdef", 4)        -> "abcd…"
//   CutForMessage("1k\x1b[2J\r", 40)  -> "1k\\x1b[2J\\r"
//   CutForMessage({"1\0k", 3}, 40)    -> "1\\0k"
//   CutForMessage("4k7\xff", 40)      -> "4k7\\xff"  (0xff is no part of UTF-8)
std::string CutForMessage(std::string_view text, std::size_t characters);

// How much of a text the messages that quote input (networks, marking codes,
// stock lines, command-line values) show.
inline constexpr std::size_t QuotedCharacters = 40;

// The text in apostrophes, cut after QuotedCharacters, as a message names
// a refused value.  QuoteForMessage("E7") -> "'E7'"
std::string QuoteForMessage(std::string_view text);

// The escapes of CutForMessage without the cut, for a message whose reader
// shortens the quote itself (the window's error box).
std::string EscapeForMessage(std::string_view text);

// The length of the escape that `text` starts with, as CutForMessage writes
// escapes ("\\x1b" 4, "\\0" 2, "\\u0085" 6); 0 when it starts with none. A
// reader that shortens a quoted text cuts around an escape, never through it.
std::size_t EscapeLength(std::string_view text);

// The bytes of the character that a non-empty text starts with: a
// well-formed UTF-8 character whole, any other byte alone (1).
//   Utf8CharacterLength("\xef\xbc\x94k7") -> 3;  ("\xffk") -> 1;  ("k") -> 1
std::size_t Utf8CharacterLength(std::string_view text);

// How many texts QuotedList names at most.
inline constexpr std::size_t QuotedListItems = 6;

// Texts quoted for a message and listed, beyond QuotedListItems the first
// ones and a count: "'a'", "'a' and 'b'", "'a', 'b' and 'c'",
// "'a', 'b', 'c', 'd', 'e' and 3 more".
std::string QuotedList(const std::vector<std::string>& texts);

// The standard error report's text: the message, with a full stop added when
// it does not already end in one.
std::string ReportText(const std::exception& error);

} // namespace kelmora
