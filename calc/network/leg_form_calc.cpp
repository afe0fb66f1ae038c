// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/network/leg_form_calc.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "calc/network/divider_search.h"
#include "calc/network/network_calc.h"
#include "calc/ratio_text.h"
#include "engine/errors.h"
#include "engine/network_text.h"
#include "engine/value_text.h"

namespace kelmora {
namespace {

// "NAME must be above WHAT: 'TEXT'".
[[noreturn]] void RefuseInput(const char* name, const char* bound, std::string_view text) {
  throw TKelmoraError::InvalidInput(std::string(name) + " must be above " + bound + ": " + QuoteForMessage(text));
}

// The power of ten of a letter of the letter code, as ParseValue reads it
// (either case but m and M); nothing for any other character.
std::optional<int> LetterExponent(char letter) {
  switch (letter) {
  case 'p': case 'P': return -12;
  case 'n': case 'N': return -9;
  case 'u': case 'U': return -6;
  case 'm': return -3;
  case 'r': case 'R': return 0;
  case 'k': case 'K': return 3;
  case 'M': return 6;
  case 'g': case 'G': return 9;
  case 't': case 'T': return 12;
  default: return std::nullopt;
  }
}

// A number as the ratio texts are read, or letter code with an optional sign
// ("50n", "-1u", "4u7"), read as the decimal it stands for at extended
// precision, not through a single; a text that is neither is no number.
long double ReadPinCurrent(std::string_view text, std::string_view decimalSeparator) {
  if (text.empty()) return 0;
  try {
    return ReadRatioText(text, decimalSeparator);
  } catch (const TKelmoraError& error) {
    if (error.Kind() != TErrorKind::InvalidNumber) throw;
  }
  const bool negative = text.front() == '-';
  const std::string_view code = negative ? text.substr(1) : text;
  const std::size_t letterAt = code.find_first_not_of("0123456789 ");
  const auto exponent = letterAt == std::string_view::npos ? std::nullopt : LetterExponent(code[letterAt]);
  // The strict letter-code reading decides what is one; the decimal keeps its digits.
  if (!exponent || !ReadLetterCodeValue(code)) throw TKelmoraError::InvalidNumber(text);
  std::string decimal(code.substr(0, letterAt));
  decimal.append(".").append(code.substr(letterAt + 1)).append("e").append(std::to_string(*exponent));
  const long double value = ReadRatioText(decimal, ".");
  return negative ? -value : value;
}

} // namespace

TLegForm ReadLegForm(const TLegFormTexts& texts, std::string_view decimalSeparator) {
  TLegForm form;
  form.Kind = texts.Kind;
  form.Target = ReadRatioText(texts.Target, decimalSeparator);
  switch (texts.Kind) {
  case TLegFormKind::Feedback:
    form.Vref = ReadRatioText(texts.Vref, decimalSeparator);
    form.PinCurrent = ReadPinCurrent(texts.PinCurrent, decimalSeparator);
    if (!(form.Vref > 0)) RefuseInput("Vref", "0", texts.Vref);
    if (!(form.Target > form.Vref)) RefuseInput("Vout", "Vref", texts.Target);
    break;
  case TLegFormKind::Gain:
    if (!(form.Target > 1)) RefuseInput("Gain", "1", texts.Target);
    break;
  case TLegFormKind::Ratio:
    if (!(form.Target > 0)) RefuseInput("Ratio", "0", texts.Target);
    break;
  }
  return form;
}

void CalcLegForm(const TCalcContext& calc, const TLegFormTexts& texts, const TSearchWhenNeeded& searchFor,
                 int maxParts) {
  if (maxParts < DefaultDividerParts || maxParts > TNetworkSearch::MaxPartCount) throw TKelmoraError(TErrorKind::RangeCheck);
  calc.Results.Clear(TLineOrder::AsAdded);
  const TLegForm form = ReadLegForm(texts, calc.DecimalSeparator);
  // RO's range is read as the Divider page reads it, the upper end first.
  const float roMax = ParseValue(texts.RoMax);
  const float roMin = ParseValue(texts.RoMin);
  if (roMax <= 0 || roMin > roMax) return;
  TNetworkSearch& search = searchFor();
  // The message names the part count asked for, not the first one refused.
  CheckDividerParts(search.Parts(), maxParts);
  const TLegFormQuery query{form, roMin, roMax, calc.DecimalSeparator};
  std::vector<TRankedDivider> found;
  for (int parts = 2; parts <= maxParts; ++parts) {
    for (TRankedDivider& legs : BestLegs(search, query, parts, NetworksPerPartCount)) found.push_back(std::move(legs));
  }
  // A pin current that gives out more than any R2 draws leaves every output negative.
  if (form.PinCurrent < 0 && !found.empty() && std::all_of(found.begin(), found.end(), [&](const TRankedDivider& legs) {
        return form.Achieved(NetworkValue(legs.R1), NetworkValue(legs.R2)) < 0;
      })) {
    throw TKelmoraError::InvalidInput("Pin current makes every Vout negative: " + QuoteForMessage(texts.PinCurrent));
  }
  TUpdateBatch batch(calc.Results);
  for (TRankedDivider& legs : found) {
    calc.Results.Add(std::move(legs.Line), TLineParts::OfForm(std::move(legs.R1), std::move(legs.R2), form, texts.VrefTolerance));
  }
}

} // namespace kelmora
