// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/network/four_part_search.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "calc/network/fast/forked_runs.h"
#include "calc/network/fast/four_part_space.h"
#include "calc/network/fast/key_presence.h"
#include "calc/network/fast/pair_table.h"
#include "calc/network/pair_windows.h"
#include "calc/network/parallel.h"
#include "calc/network/sorted_walks.h"
#include "calc/network/fast/thread_shares.h"
#include "calc/network/network_shapes.h"

namespace kelmora::network_search {
namespace {

// How narrow, against the desired value, the window the walk X + Y leaves
// must be for the walk X | Y to run beside the pairs of parts.
constexpr double kNarrowWindow = 1e-6;

TSmallNetwork Pair(const TPairTable& t, std::size_t k) {
  return TSmallNetwork::Group(t.Kind(k), {Part(t.Larger(k)), Part(t.Smaller(k))});
}

auto KeyOf(const TPairTable& t) {
  return [&t](std::size_t k) { return t.Key(k); };
}

auto ValueOf(const TPairTable& t) {
  return [&t](std::size_t k) { return t.Value(k); };
}

TShape Combined(const TPairTable& t, std::size_t x, std::size_t y, TShape seriesSeries, TShape mixed,
                TShape parallelParallel) {
  const bool sx = t.Kind(x) == TNetworkKind::Series;
  const bool sy = t.Kind(y) == TNetworkKind::Series;
  return sx && sy ? seriesSeries : sx || sy ? mixed : parallelParallel;
}

// A sum of four parts in series is met as three splits into two pairs, and
// so is a parallel of four; only the split whose one pair spans the other's
// parts (by index) is offered. Of equal parts any split may pass.
bool Nested(const TPairTable& t, std::size_t x, std::size_t y) {
  const auto spans = [&t](std::size_t outer, std::size_t inner) {
    return t.Larger(outer) >= t.Larger(inner) && t.Smaller(outer) <= t.Smaller(inner);
  };
  return spans(x, y) || spans(y, x);
}

int DistinctOfPairs(const TPairTable& t, std::size_t x, std::size_t y) {
  return DistinctOf({t.Larger(x), t.Smaller(x), t.Larger(y), t.Smaller(y)});
}

// X + Y, X ≤ Y: (a+b)+(c+d), (a|b)+c+d, (a|b)+(c|d). Y walks outward from
// half the value (from the table's end when that lies beyond it), as in
// JoinSums, and X is found by galloping from the last crossing.
void PairsInSeries(const TPairTable& t, const TKeyPresence& presence, TSearchRun& run) {
  const double desired = run.Desired();
  const std::size_t size = t.Size();
  const double smallest = t.Value(0);
  const auto partners = [&](std::size_t j, std::size_t& crossing) {
    const double y = t.Value(j);
    // Most Y have no X in the table within the window; the bits tell.
    if (!presence.MayHoldWithin(run.Values().Lo - y, run.Values().Hi - y)) return;
    crossing = Gallop(KeyOf(t), 0, j + 1, crossing, RoundedTo<float>(desired - y));
    TDerivedWindow window(run, [y](const TWindow& v) { return TWindow{v.Lo - y, v.Hi - y}; });
    run.Count(VisitWindow(0, j + 1, crossing, KeyOf(t), ValueOf(t), window, [&](std::size_t k, double x) {
      const TShape shape = Combined(t, k, j, TShape::XsXsXsX, TShape::PsXsX, TShape::PsP);
      if (shape == TShape::XsXsXsX && !Nested(t, k, j)) return;
      run.Offer(x + y, [&] { return DistinctOfPairs(t, k, j); },
                [&] { return GroupSeries({Pair(t, j), Pair(t, k)}); });
    }));
  };
  const std::size_t middle = t.LowerBound(RoundedTo<float>(desired / 2));
  std::size_t upCrossing = middle;
  std::size_t downCrossing = middle;
  run.Count(WalkOutward(
      0, size, middle,
      [&](std::size_t j) {
        if (t.Value(j) + smallest > run.Values().Hi) return false;
        partners(j, upCrossing);
        return true;
      },
      [&](std::size_t j) {
        if (2 * t.Value(j) < run.Values().Lo) return false;
        partners(j, downCrossing);
        return true;
      }));
}

// X | Y, X ≤ Y: (a|b)|(c|d), (a+b)|c|d, (a+b)|(c+d). X | Y lies between
// X / 2 and X | (the largest entry), so X walks outward from the value (from
// the table's end when that lies beyond it), and Y is found by galloping.
void PairsInParallel(const TPairTable& t, const TKeyPresence& presence, TSearchRun& run) {
  const double desired = run.Desired();
  const std::size_t size = t.Size();
  const double largest = t.Value(size - 1);
  const auto partners = [&](std::size_t i, std::size_t& crossing) {
    const double x = t.Value(i);
    if (x <= run.Values().Lo) return;
    if (!presence.MayHoldWithin(ParallelPartner(run.Values().Lo, x), ParallelPartner(run.Values().Hi, x))) return;
    crossing = Gallop(KeyOf(t), i, size, crossing, RoundedTo<float>(ParallelPartner(desired, x)));
    TDerivedWindow window(
        run, [x](const TWindow& v) { return TWindow{ParallelPartner(v.Lo, x), ParallelPartner(v.Hi, x)}; });
    run.Count(VisitWindow(i, size, crossing, KeyOf(t), ValueOf(t), window, [&](std::size_t k, double y) {
      const TShape shape = Combined(t, i, k, TShape::SpS, TShape::SpXpX, TShape::XpXpXpX);
      if (shape == TShape::XpXpXpX && !Nested(t, i, k)) return;
      run.Offer(ParallelPair(x, y), [&] { return DistinctOfPairs(t, i, k); },
                [&] { return GroupParallel({Pair(t, i), Pair(t, k)}); });
    }));
  };
  const std::size_t middle = t.LowerBound(RoundedTo<float>(desired));
  std::size_t upCrossing = middle;
  std::size_t downCrossing = middle;
  run.Count(WalkOutward(
      0, size, middle,
      [&](std::size_t i) {
        if (t.Value(i) > 2 * run.Values().Hi) return false;
        partners(i, upCrossing);
        return true;
      },
      [&](std::size_t i) {
        if (ParallelPair(t.Value(i), largest) < run.Values().Lo) return false;
        partners(i, downCrossing);
        return true;
      }));
}

// The pairs (c, d) of (X + c) | d and (X | c) + d that the window leaves:
// for each part d, the parts c below SumEnd[d] make (X + c) | d, those from
// ParallelFrom[d] on (X | c) + d.
struct TPartPairs {
  std::vector<std::size_t> SumEnd;
  std::vector<std::size_t> ParallelFrom;
  std::size_t Count = 0;
  std::size_t OfPart(std::size_t d) const { return SumEnd[d] + (SumEnd.size() - ParallelFrom[d]); }
  // The first parts d of `shares` stretches of about as many pairs each, and the end.
  std::vector<std::size_t> Shares(std::size_t shares) const;
};

std::vector<std::size_t> TPartPairs::Shares(std::size_t shares) const {
  const std::size_t n = SumEnd.size();
  std::vector<std::size_t> starts = {0};
  std::size_t made = 0;
  for (std::size_t d = 0; d < n && starts.size() < shares; ++d) {
    made += OfPart(d);
    if (made * shares >= Count * starts.size()) starts.push_back(d + 1);
  }
  while (starts.size() < shares + 1) starts.push_back(n);
  return starts;
}

TPartPairs PairsOfParts(const TSearchParts& parts, const TPairTable& t, TSearchRun& run) {
  const std::vector<double>& resistances = parts.Resistances;
  const std::size_t n = resistances.size();
  const TWindow v = run.Values();
  const double smallest = t.Value(0);
  TPartPairs pairs{std::vector<std::size_t>(n, 0), std::vector<std::size_t>(n, n)};
  const auto firstWhere = [&](auto&& fails) {
    return static_cast<std::size_t>(std::partition_point(resistances.begin(), resistances.end(), fails) - resistances.begin());
  };
  for (std::size_t d = 0; d < n; ++d) {
    const double pd = resistances[d];
    if (pd > v.Lo) { // (X + c) | d lies below d
      const double reach = ParallelPartner(v.Hi, pd) - smallest;
      pairs.SumEnd[d] = firstWhere([reach](double c) { return c <= reach; });
    }
    if (pd < v.Hi) { // (X | c) + d lies above d
      const double least = v.Lo - pd;
      pairs.ParallelFrom[d] = firstWhere([least](double c) { return !(c > least); });
    }
    pairs.Count += pairs.OfPart(d);
  }
  return pairs;
}

// What the windows of X need per part d, derived again when the run's
// values change: the same for every c, so formed once per part and window.
class TPartWindows {
public:
  struct TPerPart {
    double SumLo, SumHi;           // (X + c) | d: X + c lies in these
    double ParallelLo, ParallelHi; // (X | c) + d: X | c lies in these
    pair_windows::TPartSlope Slope;
  };

