// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
//
// CalcDivider on any four texts with any selection.
#include <cstdint>
#include <string>

#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kelmora;
  using namespace kelmora::fuzz;
  FuzzedDataProvider provider(data, size);
  TRun run = ConsumeRun(provider);
  const std::string ratio = provider.ConsumeRandomLengthString(64);
  const std::string divisor = provider.ConsumeRandomLengthString(64);
  const std::string roMax = provider.ConsumeRandomLengthString(64);
  const std::string roMin = provider.ConsumeRemainingBytesAsString();

  // The divider neither reads nor writes the shared desired-value text.
  LastValueText = "unchanged";
  RunChecked(run, [&](const TCalcContext& calc) { CalcDivider(calc, {ratio, divisor, roMax, roMin}); },
             {TErrorKind::InvalidNumber, TErrorKind::DivisionByZero, TErrorKind::InvalidOperation,
              TErrorKind::Overflow});
  CheckLines(run, 3, true, {"Ratio must be < 1"});
  Require(LastValueText == "unchanged", "the desired-value text untouched", LastValueText);
  return 0;
}
