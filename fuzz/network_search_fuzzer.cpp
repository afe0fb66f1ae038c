// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
//
// The network search for any desired value of the singles, part count and
// number kept, over a small parts set of any values their letter code shows:
// the same networks, in the same order and with the same |e| to the last bit,
// as the walk over every network of the set. Large sets have a harness of
// their own (network_search_large_fuzzer.cpp): each of their inputs takes
// hundreds of times as long, and would leave these few runs.
#include <algorithm>
#include <cstdint>
#include <string>

#include "calc/network/network_search.h"
#include "engine/value_text.h"
#include "fuzz_checks.h"
#include "tests/support/network_reference.h"

namespace {

using namespace kelmora;
using namespace kelmora::fuzz;

TPartsSet SmallSet(FuzzedDataProvider& provider, int partCount) {
  // Up to six parts for four, so that the walk over every network stays quick.
  const std::size_t wanted = provider.ConsumeIntegralInRange<std::size_t>(1, partCount == 4 ? 6 : 10);
  TPartsSet parts;
  while (parts.size() < wanted && provider.remaining_bytes() >= sizeof(float)) {
    const float part = provider.ConsumeFloatingPointInRange(1e-12f, 9.99e14f);
    // Parts of a set never share a text.
    if (IsPartValue(part) && LetterCodeIsExact(part)) parts.push_back(part);
  }
  return parts;
}

void CheckSmall(const TPartsSet& parts, TNetworkSearch& search, float desired, int partCount, std::size_t count) {
  const auto found = search.Best(desired, partCount, count);
  const testing::TNetworkCatalogue catalogue(parts, partCount);
  const auto expected = testing::ReferenceBest(catalogue, desired, partCount, count);
  Require(found.size() == expected.size(), "as many networks as the walk finds");
  for (std::size_t i = 0; i < found.size(); ++i) {
    Require(found[i].Text == expected[i].Text, "the walk's network", found[i].Text + " for " + expected[i].Text);
    Require(found[i].Error == expected[i].Error, "the walk's |e|", found[i].Text);
    Require(found[i].Network == expected[i].Network, "the network of its text", found[i].Text);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const int partCount = provider.ConsumeIntegralInRange(1, 4);
  const auto count = provider.ConsumeIntegralInRange<std::size_t>(1, 6);
  const float desired = ConsumeDesired(provider);
  TPartsSet parts = SmallSet(provider, partCount);
  std::sort(parts.begin(), parts.end());
  parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
  if (parts.empty()) return 0;
  TNetworkSearch search(parts, 1);
  CheckSmall(parts, search, desired, partCount, count);
  return 0;
}
