// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// A command line run in the test's own process, as the page tests run it.

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.h"

namespace kelmora::testing {

struct TCliOutcome {
  int status;
  std::string out;
  std::string err;
};

inline TCliOutcome RunArgs(const std::vector<std::string>& args, std::string_view separator = ".") {
  const std::vector<std::string_view> views(args.begin(), args.end());
  std::ostringstream out, err;
  const int status = RunCli(CliPages(), views, out, err, separator);
  return {status, out.str(), err.str()};
}

// The pieces of a text between `separator`s (a trailing one ends the last).
inline std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::istringstream stream(text);
  for (std::string piece; std::getline(stream, piece, separator);) pieces.push_back(piece);
  return pieces;
}

} // namespace kelmora::testing
