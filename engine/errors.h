// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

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
  // A text that is no colour-band list or SMD code; the message names it,
  // cut after 40 characters with "…", so that a huge text never fills it.
  static TKelmoraError UnknownMarkingCode(std::string_view text);

  TErrorKind Kind() const noexcept { return kind_; }

private:
  TKelmoraError(TErrorKind kind, const std::string& message);
  TErrorKind kind_;
};

// A text quoted in a message: at most `characters` UTF-8 characters, the rest
// replaced by "…", so that a megabyte of input never lands in a message. A
// character is a lead byte with at most three continuation bytes, so that a
// run of stray ones cannot stretch the cut.
//   CutForMessage("abcdef", 4) -> "abcd…"
std::string CutForMessage(std::string_view text, std::size_t characters);

// How much of a text the messages that quote input (networks, marking codes,
// stock lines) show.
inline constexpr std::size_t QuotedCharacters = 40;

// The standard error report's text: the message, with a full stop added when
// it does not already end in one.
std::string ReportText(const std::exception& error);

} // namespace kelmora
