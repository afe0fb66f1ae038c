// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/last_value_text.h"

namespace kelmora {

std::string LastValueText;

} // namespace kelmora
