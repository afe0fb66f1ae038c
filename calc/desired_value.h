// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <optional>
#include <string_view>

#include "calc/calc_context.h"

namespace kelmora {

// The common start of the Nearest, Series, Parallel and Network runs: clears
// the list for the lines' `order`, reads the desired value, stores the text in
// the context's LastValueText, and for a text that yields 0 adds the one line "Dummy" (no
// update batch) and gives nothing.
std::optional<float> StartDesiredValueRun(const TCalcContext& calc, std::string_view text,
                                          TLineOrder order = TLineOrder::ByText);

} // namespace kelmora
