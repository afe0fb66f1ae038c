// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
//
// CalcDivider on any four texts with any selection.
#include <cstdint>
#include <string>

#include "calc/ratio_text.h"
#include "fuzz_checks.h"

namespace kelmora::fuzz {
namespace {

// A run's work is one step per preferred value of R1's range, and ranges can
// span the whole single range (some 17,000 steps with E192). Inputs whose
// range has more steps than this are left out, whatever their length, so
// that the fuzzer explores instead of waiting.
constexpr int kMostSteps = 400;

struct TFuzzedDividerTexts {
  std::string Ratio, Divisor, RoMax, RoMin;
};

// The ratio and the output-resistance range as the calculation reads them;
// nothing when reading them raises an error (the run then raises it too).
struct TDividerValues {
  float Ratio, RoMax, RoMin;
};

std::optional<TDividerValues> ReadValues(const TCalcRun& run, const TFuzzedDividerTexts& input) {
  try {
    const float r = Store(Divide(ReadRatioText(input.Ratio, run.Separator), ReadRatioText(input.Divisor, run.Separator)));
    return TDividerValues{r, ParseValue(input.RoMax), ParseValue(input.RoMin)};
  } catch (const TKelmoraError&) {
    return std::nullopt;
  }
}

// The number of R1 steps of the run, counted up to kMostSteps + 1.
int Steps(const TCalcRun& run, const TDividerValues& values) {
  if (static_cast<double>(values.Ratio) > 0.9999) return 0; // "Ratio must be < 1"
  try {
    const float limit = FindPreferred(Store(Divide(values.RoMax, values.Ratio)), run.Mask).Upper;
    float r1 = FindPreferred(Store(Divide(values.RoMin, values.Ratio)), run.Mask).Lower;
    int steps = 0;
    for (; r1 < limit && steps <= kMostSteps; ++steps) r1 = *StepPreferred(r1, run.Mask, TDirection::Up);
    return steps;
  } catch (const TKelmoraError&) {
    return 0; // the run raises the error before or at its first step
  }
}

// R1 and R2 are preferred values of the selection whose parallel value is the
// line's RO, within [RoMin, RoMax], and whose ratio gives the line's error
// column, within the listing limit.
void CheckDividerValues(const TCalcRun& run, const TDividerValues& values) {
  const float limit = ListingLimit(run.Mask, 0);
  for (const std::string& line : run.Results.Lines()) {
    const auto columns = Columns(line);
    Require(SomeChoiceHolds(columns, 1, 2, run.Mask,
                            [&](const std::vector<float>& x) {
                              const long double sum = static_cast<long double>(x[0]) + x[1];
                              const float ro = Store(Divide(static_cast<long double>(x[0]) * x[1], sum));
                              const float err = PercentError(Store(Divide(x[1], sum)), values.Ratio);
                              return FormatValue(ro) == columns[3] && values.RoMin <= ro && ro <= values.RoMax &&
                                     std::fabs(err) < limit && DividerErrorColumn(err, run.Separator) == columns[0];
                            }),
            "R1 and R2 giving RO within the range and the error column", line);
  }
}

} // namespace
} // namespace kelmora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kelmora;
  using namespace kelmora::fuzz;
  FuzzedDataProvider provider(data, size);
  TCalcRun run = ConsumeRun(provider);
  TFuzzedDividerTexts input;
  input.Ratio = provider.ConsumeRandomLengthString();
  input.Divisor = provider.ConsumeRandomLengthString();
  input.RoMax = provider.ConsumeRandomLengthString();
  input.RoMin = provider.ConsumeRemainingBytesAsString();

  const auto values = ReadValues(run, input);
  if (values && Steps(run, *values) > kMostSteps) return -1; // not added to the corpus

  // The divider neither reads nor writes the shared desired-value text.
  run.LastValueText = "unchanged";
  RunChecked(run,
             [&](const TCalcContext& calc) {
               CalcDivider(calc, {input.Ratio, input.Divisor, input.RoMax, input.RoMin});
             },
             {TErrorKind::InvalidNumber, TErrorKind::DivisionByZero, TErrorKind::InvalidOperation,
              TErrorKind::Overflow});
  CheckLines(run, 3, true, {"Ratio must be < 1"});
  Require(run.LastValueText == "unchanged", "the desired-value text untouched", run.LastValueText);
  if (values && !(run.Results.Count() == 1 && run.Results.Line(0) == "Ratio must be < 1")) {
    CheckDividerValues(run, *values);
  }
  return 0;
}
