// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "engine/marking_code.h"

#include <optional>

#include "engine/errors.h"

namespace kelmora {
namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// No SMD code has a separator or two letters in a row; every colour name has.
bool IsBandList(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == ',' || c == '-') return true;
    if (i > 0 && IsLetter(c) && IsLetter(text[i - 1])) return true;
  }
  return false;
}

} // namespace

float DecodeMarking(std::string_view text) {
  std::string_view code = text;
  const auto first = code.find_first_not_of(" \t");
  code.remove_prefix(first == std::string_view::npos ? code.size() : first);
  code.remove_suffix(code.size() - (code.find_last_not_of(" \t") + 1));
  const std::optional<float> value = IsBandList(code) ? ReadBands(code) : ReadSmdCode(code);
  if (!value) throw TKelmoraError::UnknownMarkingCode(text);
  return *value;
}

} // namespace kelmora
