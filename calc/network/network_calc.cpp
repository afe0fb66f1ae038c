// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/network/network_calc.h"

#include "calc/desired_value.h"
#include "calc/error_column.h"

namespace kelmora {

void CalcNetwork(const TCalcContext& calc, std::string_view text, TNetworkSearch& search, int maxParts) {
  // The search ranks each part count's networks; the list keeps that order.
  const auto desired = StartDesiredValueRun(calc, text, TLineOrder::AsAdded);
  if (!desired) return;
  search.CheckSize(maxParts);
  TUpdateBatch batch(calc.Results);
  for (int parts = 1; parts <= maxParts; ++parts) {
    for (TRankedNetwork& found : search.Best(*desired, parts, NetworksPerPartCount)) {
      std::string line = FineErrorColumn(PercentError(found.Value, *desired), TZeroSign::Space, calc.DecimalSeparator);
      line.append("\t").append(found.Text);
      calc.Results.Add(line, TLineParts::OfNetwork(std::move(found.Network), *desired).WithFineError());
    }
  }
}

} // namespace kelmora
