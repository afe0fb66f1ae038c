// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "calc/calc_context.h"
#include "cli/options.h"

namespace kelmora {

// What a page gets to run: its operands (as many as it takes), the options
// read from the command line, and where its lines go.
struct TPageInput {
  std::span<const std::string> Operands;
  const TCliOptions& Options;
  std::ostream& Out;
  std::string_view DecimalSeparator;
  std::ostream& Err; // notes beside the lines, as a plan that is not proven best
};

// A page of the command line: everything the parser and the usage text need,
// so that adding a page is adding an entry to the table.
struct TCliPage {
  std::string_view Name;     // "divider"
  std::string_view Operands; // their names, one word each: "RATIO DIVISOR ROMAX ROMIN"
  TOptionSet Options;        // the options that apply; any other is a usage error
  // Prints the page's lines to input.Out as they are found; a calculation
  // error goes up to the caller after them.
  void (*Run)(const TPageInput& input);
  int LeastMaxParts = 1; // the smallest --max-parts the page takes
  // The operands read as the window reads its value edits, one bit each from
  // the first (bit 0): each that reads otherwise than it shows gets a warning.
  unsigned ValueOperands = 0;
};

// The number of operands a page takes: the words of its Operands.
std::size_t OperandCount(const TCliPage& page);

// The pages of kelmora-cli, in the order the usage shows them.
std::span<const TCliPage> CliPages();

// Runs one calculation over the parts the options name (the selected series,
// the stock list of --parts, read first, and the range; the listing limit
// theirs) and prints the list's lines, also those added before an error,
// which then goes up.
void PrintResultsOf(const TPageInput& input, const std::function<void(const TCalcContext&)>& calculation);

} // namespace kelmora
