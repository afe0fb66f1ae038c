// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
//
// The network search for any desired value of the singles, part count and
// number kept, over a large parts set (hundreds to 2,000 parts made from a
// span, a spacing and jitter, up to 800 of them searched on one to eight
// threads): lines in their order, distinct, each line's value giving its |e|,
// four parts the networks found on one thread, and the work within its bound
// where the target lies beyond what the parts reach.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <string>

#include "calc/network/best_networks.h"
#include "calc/network/network_search.h"
#include "calc/network/ranking.h"
#include "engine/network.h"
#include "engine/value_text.h"
#include "fuzz_checks.h"

namespace {

using namespace kelmora;
using namespace kelmora::fuzz;

// Parts of three digits from 10^first on, `count` of them a step apart in
// logarithm each (a tenth of a decade down to a thousandth), jittered.
TPartsSet LargeSet(FuzzedDataProvider& provider) {
  const int first = provider.ConsumeIntegralInRange(-12, 12);
  const std::size_t count = provider.ConsumeIntegralInRange<std::size_t>(100, 2000);
  const double step = std::pow(10.0, -provider.ConsumeFloatingPointInRange(1.0, 3.0));
  const double jitter = provider.ConsumeProbability<double>();
  std::mt19937 random(provider.ConsumeIntegral<std::uint32_t>());
  std::uniform_real_distribution<double> shake(-0.5, 0.5);
  TPartsSet parts;
  for (std::size_t i = 0; i < count; ++i) {
    const double exponent = first + step * (static_cast<double>(i) + jitter * shake(random));
    const double value = std::pow(10.0, exponent);
    const double unit = std::pow(10.0, std::floor(std::log10(value)) - 2);
    const auto part = static_cast<float>(std::round(value / unit) * unit);
    if (IsPartValue(part) && LetterCodeIsExact(part)) parts.push_back(part);
  }
  return parts;
}

void CheckLarge(const TPartsSet& parts, TNetworkSearch& search, float desired, int partCount, std::size_t count) {
  const auto found = search.Best(desired, partCount, count);
  Require(!found.empty() && found.size() <= count, "between one and the number kept");
  if (partCount == 4 && search.Threads() > 1) {
    TNetworkSearch one(parts, 1);
    const auto alone = one.Best(desired, partCount, count);
    Require(alone.size() == found.size(), "as many networks as on one thread");
    for (std::size_t i = 0; i < found.size(); ++i) {
      Require(found[i].Text == alone[i].Text, "the network found on one thread", found[i].Text + " for " + alone[i].Text);
    }
  }
  std::set<std::string> texts;
  for (std::size_t i = 0; i < found.size(); ++i) {
    const TRankedNetwork& line = found[i];
    Require(texts.insert(line.Text).second, "distinct networks", line.Text);
    const long double value = NetworkValue(line.Network);
    Require(value == line.Value && RankError(value, desired) == line.Error, "its value gives its |e|", line.Text);
    Require(PartsOf(line.Network).size() == static_cast<std::size_t>(partCount), "its part count", line.Text);
    if (i == 0) continue;
    const TRankedNetwork& before = found[i - 1];
    const bool inOrder = RanksBefore(before.Error, before.Distinct, line.Error, line.Distinct) ||
                         (!RanksBefore(line.Error, line.Distinct, before.Error, before.Distinct) && before.Text < line.Text);
    Require(inOrder, "lines in order", before.Text + " before " + line.Text);
  }
  // Beyond what the parts reach, the work is what reading the sequences once
  // costs: the parts for up to three, the table of pairs for four, and the
  // networks of one part value, which may all tie.
  const double n = static_cast<double>(parts.size());
  const double reach = partCount * 1.01;
  const bool beyond = desired > static_cast<double>(parts.back()) * reach || desired < static_cast<double>(parts.front()) / reach;
  if (!beyond) return;
  const double steps = partCount == 4 ? 2 * n * (n + 1) + 64 * n : 64 * n + 256;
  Require(static_cast<double>(search.LastWork().Steps) <= steps, "the steps within their bound",
          std::to_string(search.LastWork().Steps));
  Require(static_cast<double>(search.LastWork().Written) <= 10 * n + 300, "the networks written within their bound",
          std::to_string(search.LastWork().Written) + " for " + std::to_string(parts.size()) + " parts from " +
              std::to_string(parts.front()) + ", " + std::to_string(partCount) + " parts at " + std::to_string(desired) +
              ", " + std::to_string(count) + " kept");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const int partCount = provider.ConsumeIntegralInRange(1, 4);
  const auto count = provider.ConsumeIntegralInRange<std::size_t>(1, 6);
  const float desired = ConsumeDesired(provider);
  TPartsSet parts = LargeSet(provider);
  std::sort(parts.begin(), parts.end());
  parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
  if (parts.empty()) return 0;

  // Under the fuzzer's instrumentation every comparison is recorded in tables
  // that all threads share: a table of 1,385 parts made on two to eight
  // threads took 17 to 21 s, against 0.7 s on one. So only sets of up to 800
  // parts (tables of up to 640,800 entries, large enough for the threads) are
  // searched on several.
  constexpr std::size_t kMostPartsOnThreads = 800;
  const int threads = provider.ConsumeIntegralInRange(1, 8);
  TNetworkSearch search(parts, parts.size() <= kMostPartsOnThreads ? threads : 1);
  CheckLarge(parts, search, desired, partCount, count);
  return 0;
}
