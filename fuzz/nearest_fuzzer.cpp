// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
//
// CalcNearest on any text with any selection.
#include <cstdint>
#include <string>

#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kelmora;
  using namespace kelmora::fuzz;
  FuzzedDataProvider provider(data, size);
  TCalcRun run = ConsumeRun(provider);
  const std::string text = provider.ConsumeRemainingBytesAsString();

  const bool completed =
      RunChecked(run, [&](const TCalcContext& calc) { CalcNearest(calc, text); }, {TErrorKind::Overflow});
  CheckLines(run, 1, false, {"Dummy"});
  Require(run.Results.Count() <= 3, "at most the nearest value and its two neighbours", text);
  if (run.Results.Count() == 0 || run.Results.Line(0) == "Dummy") return 0;

  // Each line's value is a preferred value of the selection and gives its own
  // error column; the values lie on both sides of the desired value.
  const float d = ParseValue(text);
  bool below = false;
  bool above = false;
  for (const std::string& line : run.Results.Lines()) {
    const auto columns = Columns(line);
    const auto values = PreferredWithText(columns[1], run.Mask);
    if (!values) {
      below = above = true; // next to the largest preferred values: not placed
      continue;
    }
    Require(!values->empty(), "a preferred value of the selection", line);
    bool gives = false;
    for (const float x : *values) {
      if (ErrorColumn(PercentError(x, d), run.Separator) != columns[0]) continue;
      gives = true;
      below = below || x <= d;
      above = above || x >= d;
    }
    Require(gives, "the value gives its error column", line);
  }
  Require(!completed || (below && above), "the values bracket the desired value", text);
  return 0;
}
