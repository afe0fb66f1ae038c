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

std::string ReportText(const std::exception& error) {
  std::string text = error.what();
  if (text.empty() || text.back() != '.') text.push_back('.');
  return text;
}

} // namespace kelmora
