// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// A plan file: every resistor need of a board, one a line, and the values
// already on it. It is data, read strictly: a line is one need, one "have"
// line, a comment or blank, and anything else is refused with its file and
// line, so that nothing is planned from a file that says something else.
// A line whose first field is "have" is a have line, so no need is named so.
//
//   # name  kind      inputs    within  options
//   R12     value     4k99      1%
//   FB_1V2  feedback  0.6 1.2   0.5%    ro 10k..100k  vref 1%  worst 3%
//   have 10k 4k7

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/tolerance.h"

namespace kelmora {

enum class TNeedKind : std::uint8_t { Value, Divider, Feedback, Gain, Ratio };

// One need, its numbers kept as the texts they are written in (the pages
// read them so); each was checked as its page checks it.
struct TPlanNeed {
  std::string Name;                 // letters, digits, _ - . ; unique in the file
  TNeedKind Kind = TNeedKind::Value;
  std::vector<std::string> Inputs;  // value: V (letter code); divider: NUM DEN;
                                    // feedback: VREF VOUT; gain: G; ratio: K
  long double Within = 0;           // the largest |e| in percent, > 0, the decimal
                                    // of "1%", "0.05%" rounded once to long double
  std::string WithinText;           // as written without '%': "1", "0.05"
  std::optional<std::pair<float, float>> Ro; // "ro MIN..MAX" in letter code, 0 <= MIN <= MAX
  int Parts = 1;                    // value: 1..4, default 1; the other kinds 2..4, default 2
  std::optional<long double> Worst; // "worst P%": both worst-case ends within P %
  std::optional<TTolerance> VrefTolerance; // "vref T%", feedback only
  std::string PinCurrent;           // "pin I" as written, feedback only; empty for none
  std::size_t Line = 0;             // 1-based line of the file
};

struct TPlanFile {
  std::vector<TPlanNeed> Needs; // in file order
  std::vector<float> Have;      // sorted, distinct, from every "have" line
};

// The most a plan file may hold.
inline constexpr std::size_t PlanFileMaxBytes = std::size_t{16} << 20;

// Reads a plan file's text; `fileName` names it in messages. A bad line
// raises TKelmoraError (InvalidInput) "FILE:LINE: WHAT", a file without a
// need "FILE: no needs"; nothing is returned then.
//   ReadPlanText("G1 gain 11 1% parts 3\n", "plan.txt") -> {{"G1", Gain, {"11"}, 1, "1", -, 3, …}}, {}
//   ReadPlanText("G1 gian 11 1%\n", "plan.txt") -> "plan.txt:1: unknown kind 'gian'"
TPlanFile ReadPlanText(std::string_view text, std::string_view fileName);

// Reads the plan file at `path`, at most PlanFileMaxBytes of it, as a stock
// file is read (ReadDataFile, calc/text_file.h: "PATH: cannot be read:
// REASON", "PATH: larger than 16 MiB, not read", a pipe waited for at most
// DataPipeWait); then ReadPlanText, named by the path.
TPlanFile ReadPlanFile(const std::string& path);

} // namespace kelmora
