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
  UnknownMarkingCode, // "Unknown marking code: %s"
};

// The one exception type for the system's failures. Raised where the fault is
// detected; only the window and the command line catch it.
class TKelmoraError : public std::runtime_error {
public:
  explicit TKelmoraError(TErrorKind kind);
  // A text that is not a number; the message names it.
  static TKelmoraError InvalidNumber(std::string_view text);
  // A text that is no colour-band list or SMD code; the message names it,
  // cut after 40 characters with "…", so that a huge text never fills it.
  static TKelmoraError UnknownMarkingCode(std::string_view text);

  TErrorKind Kind() const noexcept { return kind_; }

private:
  TKelmoraError(TErrorKind kind, const std::string& message);
  TErrorKind kind_;
};

// The standard error report's text: the message, with a full stop added when
// it does not already end in one.
std::string ReportText(const std::exception& error);

} // namespace kelmora
