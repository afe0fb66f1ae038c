// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <clocale>
#include <iostream>
#include <string_view>
#include <vector>

#include "cli/cli.h"

int main(int argc, char** argv) {
  // The error column and the ratio texts follow the user's decimal separator.
  std::setlocale(LC_NUMERIC, "");
  const std::string_view separator = std::localeconv()->decimal_point;
  std::ios_base::sync_with_stdio(false);
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  return kelmora::RunCli(args, std::cout, std::cerr, separator);
}
