// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <string>

#include "engine/network.h"

namespace kelmora {

// A network offered for a desired value d, with what ranks it: |e|, where
// e = (value − d) / d at extended precision, then the number of distinct part
// values, then its text in byte order.
struct TRankedNetwork {
  long double Value; // canonical, at extended precision
  long double Error; // |e|
  int Distinct;
  std::string Text;
  TNetwork Network; // canonical, of the parts' own values
};

// The ranking without the text, which decides only among networks equal in
// both: the smaller |e| first, then the fewer distinct part values.
//   RanksBefore(0.01, 2, 0.02, 1) -> true;  RanksBefore(0.01, 2, 0.01, 1) -> false
inline bool RanksBefore(long double errorA, int distinctA, long double errorB, int distinctB) {
  return errorA != errorB ? errorA < errorB : distinctA < distinctB;
}

} // namespace kelmora
