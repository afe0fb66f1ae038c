// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <cmath>
#include <string_view>

#include "engine/relative_error.h"

// The one ranking of what the searches offer for a wanted value d (a desired
// value, or a divider's ratio): the smaller |e| first, e = (value − d) / d at
// extended precision; then the fewer distinct part values (DistinctCount);
// then the text in byte order (a network's, or a divider's whole line). Two
// offers equal in all three are the same one.
namespace kelmora {

// |e| as the ranking takes it; it never falls as the value moves away from d.
//   RankError(1230, 1200) -> 0.025;  RankError(1170, 1200) -> 0.025
inline long double RankError(long double value, float wanted) { return std::fabs(RelativeError(value, wanted)); }

// The ranking without the text: below 0 when A ranks before B, above 0 when
// after, 0 when only the text can decide.
//   CompareRanks(0.01, 2, 0.02, 1) < 0;  CompareRanks(0.01, 2, 0.01, 1) > 0
inline int CompareRanks(long double errorA, int distinctA, long double errorB, int distinctB) {
  if (errorA != errorB) return errorA < errorB ? -1 : 1;
  return distinctA < distinctB ? -1 : distinctA > distinctB ? 1 : 0;
}

//   RanksBefore(0.01, 2, 0.02, 1) -> true;  RanksBefore(0.01, 2, 0.01, 1) -> false
inline bool RanksBefore(long double errorA, int distinctA, long double errorB, int distinctB) {
  return CompareRanks(errorA, distinctA, errorB, distinctB) < 0;
}

// The whole ranking, the text deciding the ties.
//   (0.01, 2, "a") before (0.01, 2, "b") before (0.01, 3, "a") before (0.02, 1, "a")
inline bool RanksBefore(long double errorA, int distinctA, std::string_view textA, long double errorB, int distinctB,
                        std::string_view textB) {
  const int order = CompareRanks(errorA, distinctA, errorB, distinctB);
  return order != 0 ? order < 0 : textA < textB;
}

} // namespace kelmora
