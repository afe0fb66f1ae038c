// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The data files a user gives (stock lists, plan files): read whole, at most
// a limit, never hanging on a pipe, and walked line by line with their line
// numbers, a UTF-8 byte-order mark and CRLF line ends taken as plain text.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/errors.h"

namespace kelmora {

// Which files a reader takes: any that can be read (a pipe, as the shell's
// "<(grep … stock.csv)" gives one, a device), or regular files alone, for a
// reader that must never wait on a pipe without a writer.
enum class TDataFiles { Readable, RegularOnly };

// How long a reader waits for a pipe's data: its writer's first line, and
// each next one.
inline constexpr std::chrono::milliseconds DataPipeWait{10'000};

// How a reader's failures are raised: the error of its kind of file.
using TDataFileError = TKelmoraError (*)(const std::string& message);

// The file at `path`, at most `maxBytes` of it. A file that cannot be opened
// or read raises "PATH: cannot be read: REASON" ("No such file or
// directory", "Is a directory", "Input/output error"), a pipe that gives no
// data, nor ends, for `wait` "PATH: cannot be read: no data within 10 s" (a
// pipe without a writer, or one whose writer writes nothing); one larger
// than `maxBytes`, or a device without end (/dev/zero), "PATH: larger than
// 16 MiB, not read"; with RegularOnly anything but a regular file "PATH: not
// a regular file, not read". Each raised through `error`.
std::string ReadDataFile(const std::string& path, std::size_t maxBytes, TDataFiles files,
                         std::chrono::milliseconds wait, TDataFileError error);

// Calls line(number, text) for each line of `contents`, numbered from 1,
// without its line end ("\n" or "\r\n") and, on the first, without a byte-order mark.
template <class Line> void ForEachLine(std::string_view contents, Line line) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (contents.starts_with(kByteOrderMark)) contents.remove_prefix(kByteOrderMark.size());
  std::size_t number = 0;
  while (!contents.empty()) {
    const std::size_t end = std::min(contents.find('\n'), contents.size());
    std::string_view text = contents.substr(0, end);
    contents.remove_prefix(std::min(end + 1, contents.size()));
    if (text.ends_with('\r')) text.remove_suffix(1);
    line(++number, text);
  }
}

} // namespace kelmora
