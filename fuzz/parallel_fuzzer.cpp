// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
//
// CalcParallel on any text with any selection.
#include <cstdint>
#include <string>

#include "pair_checks.h"

// Reads the run settings before the text, which takes every byte left, then checks the listed
// lines whether or not CalcParallel completed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kelmora;
  using namespace kelmora::fuzz;
  FuzzedDataProvider provider(data, size);
  TCalcRun run = ConsumeRun(provider);
  const std::string text = provider.ConsumeRemainingBytesAsString();

  RunChecked(run, [&](const TCalcContext& calc) { CalcParallel(calc, text); }, {TErrorKind::Overflow});
  CheckLines(run, 2, true, {"Dummy"});
  // The smaller value comes first, and only p above d has a partner, keeping p - d positive: d =
  // 4, p = 6 give 24 / 2 = 12.
  constexpr TPairRule kParallel{
      false, false,
      [](float d, float p) { return Store(static_cast<long double>(d) * p / (static_cast<long double>(p) - d)); },
      [](float a, float b) { return static_cast<long double>(a) * b / (static_cast<long double>(a) + b); }};
  CheckPairValues(run, text, kParallel);
  return 0;
}
