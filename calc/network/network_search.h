// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "calc/network/network_limits.h"
#include "calc/network/network_ranking.h"
#include "calc/parts_set.h"

namespace kelmora {

// What one search did, for its tests and benchmarks: entries of the sorted
// sequences read (outer elements and partners alike), and networks written
// to be ranked. Both stay near the set's normal figures whatever the target.
struct TSearchWork {
  std::size_t Steps = 0;
  std::size_t Written = 0;
};

class TPairTable;
class TSmallNetworkWriter;

// The best networks of a parts set for desired values. Exact: it finds what
// a walk over every network would find (ranking.h has the order),
// but meets networks in the middle so that four parts of E192 take
// milliseconds. What depends on the parts alone is made once and kept: the
// parts' texts with the search, the table of all two-part networks on the
// first search for four parts. E24 from 1R to 10M for 1k234, the best of
// two parts ("\t" stands for a tab; the tests run these as written):
//   $ kelmora-cli --series E24 network --max-parts 2 1k234 | tail -n 5
//   0.0647-\t24k|1k3
//   0.0810-\t1k2+33R
//   0.162 \t1k2+36R
//   0.196-\t3k9|1k8
//   0.324-\t1k1+130R
// and of {1k} for 700, the one part and the only two networks of two:
//   $ kelmora-cli --parts <(echo 1k) network --max-parts 2 700
//   42.86 \t1k
//   28.57-\t1k|1k
//   185.71 \t1k+1k
class TNetworkSearch {
public:
  static constexpr int MaxPartCount = MaxNetworkParts;

  // The four-part search of a large set and its table work on up to
  // `threads` threads, by default on as many as the system has cores, at
  // most eight; the networks found are the same.
  explicit TNetworkSearch(TPartsSet parts, int threads = DefaultThreads());
  static int DefaultThreads();
  ~TNetworkSearch();
  TNetworkSearch(const TNetworkSearch&) = delete;
  TNetworkSearch& operator=(const TNetworkSearch&) = delete;

  const TPartsSet& Parts() const { return parts_; }
  int Threads() const { return threads_; }

  // Raises "Too many parts for networks of N: COUNT (at most LIMIT)" when the
  // set is too large for networks of up to `maxPartCount` parts
  // (MaxPartsForThree, MaxPartsForFour).
  void CheckSize(int maxPartCount) const;

  // The `count` best distinct networks of exactly `partCount` parts (1 to 4)
  // for the desired value (above 0), best first.
  // A part count out of range or a desired value not above 0 raises the
  // range error; a set too large for the count, as CheckSize does.
  std::vector<TRankedNetwork> Best(float desired, int partCount, std::size_t count = 5);

  // What the last call of Best did.
  const TSearchWork& LastWork() const { return lastWork_; }

private:
  struct TMachinery;
  // The divider search's way to what it shares with this one (shared_machinery.h).
  friend struct TSharedMachinery;

  TSmallNetworkWriter& Writer();
  const TPairTable& PairTable();

  TPartsSet parts_;
  int threads_;
  std::unique_ptr<TMachinery> machinery_;
  TSearchWork lastWork_;
};

} // namespace kelmora
