// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

#include "cli/pages.h"

namespace kelmora {

// Exit statuses of kelmora-cli.
inline constexpr int ExitOk = 0;
inline constexpr int ExitCalculationError = 1;
inline constexpr int ExitUsageError = 2;

// Runs one command line (without the program name) over a page table
// (CliPages() for the program's own pages): prints the page's lines
// to `out`, one each; a calculation error goes to `err` after the lines found
// before it (running out of memory as "Out of memory."), a usage error as the
// problem and a short usage text. Options may stand before or after the page
// name and its operands; "--" ends them. Returns the exit status.
//   {"--series", "E12", "nearest", "1k23"} -> "2.44-\t1k2 \n21.95 \t1k5 \n", 0
//   {"nearest", "1k23", "--series=E12"}    -> the same
//   {"divider", "--", "-.5", "1", "10k", "1k"} -> "Floating point overflow." on err, 1
int RunCli(std::span<const TCliPage> pages, std::span<const std::string_view> args, std::ostream& out,
           std::ostream& err, std::string_view decimalSeparator);

} // namespace kelmora
