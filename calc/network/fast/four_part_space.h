// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "calc/network/fast/key_presence.h"
#include "calc/network/fast/key_sort.h"
#include "calc/network/fast/pair_table.h"
#include "calc/network/small_network.h"

namespace kelmora::network_search {

// What the four-part search keeps between searches: working space for the
// table's sort, where the table's keys lie, and the texts of the parts for
// each thread beside the calling one, each made when first needed.
class TFourPartSpace {
public:
  // The helpers' writers are copies of `writer`, which outlives this space:
  // copying the parts' texts takes a tenth of writing them again.
  explicit TFourPartSpace(const TSmallNetworkWriter& writer) : writer_(writer) {}

  // The table's sort's, then the presence's bits: memory already in place,
  // where fresh memory would be cleared by the system page by page.
  TKeyedEntries Scratch;
  // Of the one table the search is given, for as long as this space lives.
  const TKeyPresence& Presence(const TPairTable& table, int threads) {
    if (!presence_) presence_.emplace(table, std::move(Scratch), threads);
    return *presence_;
  }
  // The writer of the helper thread `helper`, from 0.
  TSmallNetworkWriter& HelperWriter(std::size_t helper) {
    while (helperWriters_.size() <= helper) helperWriters_.push_back(std::make_unique<TSmallNetworkWriter>(writer_));
    return *helperWriters_[helper];
  }

private:
  const TSmallNetworkWriter& writer_;
  std::optional<TKeyPresence> presence_;
  std::vector<std::unique_ptr<TSmallNetworkWriter>> helperWriters_;
};

} // namespace kelmora::network_search
