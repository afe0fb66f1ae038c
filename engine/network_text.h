// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <string>
#include <string_view>

#include "engine/network.h"

namespace kelmora {

// A part as a network text writes it: the letter code of the value its text
// shows, so that a typed part with more digits than that ("999199", shown as
// 0M999) is written as it reads back ("999k"), and the text stays the same
// from then on.  PartText(4700) -> "4k7";  PartText(999199) -> "999k"
std::string PartText(float value);

// The one form in which a network is written: groups hold no member of their
// own kind (they are merged), and every group's members stand in order of
// value, largest first. Members whose values agree to 12 significant digits
// (2k2 and 1k1+1k1) count as equal and go in the byte order of their written
// text, parentheses included, so that the order never depends on the last
// bits of a rounding. A group inside a group is written in parentheses.
//   Canonical(220R + (1k + 33R)) -> 1k+220R+33R
TNetwork Canonical(TNetwork network);

// The text of a network: parts by PartText, series members joined by "+",
// parallel members by "|", inner groups in parentheses; written canonically,
// so two networks with the same text are the same network.
//   NetworkText(33R + (1k2 | 4k7)) -> "(4k7|1k2)+33R"
std::string NetworkText(const TNetwork& network);

// Orders two values as the canonical order does: by their values rounded to
// 12 significant digits. Negative when a comes first (is larger), 0 when they
// count as equal.
int CompareTo12Digits(long double a, long double b);

// The most parts and the deepest nesting a network text may have.
inline constexpr int NetworkTextMaxParts = 64;
inline constexpr int NetworkTextMaxDepth = 32;

// Reads a network text: parts in letter code (each the single nearest to
// what its text says where ParseValue's rounding alone lies between them, as
// NearestShown), "|" binding tighter than "+",
// parentheses grouping, spaces and tabs ignored; gives the canonical network.
// Anything else (an empty operand, an unbalanced parenthesis, a character
// that is no letter code, a part that gives 0 or lies beyond what a part's
// text can write (below 1p, above 999T), more than 64 parts, nesting
// deeper than 32) raises "Invalid network: TEXT"; a part too large for a
// single raises "Floating point overflow".
//   ReadNetwork("(1k2|4k7)+33R") -> (4k7|1k2)+33R
//   ReadNetwork("1k+")           -> throws "Invalid network: 1k+"
TNetwork ReadNetwork(std::string_view text);

} // namespace kelmora