  TPartWindows(const std::vector<double>& resistances, TSearchRun& run)
      : resistances_(resistances), run_(run), perPart_(resistances.size()) {}

  // The windows of part d as the run's values stand now.
  const TPerPart& Of(std::size_t d) {
    Refresh();
    return perPart_[d];
  }
  // How far the run's window reaches from the desired value.
  double Reach() {
    Refresh();
    return reach_;
  }

private:
  void Refresh() {
    if (epoch_ == run_.Epoch()) return;
    epoch_ = run_.Epoch();
    const double desired = run_.Desired();
    const TWindow w = run_.Values();
    reach_ = std::max(w.Hi - desired, desired - w.Lo);
    for (std::size_t d = 0; d < perPart_.size(); ++d) {
      const double pd = resistances_[d];
      perPart_[d] = {ParallelPartner(w.Lo, pd), ParallelPartner(w.Hi, pd), w.Lo - pd, w.Hi - pd,
                     pair_windows::SlopeOf(desired, w.Hi, pd)};
    }
  }

  const std::vector<double>& resistances_;
  TSearchRun& run_;
  std::vector<TPerPart> perPart_;
  double reach_ = Infinity;
  unsigned epoch_ = std::numeric_limits<unsigned>::max();
};

// Meets the pairs (c, d) of parts with the table: each is looked for next to
// the table value X that would meet the desired value exactly, and only
// where the table holds an entry that close are the entries of its window
// visited.
class TPairsOfPartsMeeting {
public:
  TPairsOfPartsMeeting(const TSearchParts& parts, const TPairTable& t, const TKeyPresence& presence, TSearchRun& run)
      : parts_(parts), r_(parts.Resistances), t_(t), presence_(presence), run_(run), windows_(r_, run),
        lowestKey_(t.Key(0)), highestKey_(t.Key(t.Size() - 1)) {}

