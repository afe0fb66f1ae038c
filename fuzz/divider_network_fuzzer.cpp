// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
//
// The divider search over a small parts set of any values their letter code
// shows, for any ratio, RO range, part count, split and number kept: the same
// dividers, in the same order and with the same |e| to the last bit, as the
// walk over every divider of the set, however the search is cut into parts.
#include <algorithm>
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
  // Near 0 and near 1 as often as in between.
  float ratio = provider.ConsumeFloatingPointInRange(1e-9f, 0.5f);
  if (provider.ConsumeBool()) ratio = 1 - ratio;
  const float roMin = provider.ConsumeBool() ? 0 : provider.ConsumeFloatingPointInRange(1e-12f, 1e15f);
  const float roMax = provider.ConsumeBool() ? roMin : provider.ConsumeFloatingPointInRange(roMin, 2e15f);
  const std::size_t wanted = provider.ConsumeIntegralInRange<std::size_t>(1, partCount == 4 ? 8 : 12);
  const TPartsSet parts = ConsumeParts(provider, wanted);
  // The search cut into parts on threads of their own, as over a wide set.
  TDividerTasks tasks;
  tasks.R1PerTask = provider.ConsumeIntegralInRange<std::size_t>(1, 8);
  tasks.Threads = provider.ConsumeIntegralInRange(2, 4);
  if (parts.empty() || !(ratio > 0 && ratio < 1)) return 0;

  TNetworkSearch search(parts);
  const TDividerQuery query{ratio, roMin, roMax, "."};
  const auto found = BestDividers(search, query, partCount, count, tasks);
  const testing::TNetworkCatalogue catalogue(parts, 2);
  const auto expected = testing::ReferenceBestDividers(catalogue, query, partCount, count);
  RequireSameDividers(found, expected);
  return 0;
}
