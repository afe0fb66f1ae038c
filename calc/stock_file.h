// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// A stock list, the parts a user has: a text file of one letter-code value a
// line, read strictly, since it is data and not a typed value. A line holds
// one value as ReadSpelledValue reads it ("4k7", "4700", "0R47", "4.7"),
// spaces around it, and may end in a comment after "#"; blank lines are
// skipped, CRLF line ends and a UTF-8 byte-order mark are plain text, and
// duplicates merge. Each part is the single nearest to what its text says.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "calc/parts_set.h"
#include "calc/text_file.h"

namespace kelmora {

// A part as data gives it: the value its text shows (ReadSpelledValue),
// which must be a resistor value shown exactly by its letter code, so that
// two parts never share a text (which would let a network's text stand for
// two networks) and a stock 4R99 is the E192 4R99.
//   ReadPartText("4k7") -> {4700, None};  ("4k705") -> MoreDigits;  ("1,5k"), ("0") -> NotAValue
enum class TPartTextFault { None, NotAValue, MoreDigits };
struct TPartText {
  float Value = 0;
  TPartTextFault Fault = TPartTextFault::None;
};
TPartText ReadPartText(std::string_view text);

// The most a stock file may hold: ten thousand parts take some 60 kB.
inline constexpr std::size_t StockFileMaxBytes = std::size_t{16} << 20;

// Reads a stock list's text. Any other line raises "NAME:LINE: not a
// resistor value: 'TEXT'" (a value of 0 and one beyond the letters too), a
// value with more digits than its letter code shows (4k705, shown as 4k7)
// "NAME:LINE: more digits than a letter code shows: 'TEXT'", and a list
// without values "NAME: no resistor values". TEXT is the line without its
// comment and the spaces around, escaped and cut as messages quote input.
//   PartsFromStock("4k7\n1k  # spare\n\n4k7\n", "parts.txt") -> {1000, 4700}
//   PartsFromStock("1k\n1,5k\n", "parts.txt") -> "parts.txt:2: not a resistor value: '1,5k'"
TPartsSet PartsFromStock(std::string_view contents, std::string_view name);

// Which files a stock reader takes (calc/text_file.h).
using TStockFiles = TDataFiles;

inline constexpr std::chrono::milliseconds StockPipeWait = DataPipeWait;

// Reads the stock list in the file at `path`, at most StockFileMaxBytes of
// it. A file that cannot be opened or read raises "PATH: cannot be read:
// REASON" ("No such file or directory", "Is a directory", "Input/output
// error"), a pipe that gives no data, nor ends, for `wait` "PATH: cannot be
// read: no data within 10 s" (a pipe without a writer, or one whose writer
// writes nothing); one larger than that, or a device without end
// (/dev/zero), "PATH: larger than 16 MiB, not read"; with RegularOnly
// anything but a regular file "PATH: not a regular file, not read". Then
// PartsFromStock, named by the path.
TPartsSet ReadStockFile(const std::string& path, TStockFiles files, std::chrono::milliseconds wait = StockPipeWait);

} // namespace kelmora
