// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "cli/reading_warning.h"

#include "engine/errors.h"
#include "engine/value_text.h"

namespace kelmora {

std::optional<std::string> ReadingWarning(std::string_view text) {
  TValueReading reading;
  try {
    reading = ReadValueText(text);
  } catch (const TKelmoraError&) {
    // No warning is made here for a text that fails to read, so the error stays with the
    // calculation that reads it.
    return std::nullopt;
  }
  if (reading.Plain()) return std::nullopt;
  // QuoteForMessage escapes control characters and cuts a long operand, so it cannot flood the
  // terminal.
  std::string warning = "kelmora-cli: " + QuoteForMessage(text) + " read as " + LetterCode(reading.Value) + ": ";
  if (!reading.Skipped.empty()) warning += QuotedList(reading.Skipped) + " skipped";
  if (reading.OverrulingLetter != 0) {
    // Both reasons can hold for one text; "; " then separates them.
    if (!reading.Skipped.empty()) warning += "; ";
    warning += "only the last letter, " + QuoteForMessage(std::string(1, reading.OverrulingLetter)) +
               ", sets the factor";
  }
  return warning;
}

} // namespace kelmora
