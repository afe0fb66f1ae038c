// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <clocale>
#include <cstring>
#include <iostream>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "cli/cli.h"
#include "cli/fd_output.h"

int main(int argc, char** argv) {
  // The error column and the ratio texts follow the user's decimal separator.
  std::setlocale(LC_NUMERIC, "");
  const std::string_view separator = std::localeconv()->decimal_point;
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  kelmora::TFdOutputBuffer standardOutput(STDOUT_FILENO);
  std::ostream out(&standardOutput);
  const int status = kelmora::RunCli(kelmora::CliPages(), args, out, std::cerr, separator);
  if (!standardOutput.Flush()) {
    std::cerr << "kelmora-cli: write error: " << std::strerror(standardOutput.Error()) << '\n';
    return kelmora::ExitCalculationError;
  }
  return status;
}
