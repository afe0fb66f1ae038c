// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "engine/errors.h"

namespace kelmora {
namespace {

const char* MessageOf(TErrorKind kind) {
  switch (kind) {
  case TErrorKind::Overflow: return "Floating point overflow";
  case TErrorKind::DivisionByZero: return "Floating point division by zero";
  case TErrorKind::InvalidOperation: return "Invalid floating point operation";
  case TErrorKind::InvalidNumber: return "Not a valid floating point value";
  case TErrorKind::RangeCheck: return "Range check error";
  case TErrorKind::IntegerOverflow: return "Integer overflow";
  case TErrorKind::InvalidNetwork: return "Invalid network";
  case TErrorKind::InvalidParts: return "Invalid parts";
  case TErrorKind::UnknownMarkingCode: return "Unknown marking code";
  }
  return "Unknown error";
}

} // namespace

TKelmoraError::TKelmoraError(TErrorKind kind) : TKelmoraError(kind, MessageOf(kind)) {}

TKelmoraError::TKelmoraError(TErrorKind kind, const std::string& message)
    : std::runtime_error(message), kind_(kind) {}

TKelmoraError TKelmoraError::InvalidNumber(std::string_view text) {
  std::string message;
  message.reserve(text.size() + 40);
  message.append("'").append(text).append("' is not a valid floating point value");
  return TKelmoraError(TErrorKind::InvalidNumber, message);
}

TKelmoraError TKelmoraError::InvalidNetwork(std::string_view text) {
  return TKelmoraError(TErrorKind::InvalidNetwork, "Invalid network: " + CutForMessage(text, QuotedCharacters));
}

TKelmoraError TKelmoraError::InvalidParts(const std::string& message) {
  return TKelmoraError(TErrorKind::InvalidParts, message);
}

std::string CutForMessage(std::string_view text, std::size_t characters) {
  std::size_t count = 0;
  int continuation = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A UTF-8 character is its first byte and up to three continuation bytes;
    // more of them count as characters of their own, so that no text escapes the cut.
    const bool continues = i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80 && continuation < 3;
    continuation = continues ? continuation + 1 : 0;
    if (!continues && ++count > characters) return std::string(text.substr(0, i)) + "\u2026";
  }
  return std::string(text);
}

TKelmoraError TKelmoraError::UnknownMarkingCode(std::string_view text) {
  const bool blank = text.find_first_not_of(" \t") == std::string_view::npos;
  return TKelmoraError(TErrorKind::UnknownMarkingCode,
                       std::string("Unknown marking code: ") + (blank ? std::string("(empty)") : CutForMessage(text, QuotedCharacters)));
}

std::string ReportText(const std::exception& error) {
  std::string text = error.what();
  if (text.empty() || text.back() != '.') text.push_back('.');
  return text;
}

} // namespace kelmora
