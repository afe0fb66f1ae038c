// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace kelmora {

// Exit statuses of kelmora-cli.
inline constexpr int ExitOk = 0;
inline constexpr int ExitCalculationError = 1;
inline constexpr int ExitUsageError = 2;

// Runs one command line (without the program name): prints the results list to
// `out`, one line each; a calculation error goes to `err` after the lines added
// before it, a usage error as a short usage text. Returns the exit status.
//   {"--series", "E12", "nearest", "1k23"} -> "2.44-\t1k2 \n21.95 \t1k5 \n", 0
int RunCli(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
           std::string_view decimalSeparator);

} // namespace kelmora
