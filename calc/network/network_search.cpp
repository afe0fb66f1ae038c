// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/network/network_search.h"

#include <string>

#include "calc/network/alike_networks.h"
#include "calc/network/few_part_search.h"
#include "calc/network/fast/four_part_space.h"
#include "calc/network/four_part_search.h"
#include "calc/network/fast/key_sort.h"
#include "calc/network/fast/pair_table.h"
#include "calc/network/fast/run_tasks.h"
#include "calc/network/search_parts.h"
#include "calc/network/search_run.h"
#include "calc/network/small_network.h"
#include "engine/errors.h"

// How the search stays exact. Every network value is a monotone function of
// each of its members, so for a fixed outer part (or pair of parts) the
// members that can still compete with the best networks kept so far form one
// window of values, which the inverse of that function gives. The search
// walks sorted sequences (the parts, their conductances, the table of all
// two-part networks) and visits exactly the entries inside such windows; the
// windows are formed in double and widened by Slack, far more than double
// rounding can move a value, and every network that gets through is ranked by
// its canonical value at extended precision. A window narrows as better
// networks are kept, and is derived again then.
//
//   sorted_walks.h      the walks over sorted sequences
//   search_run.h        the best networks so far and the window they leave
//   alike_networks.h    the networks of one part value, offered first, after
//                       which ties at the bound no longer compete
//   few_part_search.h   networks of one to three parts
//   four_part_search.h  networks of four parts, met with the table of every
//                       two-part network; pair_windows.h, the windows around
//                       two parts
//   fast/               what makes it fast and is no part of the algorithm:
//                       the table (pair_table.h) made on threads and sorted
//                       by key (key_sort.h), where its keys lie
//                       (key_presence.h, prefetched), the four-part search's
//                       kept memory (four_part_space.h) and its forked runs
//                       (forked_runs.h)

namespace kelmora {

// What depends on the parts alone, made once and kept.
struct TNetworkSearch::TMachinery {
  explicit TMachinery(const TPartsSet& parts) : Writer(parts), Parts(parts) {}

  TSmallNetworkWriter Writer; // the parts' texts, written once
  network_search::TSearchParts Parts;
  network_search::TAlikeTextOrder AlikeOrder;
  // Made with the first search for four parts.
  std::unique_ptr<network_search::TFourPartSpace> FourParts;
  std::unique_ptr<TPairTable> Pairs;
};

TNetworkSearch::TNetworkSearch(TPartsSet parts, int threads)
    : parts_(std::move(parts)), threads_(threads), machinery_(std::make_unique<TMachinery>(parts_)) {}

int TNetworkSearch::DefaultThreads() { return AvailableThreads(); }

TNetworkSearch::~TNetworkSearch() = default;

void TNetworkSearch::CheckSize(int maxPartCount) const {
  const auto refuse = [this](int count, std::size_t limit) {
    throw TKelmoraError::InvalidParts("Too many parts for networks of " + std::to_string(count) + ": " +
                                      std::to_string(parts_.size()) + " (at most " + std::to_string(limit) + ")");
  };
  if (maxPartCount >= 4 && parts_.size() > MaxPartsForFour) refuse(4, MaxPartsForFour);
  if (maxPartCount >= 3 && parts_.size() > MaxPartsForThree) refuse(3, MaxPartsForThree);
}

std::vector<TRankedNetwork> TNetworkSearch::Best(float desired, int partCount, std::size_t count) {
  if (partCount < 1 || partCount > MaxPartCount || !(desired > 0)) throw TKelmoraError(TErrorKind::RangeCheck);
  CheckSize(partCount);
  if (count == 0) return {};
  TMachinery& m = *machinery_;
  network_search::TSearchRun run(m.Writer, desired, count);
  network_search::OfferAlikeNetworks(m.Parts, partCount, run, m.AlikeOrder, m.Writer);
  switch (partCount) {
  case 1: network_search::SearchOnePart(m.Parts, run); break;
  case 2: network_search::SearchTwoParts(m.Parts, run); break;
  case 3: network_search::SearchThreeParts(m.Parts, run); break;
  default: {
    const TPairTable& table = PairTable(); // makes FourParts too
    network_search::SearchFourParts(m.Parts, table, *m.FourParts, threads_, run);
    break;
  }
  }
  lastWork_ = run.Work();
  return run.Result(parts_);
}

TSmallNetworkWriter& TNetworkSearch::Writer() { return machinery_->Writer; }

const TPairTable& TNetworkSearch::PairTable() {
  TMachinery& m = *machinery_;
  if (!m.FourParts) m.FourParts = std::make_unique<network_search::TFourPartSpace>(m.Writer);
  if (!m.Pairs) m.Pairs = std::make_unique<TPairTable>(parts_, m.FourParts->Scratch, threads_);
  return *m.Pairs;
}

} // namespace kelmora
