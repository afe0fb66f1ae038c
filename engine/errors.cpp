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
  case TErrorKind::UnknownMarkingCode: return "Unknown marking code";
  }
  return "Unknown error";
}

// The first 40 characters of a text as typed, with "…" when there is more. A
// character is a UTF-8 lead byte with its continuation bytes (at most three,
// so that a run of stray ones cannot stretch the cut).
std::string Shortened(std::string_view text) {
  constexpr int kCharacters = 40;
  int characters = 0;
  int continuation = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool continues = i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80 && continuation < 3;
    continuation = continues ? continuation + 1 : 0;
    if (!continues && ++characters > kCharacters) return std::string(text.substr(0, i)) + "\xe2\x80\xa6"; // …
  }
  return std::string(text);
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

TKelmoraError TKelmoraError::UnknownMarkingCode(std::string_view text) {
  const bool blank = text.find_first_not_of(" \t") == std::string_view::npos;
  return TKelmoraError(TErrorKind::UnknownMarkingCode,
                       std::string("Unknown marking code: ") + (blank ? std::string("(empty)") : Shortened(text)));
}

std::string ReportText(const std::exception& error) {
  std::string text = error.what();
  if (text.empty() || text.back() != '.') text.push_back('.');
  return text;
}

} // namespace kelmora
