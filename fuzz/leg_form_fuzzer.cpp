// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
// The feedback, gain and ratio search over a few parts of any size, any
// target of its form, any pin current and any range of RO, against the
// enumeration of every pair of legs.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "calc/network/divider_search.h"
#include "engine/value_text.h"
#include "fuzz_checks.h"
#include "tests/support/divider_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kelmora;
  using namespace kelmora::fuzz;
  FuzzedDataProvider provider(data, size);
  const int partCount = provider.ConsumeIntegralInRange(2, 4);
  const auto count = provider.ConsumeIntegralInRange<std::size_t>(1, 6);
  TLegForm form;
  form.Kind = static_cast<TLegFormKind>(provider.ConsumeIntegralInRange(0, 2));
  // Targets from just past their least to far beyond any pair of parts.
  const long double beyond = provider.ConsumeFloatingPointInRange(-12.0, 12.0);
  const long double scale = std::pow(10.0L, beyond);
  switch (form.Kind) {
  case TLegFormKind::Gain: form.Target = 1 + scale; break;
  case TLegFormKind::Ratio: form.Target = scale; break;
  case TLegFormKind::Feedback:
    form.Vref = provider.ConsumeFloatingPointInRange(1e-3, 100.0);
    form.Target = form.Vref * (1 + scale);
    if (provider.ConsumeBool()) {
      form.PinCurrent = std::pow(10.0L, provider.ConsumeFloatingPointInRange(-12.0, 0.0));
      if (provider.ConsumeBool()) form.PinCurrent = -form.PinCurrent;
    }
    break;
  }
  const float roMin = provider.ConsumeBool() ? 0 : provider.ConsumeFloatingPointInRange(1e-12f, 1e15f);
  const float roMax = provider.ConsumeBool() ? roMin : provider.ConsumeFloatingPointInRange(roMin, 2e15f);
  const std::size_t wanted = provider.ConsumeIntegralInRange<std::size_t>(1, partCount == 4 ? 8 : 12);
  const TPartsSet parts = ConsumeParts(provider, wanted);
  TDividerTasks tasks;
  tasks.R1PerTask = provider.ConsumeIntegralInRange<std::size_t>(1, 8);
  tasks.Threads = provider.ConsumeIntegralInRange(1, 4);
  if (parts.empty() || !(form.Target > 0)) return 0;

  TNetworkSearch search(parts);
  const TLegFormQuery query{form, roMin, roMax, "."};
  const auto found = BestLegs(search, query, partCount, count, tasks);
  const testing::TNetworkCatalogue catalogue(parts, 2);
  const auto expected = testing::ReferenceBestLegs(catalogue, query, partCount, count);
  RequireSameDividers(found, expected);
  return 0;
}
