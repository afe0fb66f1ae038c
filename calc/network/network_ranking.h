// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <string>

#include "calc/network/ranking.h"
#include "engine/network.h"

namespace kelmora {

// A network offered for a desired value d, with what ranks it (ranking.h).
struct TRankedNetwork {
  long double Value; // canonical, at extended precision
  long double Error; // |e|
  int Distinct;
  std::string Text;
  TNetwork Network; // canonical, of the parts' own values
};

} // namespace kelmora
