// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kelmora {

// The questions a divider's two legs answer besides a ratio: R1 is the upper
// (or feedback) leg, R2 the lower one (to ground).
enum class TLegFormKind : std::uint8_t {
  Feedback, // a regulator's output VREF × (1 + R1 / R2) + IPIN × R1
  Gain,     // a non-inverting amplifier's gain 1 + R1 / R2
  Ratio,    // R1 / R2
};

// One form with what it is asked for, at extended precision.
struct TLegForm {
  TLegFormKind Kind = TLegFormKind::Ratio;
  long double Target = 1;     // VOUT, G or K
  long double Vref = 0;       // feedback only
  long double PinCurrent = 0; // feedback only: amperes from the R1/R2 node into the pin

  // What legs of the values r1 and r2 achieve.
  //   Feedback 0.8 V, 0 A: Achieved(100k, 32k4) -> 3.269…;  Gain: Achieved(10k, 1k) -> 11
  long double Achieved(long double r1, long double r2) const {
    switch (Kind) {
    case TLegFormKind::Feedback: return Vref * (1 + r1 / r2) + PinCurrent * r1;
    case TLegFormKind::Gain: return 1 + r1 / r2;
    case TLegFormKind::Ratio: break;
    }
    return r1 / r2;
  }

  // The relative error (achieved − target) / target, which ranks the lines.
  long double Error(long double r1, long double r2) const { return (Achieved(r1, r2) - Target) / Target; }
};

// The form's name as its control shows it, and the heading of its achieved column.
//   Feedback: "Feedback", "Vout";  Gain: "Gain", "Gain";  Ratio: "Ratio", "R1/R2"
std::string_view LegFormName(TLegFormKind kind);
std::string_view AchievedHeading(TLegFormKind kind);

// The achieved quantity in fixed notation with four significant digits, zeros
// kept, half away from zero on the exact value.
//   AchievedText(3.3L, ".") -> "3.300";  AchievedText(12345, ".") -> "12350";  AchievedText(-0.512L, ",") -> "-0,5120"
//   AchievedText(9.9996L, ".") -> "10.00";  AchievedText(0, ".") -> "0.000"
std::string AchievedText(long double value, std::string_view decimalSeparator);

} // namespace kelmora
