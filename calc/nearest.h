// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <string_view>

#include "calc/calc_context.h"

namespace kelmora {

// Lists the nearest part (a preferred value of the selection, or of the
// stock list beside it), and the next lower and next upper ones where they
// differ from it and exist, each with its error in percent.
//   "1k23", E12 -> "2.44-\t1k2 ", "21.95 \t1k5 "
//   "abc"       -> "Dummy"
void CalcNearest(const TCalcContext& calc, std::string_view text);

} // namespace kelmora
