// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <string>

namespace kelmora {

// The desired-value text that the Nearest, Series, Parallel or Network
// calculation last used, exactly as typed; the window copies it into the four
// desired-value edits on a page change. Empty until the first calculation.
extern std::string LastValueText;

} // namespace kelmora
