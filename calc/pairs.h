// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <string_view>

#include "calc/calc_context.h"

namespace kelmora {

// Pairs of parts (preferred values of the selection, and a stock list's
// beside them) whose sum meets the desired value within ErrLimit. The walk
// goes down from the nearest part to just above d / 2.01;
// each line shows the larger value first.
//   "1k", E12 -> "0.00 \t820R\t180R", "1.00 \t680R\t330R", "3.00 \t560R\t470R"
void CalcSeries(const TCalcContext& calc, std::string_view text);

// Pairs whose parallel combination meets the desired value within ErrLimit.
// The walk goes up from the nearest part to just below 2.01 × d;
// each line shows the smaller value first.
//   "1k", E6 -> "3.13 \t1k5 \t3k3 "
void CalcParallel(const TCalcContext& calc, std::string_view text);

} // namespace kelmora
