// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "engine/errors.h"

#include <algorithm>
#include <limits>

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
  case TErrorKind::InvalidInput: return "Invalid input";
  case TErrorKind::UnknownMarkingCode: return "Unknown marking code";
  }
  return "Unknown error";
}

constexpr std::string_view kHexDigits = "0123456789abcdef";

// The first byte of a UTF-8 character of two to four bytes: its marker bits,
// its length, and the least code point that needs that length (a smaller one
// is an overlong form).
struct TLeadByte {
  unsigned char Mask;
  unsigned char Marker;
  std::size_t Length;
  char32_t Least;
};
constexpr TLeadByte kLeadBytes[] = {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};

// The length of the well-formed UTF-8 character that `text` starts with, its
// code point in `code`; 0 when the first byte starts none (a stray
// continuation byte, an overlong form, a surrogate, a code point beyond
// U+10FFFF, a character cut short).
std::size_t CharacterLength(std::string_view text, char32_t& code) {
  const auto byte = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  code = byte(0);
  if (code < 0x80) return 1;
  for (const TLeadByte& lead : kLeadBytes) {
    if ((byte(0) & lead.Mask) != lead.Marker) continue;
    if (text.size() < lead.Length) return 0;
    code = byte(0) & static_cast<unsigned char>(~lead.Mask);
    for (std::size_t i = 1; i < lead.Length; ++i) {
      if ((byte(i) & 0xC0) != 0x80) return 0;
      code = (code << 6) | (byte(i) & 0x3Fu);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code >= lead.Least && code <= 0x10FFFF && !surrogate ? lead.Length : 0;
  }
  return 0;
}

bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code < 0xA0); }

// "\\x1b", "\\u0085": a backslash, the letter, the value in lowercase hex digits.
void AppendHexEscape(std::string& out, char letter, char32_t value, int digits) {
  out.push_back('\\');
  out.push_back(letter);
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out.push_back(kHexDigits[(value >> shift) & 0xFu]);
}

// The four control characters that C writes with a letter or a digit keep
// that form; the other C0 ones and DEL are "\\x..", the C1 ones "\\u00..".
void AppendControlEscape(std::string& out, char32_t code) {
  switch (code) {
  case 0: out += "\\0"; return;
  case '\t': out += "\\t"; return;
  case '\n': out += "\\n"; return;
  case '\r': out += "\\r"; return;
  default: AppendHexEscape(out, code < 0x80 ? 'x' : 'u', code, code < 0x80 ? 2 : 4);
  }
}

} // namespace

TKelmoraError::TKelmoraError(TErrorKind kind) : TKelmoraError(kind, MessageOf(kind)) {}

TKelmoraError::TKelmoraError(TErrorKind kind, const std::string& message)
    : std::runtime_error(message), kind_(kind) {}

TKelmoraError TKelmoraError::InvalidNumber(std::string_view text) {
  // Uncut: the window's error box shortens the quote in its middle itself.
  return TKelmoraError(TErrorKind::InvalidNumber, "'" + EscapeForMessage(text) + "' is not a valid floating point value");
}

TKelmoraError TKelmoraError::InvalidNetwork(std::string_view text) {
  return TKelmoraError(TErrorKind::InvalidNetwork, "Invalid network: " + CutForMessage(text, QuotedCharacters));
}

TKelmoraError TKelmoraError::InvalidParts(const std::string& message) {
  return TKelmoraError(TErrorKind::InvalidParts, message);
}

TKelmoraError TKelmoraError::InvalidInput(const std::string& message) {
  return TKelmoraError(TErrorKind::InvalidInput, message);
}

std::string CutForMessage(std::string_view text, std::size_t characters) {
  std::string shown;
  for (std::size_t count = 0; !text.empty(); ++count) {
    if (count == characters) return shown + "\u2026";
    char32_t code = 0;
    const std::size_t length = CharacterLength(text, code);
    if (length == 0) {
      AppendHexEscape(shown, 'x', static_cast<unsigned char>(text.front()), 2);
    } else if (IsControl(code)) {
      AppendControlEscape(shown, code);
    } else {
      shown.append(text.substr(0, length));
    }
    text.remove_prefix(std::max<std::size_t>(length, 1));
  }
  return shown;
}

std::string QuoteForMessage(std::string_view text) { return "'" + CutForMessage(text, QuotedCharacters) + "'"; }

std::size_t Utf8CharacterLength(std::string_view text) {
  char32_t code = 0;
  return std::max<std::size_t>(CharacterLength(text, code), 1);
}

std::string QuotedList(const std::vector<std::string>& texts) {
  const std::size_t named = texts.size() > QuotedListItems ? QuotedListItems - 1 : texts.size();
  std::string list;
  for (std::size_t i = 0; i < named; ++i) {
    if (i > 0) list += i + 1 == texts.size() ? " and " : ", ";
    list += QuoteForMessage(texts[i]);
  }
  if (named < texts.size()) list += " and " + std::to_string(texts.size() - named) + " more";
  return list;
}

std::string EscapeForMessage(std::string_view text) {
  return CutForMessage(text, std::numeric_limits<std::size_t>::max());
}

std::size_t EscapeLength(std::string_view text) {
  if (text.size() < 2 || text[0] != '\\') return 0;
  const auto hexEscape = [text](std::size_t digits) -> std::size_t {
    if (text.size() < 2 + digits) return 0;
    for (std::size_t i = 2; i < 2 + digits; ++i) {
      if (kHexDigits.find(text[i]) == std::string_view::npos) return 0;
    }
    return 2 + digits;
  };
  switch (text[1]) {
  case '0': case 't': case 'n': case 'r': return 2;
  case 'x': return hexEscape(2);
  case 'u': return hexEscape(4);
  default: return 0;
  }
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
