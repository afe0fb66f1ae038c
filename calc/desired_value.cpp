// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/desired_value.h"

#include "engine/value_text.h"

namespace kelmora {

std::optional<float> StartDesiredValueRun(const TCalcContext& calc, std::string_view text, TLineOrder order) {
  calc.Results.Clear(order);
  const float desired = ParseValue(text);
  // Stored before the value is looked at, so a text that yields 0 is kept too.
  if (calc.LastValueText) *calc.LastValueText = text;
  if (desired == 0) {
    calc.Results.Add("Dummy");
    return std::nullopt;
  }
  return desired;
}

} // namespace kelmora