  // The pairs of the parts d in [dBegin, dEnd) that `pairs` leaves.
  void Meet(const TPartPairs& pairs, std::size_t dBegin, std::size_t dEnd) {
    for (std::size_t d = dBegin; d < dEnd; ++d) MeetPart(pairs, d);
  }

private:
  void MeetPart(const TPartPairs& pairs, std::size_t d) {
    const double desired = run_.Desired();
    const double pd = r_[d];
    const double exact = ParallelPartner(desired, pd);
    const double parallelWanted = desired - pd;
    const pair_windows::TPartSlope slope = windows_.Of(d).Slope;
    const double reach = windows_.Reach();
    const auto sumX = [&](std::size_t c) { return exact - r_[c]; };
    const auto parallelX = [&](std::size_t c) { return ParallelPartner(parallelWanted, r_[c]); };
    const auto sumKey = [&](std::size_t c) { return TableKey(sumX(c)); };
    const auto parallelKey = [&](std::size_t c) { return TableKey(parallelX(c)); };
    // The c whose X the table may hold an entry next to, by the window of
    // now: windows narrow as better networks are kept, so that those left
    // out would be left out later too.
    SiftByPresence(presence_, 0, pairs.SumEnd[d], sumKey, [&](std::size_t, float key) {
      return pair_windows::KeyMargin(key, pair_windows::SumFirstHalfWidth(slope, reach));
    }, candidates_);
    for (const std::uint32_t c : candidates_) MeetSumFirst(c, d, sumX(c));
    SiftByPresence(presence_, pairs.ParallelFrom[d], r_.size(), parallelKey, [&](std::size_t c, float key) {
      return pair_windows::KeyMargin(key, pair_windows::ParallelFirstHalfWidth(slope, reach, key, ConductanceOf(c)));
    }, candidates_);
    for (const std::uint32_t c : candidates_) MeetParallelFirst(c, d, parallelX(c));
  }

  // (X + c) | d.
  void MeetSumFirst(std::size_t c, std::size_t d, double x) {
    const float key = TableKey(x);
    const TPartWindows::TPerPart& at = windows_.Of(d);
    const std::optional<std::size_t> j = NearEntry(key, pair_windows::SumFirstHalfWidth(at.Slope, windows_.Reach()));
    if (!j) return;
    const double pc = r_[c];
    const double pd = r_[d];
    const auto window = [&] { return TWindow{windows_.Of(d).SumLo - pc, windows_.Of(d).SumHi - pc}; };
    run_.Count(VisitWindow(0, t_.Size(), *j, KeyOf(t_), ValueOf(t_), window, [&](std::size_t k, double value) {
      const TShape shape = t_.Kind(k) == TNetworkKind::Series ? TShape::SSpX : TShape::PsXpX;
      // (a+b+c)|d is met with each of its three series parts as c: once is enough.
      if (shape == TShape::SSpX && c < t_.Larger(k)) return;
      run_.Offer(ParallelPair(value + pc, pd), [&] { return DistinctOf({t_.Larger(k), t_.Smaller(k), c, d}); },
                 [&] { return GroupParallel({GroupSeries({Pair(t_, k), Part(c)}), Part(d)}); });
    }));
  }

