// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include "calc/network/network_search.h"

namespace kelmora {

// What the divider search shares with the network search it is given, kept
// with it: the parts' texts, and the table of every two-part network, made
// on first use. No caller of either search sees them.
struct TSharedMachinery {
  static TSmallNetworkWriter& Writer(TNetworkSearch& search) { return search.Writer(); }
  static const TPairTable& PairTable(TNetworkSearch& search) { return search.PairTable(); }
};

} // namespace kelmora
