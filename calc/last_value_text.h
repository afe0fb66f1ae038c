// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <string>

namespace kelmora {

// The desired-value text that the Nearest, Series or Parallel calculation last
// used, exactly as typed; the window copies it into the three desired-value
// edits on a page change. Empty until the first calculation.
extern std::string LastValueText;

} // namespace kelmora
