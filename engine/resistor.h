// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The preferred-value engine: pure functions over constant tables, no state.
//
//   text --ParseValue--> float --FindPreferred(mask)--> PrefTriple --FormatValue--> "4k7 "
//
// pref_table.h    the membership table of E6 … E192, SeriesMask, ListingLimit
// find_preferred.h the preferred values around a value in a selection
// value_text.h    resistor letter code, both directions
// float_rules.h   the single rounding points and the floating-point errors
// network.h       series-parallel networks of parts and their value
// network_text.h  the one text of a network, both directions
// errors.h        the one error type and its messages
// marking_code.h  colour bands and SMD codes of a value, both ways
// tightest_series.h the selected series a value belongs to, for its marking and tolerance
//
// The calculations (calc/) call these; nothing here knows about them.
#include "engine/errors.h"
#include "engine/find_preferred.h"
#include "engine/float_rules.h"
#include "engine/network.h"
#include "engine/network_text.h"
#include "engine/marking_code.h"
#include "engine/pref_table.h"
#include "engine/tightest_series.h"
#include "engine/value_text.h"
