// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "calc/leg_form.h"
#include "calc/tolerance.h"
#include "engine/network.h"

namespace kelmora {

// What a result line is made of, for what is shown beside it: the worst case
// with real parts and the colour bands of its resistors. The values are the
// ones the calculation used, not the line's rounded texts read back.
struct TLineParts {
  enum class TKind : std::uint8_t {
    None,    // "Dummy", "Ratio must be < 1": no resistors
    Network, // Nearest (one part), Series, Parallel, Network: Network holds the resistors as joined
    Divider, // R1 and R2, each one part or a network; RO is no part
    Form,    // feedback, gain or ratio: R1 and R2 as a divider's, and what they are asked for
  };
  TKind Kind = TKind::None;
  TNetwork Network; // a network's
  TNetwork R1;      // a divider's legs
  TNetwork R2;
  float Reference = 0; // what the error column is against: the desired value, or the wanted ratio
  // A Parallel line's pair R1 | R2 is combined as that page combines it,
  // A · B / (A + B), not as a network (engine/parallel.h), in its worst case too.
  bool PairByProduct = false;
  // The line writes its error, and so its worst case, in the fine column
  // (calc/error_column.h): a network's or a divider's of three or four parts.
  // A form's line always does.
  bool FineError = false;
  // A form's line: the form, and the reference's tolerance for its worst case.
  TLegForm Form;
  std::optional<TTolerance> VrefTolerance;

  static TLineParts OfLegs(TKind kind, TNetwork r1, TNetwork r2) {
    TLineParts parts;
    parts.Kind = kind;
    parts.R1 = std::move(r1);
    parts.R2 = std::move(r2);
    return parts;
  }
  static TLineParts OfNetwork(TNetwork network, float desired) {
    TLineParts parts;
    parts.Kind = TKind::Network;
    parts.Network = std::move(network);
    parts.Reference = desired;
    return parts;
  }
  static TLineParts OfParallelPair(float r1, float r2, float desired) {
    TLineParts parts = OfNetwork(TNetwork::Group(TNetworkKind::Parallel, {TNetwork::OfPart(r1), TNetwork::OfPart(r2)}), desired);
    parts.PairByProduct = true;
    return parts;
  }
  static TLineParts OfDivider(TNetwork r1, TNetwork r2, float ratio) {
    TLineParts parts = OfLegs(TKind::Divider, std::move(r1), std::move(r2));
    parts.Reference = ratio;
    return parts;
  }
  static TLineParts OfDivider(float r1, float r2, float ratio) {
    return OfDivider(TNetwork::OfPart(r1), TNetwork::OfPart(r2), ratio);
  }
  TLineParts WithFineError() && {
    FineError = true;
    return std::move(*this);
  }
  static TLineParts OfForm(TNetwork r1, TNetwork r2, const TLegForm& form, std::optional<TTolerance> vrefTolerance) {
    TLineParts parts = OfLegs(TKind::Form, std::move(r1), std::move(r2));
    parts.Form = form;
    parts.VrefTolerance = std::move(vrefTolerance);
    return parts;
  }
};

// The resistors of a line in the order its text writes them: a network's
// parts, a divider's R1 then R2 (each a network's parts); none for a line without parts.
inline std::vector<float> Resistors(const TLineParts& parts) {
  switch (parts.Kind) {
  case TLineParts::TKind::Network: return PartsOf(parts.Network);
  case TLineParts::TKind::Divider:
  case TLineParts::TKind::Form: {
    std::vector<float> resistors = PartsOf(parts.R1);
    const std::vector<float> lower = PartsOf(parts.R2);
    resistors.insert(resistors.end(), lower.begin(), lower.end());
    return resistors;
  }
  case TLineParts::TKind::None: break;
  }
  return {};
}

} // namespace kelmora
