// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/network/divider_calc.h"

#include "calc/network/divider_search.h"
#include "calc/network/network_calc.h"
#include "engine/errors.h"
#include "engine/float_rules.h"

namespace kelmora {

void CalcDividerNetworks(const TCalcContext& calc, const TDividerTexts& texts, TNetworkSearch& search, int maxParts) {
  CalcDividerNetworks(calc, texts, [&search]() -> TNetworkSearch& { return search; }, maxParts);
}

void CalcDividerNetworks(const TCalcContext& calc, const TDividerTexts& texts, const TSearchWhenNeeded& searchFor,
                         int maxParts) {
  if (maxParts < DefaultDividerParts || maxParts > TNetworkSearch::MaxPartCount) throw TKelmoraError(TErrorKind::RangeCheck);
  if (maxParts == DefaultDividerParts) {
    CalcDivider(calc, texts);
    return;
  }
  TNetworkSearch& search = searchFor();
  calc.Results.Clear(TLineOrder::AsAdded);
  const auto input = ReadDividerInput(calc, texts);
  if (!input) return;
  // The ratio meets RO's range as the two-part walk meets it, with its errors
  // for a ratio of 0 or one too small to place the range.
  Store(Divide(input->RoMax, input->Ratio));
  Store(Divide(input->RoMin, input->Ratio));
  // No part set places a negative ratio's range, unless the range is nothing.
  if (input->Ratio < 0 && !(input->RoMax == 0 && input->RoMin == 0)) throw TKelmoraError(TErrorKind::Overflow);
  if (input->RoMax <= 0 || input->RoMin > input->RoMax) return;
  const TDividerQuery query{input->Ratio, input->RoMin, input->RoMax, calc.DecimalSeparator};
  TUpdateBatch batch(calc.Results);
  for (int parts = 2; parts <= maxParts; ++parts) {
    // The message names the part count asked for, not the first one refused.
    if (parts > DefaultDividerParts) CheckDividerParts(search.Parts(), maxParts);
    for (TRankedDivider& found : BestDividers(search, query, parts, NetworksPerPartCount)) {
      calc.Results.Add(std::move(found.Line),
                       TLineParts::OfDivider(std::move(found.R1), std::move(found.R2), input->Ratio).WithFineError());
    }
  }
}

} // namespace kelmora