  // (X | c) + d.
  void MeetParallelFirst(std::size_t c, std::size_t d, double x) {
    const float key = TableKey(x);
    const TPartWindows::TPerPart& at = windows_.Of(d);
    const std::optional<std::size_t> j =
        NearEntry(key, pair_windows::ParallelFirstHalfWidth(at.Slope, windows_.Reach(), key, ConductanceOf(c)));
    if (!j) return;
    const double pc = r_[c];
    const double pd = r_[d];
    const auto window = [&] {
      const TPartWindows::TPerPart& now = windows_.Of(d);
      return TWindow{ParallelPartner(now.ParallelLo, pc), ParallelPartner(now.ParallelHi, pc)};
    };
    run_.Count(VisitWindow(0, t_.Size(), *j, KeyOf(t_), ValueOf(t_), window, [&](std::size_t k, double value) {
      const TShape shape = t_.Kind(k) == TNetworkKind::Parallel ? TShape::PPsX : TShape::SpXsX;
      // (a|b|c)+d likewise, with each of its three parallel parts as c.
      if (shape == TShape::PPsX && c < t_.Larger(k)) return;
      run_.Offer(ParallelPair(value, pc) + pd, [&] { return DistinctOf({t_.Larger(k), t_.Smaller(k), c, d}); },
                 [&] { return GroupSeries({GroupParallel({Pair(t_, k), Part(c)}), Part(d)}); });
    }));
  }

  // The first entry whose key is not below `key`, where an entry next to it
  // may lie within `half` of X; none where the entries next to it lie farther
  // from X than X can move within the window.
  std::optional<std::size_t> NearEntry(float key, double half) const {
    const std::size_t size = t_.Size();
    const std::size_t j = presence_.LowerBound(key);
    const float below = j == 0 ? -std::numeric_limits<float>::infinity() : t_.Key(j - 1);
    const float above = j == size ? std::numeric_limits<float>::infinity() : t_.Key(j);
    if (pair_windows::NoneWithin(below, above, key, half)) return std::nullopt;
    return j;
  }

  // X as a key: beyond the table's own keys it lies next to its first or
  // last entry either way.
  float TableKey(double x) const { return static_cast<float>(std::clamp(x, lowestKey_, highestKey_)); }
  double ConductanceOf(std::size_t c) const { return parts_.Conductances[parts_.PartIndex(c)]; }

  const TSearchParts& parts_;
  const std::vector<double>& r_; // the parts' resistances
  const TPairTable& t_;
  const TKeyPresence& presence_;
  TSearchRun& run_;
  TPartWindows windows_;
  const double lowestKey_;
  const double highestKey_;
  std::vector<std::uint32_t> candidates_;
};

} // namespace

void SearchFourParts(const TSearchParts& parts, const TPairTable& table, TFourPartSpace& space, int threads,
                     TSearchRun& run) {
  const TKeyPresence& presence = space.Presence(table, threads);
  PairsInSeries(table, presence, run);
  // The parts d in shares of about as many pairs each, each share in a run
  // forked from this one before any starts and joined after all end. Not for
  // small tables, which take less time than a thread costs. The forks start
  // after the walk X + Y, whose networks lie close to the desired value: from
  // the wide window of the networks of one part value, where one thread
  // narrows it pair by pair, each fork's first pairs would visit most of the
  // table (seconds, not milliseconds).
  const bool worthThreads = table.Size() >= ThreadedTableFrom;
  const std::size_t width = worthThreads ? static_cast<std::size_t>(std::max(threads, 1)) : 1;
  // The walk X | Y on a thread of its own beside the shares, where X + Y
  // left a window a millionth of the value wide or narrower, as it does among
  // the parts. Elsewhere one after the other: where many networks tie with
  // the best, the second walk or the shares would write them all again
  // without the window the first leaves.
  const TWindow left = run.Values();
  const bool beside = width > 2 && left.Hi - left.Lo <= run.Desired() * kNarrowWindow;
  if (!beside) PairsInParallel(table, presence, run);
  const TPartPairs pairs = PairsOfParts(parts, table, run);
  run.Count(pairs.Count + table.Size());
  const std::size_t walks = beside ? 1 : 0; // tasks before the shares
  const std::vector<std::size_t> shares = pairs.Shares(width - walks);
  const auto writer = [&space](std::size_t helper) -> TSmallNetworkWriter& { return space.HelperWriter(helper); };
  RunForked(run, width, writer, [&](std::size_t task, TSearchRun& own) {
    if (task < walks) {
      PairsInParallel(table, presence, own);
    } else {
      const std::size_t share = task - walks;
      TPairsOfPartsMeeting(parts, table, presence, own).Meet(pairs, shares[share], shares[share + 1]);
    }
  });
}

} // namespace kelmora::network_search
