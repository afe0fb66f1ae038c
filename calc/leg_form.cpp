// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/leg_form.h"

namespace kelmora {

std::string_view LegFormName(TLegFormKind kind) {
  switch (kind) {
  case TLegFormKind::Feedback: return "Feedback";
  case TLegFormKind::Gain: return "Gain";
  case TLegFormKind::Ratio: break;
  }
  return "Ratio";
}

std::string_view AchievedHeading(TLegFormKind kind) {
  switch (kind) {
  case TLegFormKind::Feedback: return "Vout";
  case TLegFormKind::Gain: return "Gain";
  case TLegFormKind::Ratio: break;
  }
  return "R1/R2";
}

} // namespace kelmora
