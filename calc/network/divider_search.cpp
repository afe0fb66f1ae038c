// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/network/divider_search.h"

#include "calc/network/divider_targets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/network/network_limits.h"
#include "calc/network/fast/pair_table.h"
#include "calc/network/parallel.h"
#include "calc/network/fast/run_tasks.h"
#include "calc/network/ranking.h"
#include "calc/network/search_parts.h"
#include "calc/network/shared_machinery.h"
#include "calc/network/small_network.h"
#include "engine/errors.h"
#include "engine/network.h"
#include "engine/parallel.h"
#include "engine/relative_error.h"

// How the search stays exact. A divider's ratio and its RO both grow with R2
// and its RO with R1 (a form's quantity falls with R2), so for one R1 the R2
// that can still enter the best so far are the members of one run of the
// sorted R2 candidates next to the ideal partner (R1 · r / (1 − r) for a
// ratio r; divider_targets.h gives each target's), clipped to the R2 that
// keep RO in range; the walk goes outward from the ideal and stops each way
// at the first that cannot enter. Since RO = R1 · ratio, only the R1 within
// a window over the ratios the best so far leave can enter at all; the R1
// are visited outward from where the target's partners lie among the R2, and
// each direction stops where the window ends. An R1 is walked only if some
// R2 lies within the window of partners the threshold leaves, which the keys
// tell first, and where that window scales with R1 the R1 that cannot reach
// the R2 beside the last one looked at are passed over. The walks compare in
// double (and the keys in single) with a margin far wider than rounding
// moves a value; what passes is ranked on its canonical values at extended
// precision.

namespace kelmora {
namespace {

using namespace divider_search;

// The threshold for a last error of `error`: the slack grows with errors
// beyond 1, which dividers far from the ratio have, and whose last places
// double rounding moves by more than the slack alone.
inline double WithErrorSlack(double error) { return error + ErrorSlack * std::max(1.0, error); }

// The candidates of one leg, ascending by value: the parts alone. Both kinds
// of legs also give each value rounded to single (Key), which is cheaper to
// read and within 2^-24 of the value wherever it is a normal single.
class TPartLegs {
public:
  explicit TPartLegs(const std::vector<double>& parts) : parts_(parts) {}
  std::size_t Size() const { return parts_.size(); }
  double Value(std::size_t k) const { return parts_[k]; }
  float Key(std::size_t k) const { return static_cast<float>(parts_[k]); }
  long double Exact(std::size_t k) const { return parts_[k]; }
  TSmallNetwork Network(std::size_t k) const { return network_search::Part(k); }
  static constexpr int Parts = 1;
  void Indices(std::size_t k, std::size_t* into) const { into[0] = k; }
  // Whether `test` holds for the value of some candidate made of the parts
  // `of[0, count)` alone.
  template <class Test> bool AnyOfParts(const std::size_t* of, int count, Test test) const {
    for (int j = 0; j < count; ++j) {
      if (test(parts_[of[j]])) return true;
    }
    return false;
  }

private:
  const std::vector<double>& parts_;
};

// The candidates of one leg: every series and parallel pair, from the table.
class TPairLegs {
public:
  TPairLegs(const TPairTable& table, const std::vector<double>& parts) : table_(table), parts_(parts) {}
  std::size_t Size() const { return table_.Size(); }
  double Value(std::size_t k) const { return table_.Value(k); }
  float Key(std::size_t k) const { return table_.Key(k); }
  // The canonical network's value, as NetworkValue forms it.
  long double Exact(std::size_t k) const {
    return GroupValue(table_.Kind(k), parts_[table_.Larger(k)], parts_[table_.Smaller(k)]);
  }
  TSmallNetwork Network(std::size_t k) const {
    return TSmallNetwork::Group(table_.Kind(k),
                                {network_search::Part(table_.Larger(k)), network_search::Part(table_.Smaller(k))});
  }
  static constexpr int Parts = 2;
  void Indices(std::size_t k, std::size_t* into) const {
    into[0] = table_.Larger(k);
    into[1] = table_.Smaller(k);
  }
  // Whether `test` holds for the value of some candidate made of the parts
  // `of[0, count)` alone, each in series or in parallel with itself or another.
  template <class Test> bool AnyOfParts(const std::size_t* of, int count, Test test) const {
    for (int j = 0; j < count; ++j) {
      for (int l = j; l < count; ++l) {
        const double a = parts_[of[j]];
        const double b = parts_[of[l]];
        if (test(a + b) || test(ParallelPair(a, b))) return true;
      }
    }
    return false;
  }

private:
  const TPairTable& table_;
  const std::vector<double>& parts_;
};

// The first index k below `size` at which `below(read(k))` fails (it holds
// for a prefix of the ascending values read), found by galloping from `hint`
// either way, so that a walk whose targets move little pays little.
template <class Read, class Below>
std::size_t BoundaryOf(std::size_t size, std::size_t hint, Read read, Below below) {
  hint = std::min(hint, size);
  // below holds at every index before lo and fails at every index from hi on.
  std::size_t lo = 0;
  std::size_t hi = size;
  if (hint < size && below(read(hint))) {
    lo = hint + 1;
    for (std::size_t step = 1; lo < size; step *= 2) {
      const std::size_t probe = std::min(size, lo + step) - 1;
      if (!below(read(probe))) {
        hi = probe;
        break;
      }
      lo = probe + 1;
    }
  } else {
    hi = hint;
    for (std::size_t step = 1; hi > 0; step *= 2) {
      const std::size_t probe = hi > step ? hi - step : 0;
      if (below(read(probe))) {
        lo = probe + 1;
        break;
      }
      hi = probe;
    }
  }
  while (lo < hi) {
    const std::size_t middle = lo + (hi - lo) / 2;
    if (below(read(middle))) lo = middle + 1;
    else hi = middle;
  }
  return lo;
}

// The same boundary for a walk whose `index` was that of a neighbouring
// target: a few steps either way, the gallop beyond them.
template <class Read, class Below>
inline std::size_t Follow(std::size_t size, std::size_t index, Read read, Below below) {
  index = std::min(index, size);
  for (int step = 0; step < 2 && index < size && below(read(index)); ++step) ++index;
  for (int step = 0; step < 2 && index > 0 && !below(read(index - 1)); ++step) --index;
  const bool settled = (index == size || !below(read(index))) && (index == 0 || below(read(index - 1)));
  return settled ? index : BoundaryOf(size, index, read, below);
}

// The same where the boundary can only have moved up (`Up`: `below` holds
// before `index`) or only down (it fails from `index` on): two steps without
// branches, as it mostly moves by no more, and the gallop beyond them.
template <bool Up, class Read, class Below>
inline std::size_t Advance(std::size_t size, std::size_t index, Read read, Below below) {
  if (size == 0) return 0;
  if constexpr (Up) {
    for (int step = 0; step < 2; ++step) index += (index < size) & below(read(std::min(index, size - 1)));
    return index < size && below(read(index)) ? BoundaryOf(size, index, read, below) : index;
  } else {
    for (int step = 0; step < 2; ++step) index -= (index > 0) & !below(read(index > 0 ? index - 1 : 0));
    return index > 0 && !below(read(index - 1)) ? BoundaryOf(size, index, read, below) : index;
  }
}

// The same over the legs' values.
template <class Legs, class Below> std::size_t Boundary(const Legs& legs, std::size_t hint, Below below) {
  return BoundaryOf(legs.Size(), hint, [&legs](std::size_t k) { return legs.Value(k); }, below);
}

// The range of RO that a search keeps, both ends included.
struct TOutputRange {
  float RoMin;
  float RoMax;
};

// The best dividers met so far, and the error that a newcomer must not exceed.
template <class Target> class TDividerRun {
public:
  // `within`: the largest |e| a divider may have, the threshold before any is met.
  TDividerRun(const TPartsSet& parts, TSmallNetworkWriter& writer, const Target& target, TOutputRange range,
              std::size_t count, long double within)
      : parts_(parts), writer_(writer), target_(target), range_(range), count_(count), within_(within),
        threshold_(std::isfinite(within) ? WithErrorSlack(static_cast<double>(within)) : Infinity) {}

  std::size_t Count() const { return count_; }
  long double Within() const { return within_; }

  // Where the last of the best meets the ratio exactly, the distinct values
  // it has, which a newcomer must not exceed; 0 elsewhere.
  int DistinctOfExact() const {
    return best_.size() == count_ && best_.back().Error == 0 ? best_.back().Distinct : 0;
  }

  // |e| in double of a newcomer beyond which it cannot enter, with the margin.
  double Threshold() const { return threshold_; }

  template <class Upper, class Lower>
  void Offer(const Upper& upper, std::size_t i, const Lower& lower, std::size_t k) {
    // Most offers of a ratio met exactly end at this test: it is unrolled.
    constexpr int used = Upper::Parts + Lower::Parts;
    std::size_t indices[used];
    upper.Indices(i, indices);
    lower.Indices(k, indices + Upper::Parts);
    const int distinct = DistinctCount(indices, used);
    // Where the last of the best meets the ratio exactly, as nice ratios are
    // met by many dividers, nothing with more distinct values can enter.
    if (DistinctOfExact() != 0 && distinct > DistinctOfExact()) return;
    const long double v1 = upper.Exact(i);
    const long double v2 = lower.Exact(k);
    const long double output = DividerOutput(v1, v2);
    if (output < range_.RoMin || output > range_.RoMax) return;
    const long double error = target_.Error(v1, v2);
    if (error > within_) return;
    const bool full = best_.size() == count_;
    if (full && RanksBefore(best_.back().Error, best_.back().Distinct, error, distinct)) return;
    // Written only for what may enter: the texts decide among equals. A tie
    // with the last of the best on both is settled by the line's start where
    // it can be, as a ratio met by many scaled copies of a divider brings
    // thousands of such ties.
    const bool tie = full && !RanksBefore(error, distinct, best_.back().Error, best_.back().Distinct);
    const TSmallNetwork r1 = upper.Network(i);
    const TSmallNetwork r2 = lower.Network(k);
    std::string line = target_.LineStart(v1, v2, writer_.Write(r1).Text);
    if (tie && std::string_view(line).compare(std::string_view(best_.back().Line).substr(0, line.size())) > 0) return;
    target_.FinishLine(line, v1, v2, writer_.Write(r2).Text, output);
    Keep({error, distinct, std::move(line), {}, {}}, {r1, r2});
  }

  // The bests of a run over other dividers, as if they had been offered here.
  void Absorb(TDividerRun& other) {
    for (std::size_t i = 0; i < other.best_.size(); ++i) Keep(std::move(other.best_[i]), other.networks_[i]);
  }

  std::vector<TRankedDivider> Result() {
    for (std::size_t i = 0; i < best_.size(); ++i) {
      best_[i].R1 = networks_[i].first.Network(parts_);
      best_[i].R2 = networks_[i].second.Network(parts_);
    }
    return std::move(best_);
  }

private:
  // Kept by their small form; the networks are built for the few that stay.
  void Keep(TRankedDivider offered, const std::pair<TSmallNetwork, TSmallNetwork>& networks) {
    if (best_.size() == count_ && !DividerRanksBefore(offered, best_.back())) return;
    const auto at = std::upper_bound(best_.begin(), best_.end(), offered, DividerRanksBefore);
    const auto index = at - best_.begin();
    best_.insert(at, std::move(offered));
    networks_.insert(networks_.begin() + index, networks);
    if (best_.size() > count_) {
      best_.pop_back();
      networks_.pop_back();
    }
    if (best_.size() == count_) threshold_ = WithErrorSlack(static_cast<double>(best_.back().Error));
  }

  const TPartsSet& parts_;
  TSmallNetworkWriter& writer_;
  const Target& target_;
  TOutputRange range_;
  std::size_t count_;
  long double within_;
  double threshold_;
  std::vector<TRankedDivider> best_;
  std::vector<std::pair<TSmallNetwork, TSmallNetwork>> networks_;
};

// What follows from the threshold, kept while it does not move.
struct TWindows {
  double Threshold;
  TTargetWindows Target;
  // The factors widened by four times the keys' rounding, for the keys.
  double KeyLeastFactor;
  double KeyMostFactor;
  // Where a key of R1 lies beyond the window of R1 for certain (Beyond) or
  // within it for certain (Within).
  double BeyondLeast;
  double WithinLeast;
  double BeyondMost;
  double WithinMost;
  // The reciprocals of the key factors.
  double PerKeyLeast;
  double PerKeyMost;
};
constexpr double KeysFrom = 0x1p-120;
constexpr double KeysUpTo = 0x1p120;

template <class Target> TWindows WindowsAt(Target& target, const TOutputRange& range, double threshold) {
  TWindows w{};
  w.Threshold = threshold;
  w.Target = target.WindowsAt(threshold, range.RoMin, range.RoMax);
  w.KeyLeastFactor = w.Target.LeastFactor * (1 - KeySlack);
  w.KeyMostFactor = w.Target.MostFactor * (1 + KeySlack);
  w.BeyondLeast = w.Target.UpperLeast * (1 - KeySlack);
  w.WithinLeast = w.Target.UpperLeast * (1 + KeySlack);
  w.BeyondMost = w.Target.UpperMost * (1 + KeySlack);
  w.WithinMost = w.Target.UpperMost * (1 - KeySlack);
  w.PerKeyLeast = 1 / w.KeyLeastFactor;
  w.PerKeyMost = 1 / w.KeyMostFactor;
  return w;
}

// The search over one part of the R1, in named steps: where to start, the two
// walks outward over R1, and for each R1 first what its key tells, then its
// partners R2.
template <class Target, class Upper, class Lower> class TSplitSearch {
  // Whether the target's windows may move with R1 (a form with a pin current).
  static constexpr bool kMovingWindows = requires(const Target& t, const TTargetWindows& w) { t.FirstReaching(1.0, w); };

public:
  TSplitSearch(const Upper& upper, const Lower& lower, const Target& target, TOutputRange range,
               TDividerRun<Target>& run)
      : upper_(upper), lower_(lower), target_(target), range_(range), run_(run), roMin_(range.RoMin),
        roMax_(range.RoMax), partners_(lower.Size()), ideal_(partners_ / 2) {
    w_.Threshold = -1;
  }

  // Every divider of an R1 from `upper[from, to)` over an R2 from `lower` that can enter the run.
  void Search(std::size_t from, std::size_t to) {
    if (from >= to || partners_ == 0 || roMin_ > roMax_) return;
    from_ = from;
    to_ = to;
    const std::size_t start = Start();
    Refresh();
    const std::size_t partner = PartnerAtStart(start);
    Walk<true>(start, partner);
    Walk<false>(start, partner);
  }

private:
  // The walk over R1 starts amid the R1 whose RO at the target lies in range
  // and whose ideal partner lies among the R2, where the parts are densest,
  // so that the best so far are close before it reaches the ends of a range
  // of many decades. Where no R1 is both, as for a target beyond what the
  // parts reach, it starts at the end of the R1 nearest to them.
  std::size_t Start() const {
    const double first = std::max({target_.R1AtOutput(roMin_), upper_.Value(from_),
                                   target_.R1ForPartner(lower_.Value(0))});
    const double last = std::min({target_.R1AtOutput(roMax_), upper_.Value(to_ - 1),
                                  target_.R1ForPartner(lower_.Value(partners_ - 1))});
    const double middle = first < last ? std::sqrt(first) * std::sqrt(last)
                                       : std::clamp(std::sqrt(first) * std::sqrt(last), upper_.Value(from_),
                                                    upper_.Value(to_ - 1));
    return std::clamp(Boundary(upper_, from_ + (to_ - from_) / 2, [middle](double a) { return a < middle; }), from_, to_);
  }

  // The first R2 whose key is not below the window of partners of R1 = upper[start].
  std::size_t PartnerAtStart(std::size_t start) const {
    const double startKey = start < upper_.Size() ? KeyWindowOf(start).Least : Infinity;
    return BoundaryOf(partners_, partners_ / 2, LowerKey(), [startKey](double b) { return b < startKey; });
  }

  // Follows the threshold; true when it moved since the last R1, which may
  // move the window of partners against the walk's direction.
  bool Refresh() {
    if (run_.Threshold() == w_.Threshold) return false;
    w_ = WindowsAt(target_, range_, run_.Threshold());
    return true;
  }

  // Every R1 from `start` up (`Up`) or down to the end of the window.
  // `partner` follows the first R2 whose key is not below the window of
  // partners, `moved` says when it may have moved against the walk's
  // direction; `ideal_` starts each R1's partners at the first R2 not below
  // its ideal.
  template <bool Up> void Walk(std::size_t start, std::size_t partner) {
    bool moved = true;
    for (std::size_t i = start; Up ? i < to_ : i > from_;) {
      const std::size_t at = Up ? i++ : --i;
      moved |= Refresh();
      const TKeyWindow keys = KeyWindowOf(at);
      if (keys.Usable) {
        const TKeyStep step = StepByKeys<Up>(at, keys, partner, moved, i);
        if (step == TKeyStep::Stop) break;
        if (step == TKeyStep::PassOver) continue;
      }
      if (!VisitR1<Up>(at, keys.Usable, partner, moved)) break;
    }
  }

  // Most R1 have no R2 within the threshold at all; one test against the
  // first R2 not below the window of partners tells them apart, before the
  // walk. It reads the keys where the whole window lies among normal
  // singles, and the values elsewhere.
  struct TKeyWindow {
    double Key; // of R1
    double Least; // the window of partners' keys
    double Most;
    bool Usable;
  };
  TKeyWindow KeyWindowOf(std::size_t at) const {
    const double key = upper_.Key(at);
    double least;
    double most;
    if (target_.Linear()) {
      least = key * w_.KeyLeastFactor;
      most = key * w_.KeyMostFactor;
    } else {
      // A window that moves with R1 is formed from its value, and widened for the keys of R2.
      const TPartnerWindow partners = target_.PartnersOf(upper_.Value(at), w_.Target);
      least = partners.Least * (1 - KeySlack);
      most = partners.Most * (1 + KeySlack);
    }
    return {key, least, most, least > KeysFrom && most < KeysUpTo};
  }

  enum class TKeyStep { Visit, PassOver, Stop };
  // What the keys tell of R1 = upper[at]: that the walk ends, that this R1
  // and the next ones without partners are passed over (`i` moved past
  // them), or that its partners are to be visited.
  template <bool Up>
  TKeyStep StepByKeys(std::size_t at, const TKeyWindow& keys, std::size_t& partner, bool& moved, std::size_t& i) const {
    const double keyLeast = keys.Least;
    const auto below = [keyLeast](double b) { return b < keyLeast; };
    partner = moved ? Follow(partners_, partner, LowerKey(), below) : Advance<Up>(partners_, partner, LowerKey(), below);
    moved = false;
    // The key of R1 tells where it lies against the window of R1, but
    // where it lies within the keys' rounding of an end.
    if (Up ? keys.Key > w_.BeyondMost : keys.Key < w_.BeyondLeast) return TKeyStep::Stop;
    if (!(partner == partners_ || lower_.Key(partner) > keys.Most)) return TKeyStep::Visit;
    if (!(Up ? keys.Key < w_.WithinMost : keys.Key > w_.WithinLeast) &&
        (Up ? upper_.Value(at) > w_.Target.UpperMost : upper_.Value(at) < w_.Target.UpperLeast)) {
      return TKeyStep::Stop;
    }
    // The R1 before the next one whose window reaches the R2 beside this
    // one's have none either; where R2 are sparser than R1 most R1 are
    // passed over so. A window that moves with R1 tells that R1 by its
    // value (TReach), or, where it cannot, this R1 alone is passed over.
    if (Up) {
      if (partner == partners_) return TKeyStep::Stop;
      double next = lower_.Key(partner) * w_.PerKeyMost;
      if constexpr (kMovingWindows) {
        if (!target_.Linear()) {
          const TReach reach = target_.FirstReaching(lower_.Key(partner), w_.Target);
          if (reach.None) return TKeyStep::Stop;
          if (!reach.Known) return TKeyStep::PassOver;
          next = reach.R1 * (1 - KeySlack);
        }
      }
      i = Advance<true>(to_, i, UpperKey(), [next](double k) { return k < next; });
    } else {
      // Below R1 the window's upper end shrinks, but where a moving window's
      // ends do not grow with R1.
      if constexpr (kMovingWindows) {
        if (!target_.Linear() && !target_.EndsGrowWithR1(w_.Target)) return TKeyStep::PassOver;
      }
      if (partner == 0) return TKeyStep::Stop;
      double next = lower_.Key(partner - 1) * w_.PerKeyLeast;
      if constexpr (kMovingWindows) {
        if (!target_.Linear()) {
          const TReach reach = target_.LastReaching(lower_.Key(partner - 1), w_.Target);
          if (!reach.Known) return TKeyStep::PassOver;
          next = reach.R1 * (1 + KeySlack);
        }
      }
      i = Advance<false>(upper_.Size(), i, UpperKey(), [next](double k) { return k <= next; });
    }
    return TKeyStep::PassOver;
  }

  // R1 = upper[at] by its value: false where it lies beyond the window of R1
  // and the walk ends; else its partners are visited where some R2 lies
  // within the window of partners.
  template <bool Up> bool VisitR1(std::size_t at, bool byKeys, std::size_t& partner, bool& moved) {
    const double a = upper_.Value(at);
    if (Up ? a > w_.Target.UpperMost : a < w_.Target.UpperLeast) return false;
    const TPartnerWindow window = target_.PartnersOf(a, w_.Target);
    if (!MayEnterExactly(at, window)) {
      moved |= !byKeys;
      return true;
    }
    const double least = window.Least;
    ideal_ = Follow(partners_, partner, LowerValue(), [least](double b) { return b < least; });
    if (!byKeys) {
      partner = ideal_;
      moved = true;
    }
    if (ideal_ < partners_ && lower_.Value(ideal_) <= window.Most) VisitPartners(at);
    return true;
  }

  // Where the best are exact, as ratios met by many dividers are, a newcomer
  // must be exact and have no more distinct values than the last of them.
  // An R1 with that many has a partner only among the R2 of its own parts,
  // which are few and tried first; one with more has none.
  // The partners are tried against R1's window of partners, which holds
  // every R2 that can enter: as many R1 of a target met exactly by scaled
  // copies come here, a division each would cost more than the walk.
  bool MayEnterExactly(std::size_t i, const TPartnerWindow& window) const {
    const int limit = run_.DistinctOfExact();
    if (limit == 0) return true;
    std::size_t parts[Upper::Parts];
    upper_.Indices(i, parts);
    const int distinct = DistinctCount(parts, Upper::Parts);
    if (distinct != limit) return distinct < limit;
    return lower_.AnyOfParts(parts, distinct, [&window](double b) { return window.Least <= b && b <= window.Most; });
  }

  // The R2 for R1 = upper[i] from the ideal partner outward, each way up to
  // the first that leaves RO's range or cannot enter; `ideal_`, the index of
  // the first R2 not below the ideal, follows R1.
  void VisitPartners(std::size_t i) {
    const Lower& lower = lower_;
    TDividerRun<Target>& run = run_;
    const Target& target = target_;
    const std::size_t partners = partners_;
    const double a = upper_.Value(i);
    const double idealPartner = target.Ideal(a);
    const std::size_t ideal = ideal_ = Boundary(lower, ideal_, [idealPartner](double b) { return b < idealPartner; });
    // The slack goes on RO too: next to RO = R1 the partner's pole makes the
    // double bound far stricter than RO at extended precision, which equals
    // R1 once R2 is some 2^64 times larger.
    const double lowest = roMin_ > 0 ? network_search::ParallelPartner(roMin_ * (1 - BoundSlack), a) * (1 - BoundSlack) : 0;
    const double highest = network_search::ParallelPartner(roMax_ * (1 + BoundSlack), a) * (1 + BoundSlack);
    if (lowest > highest) return;
    const auto cannotEnter = [&](double b) { return target.Beyond(a, b, run.Threshold()); };
    std::size_t k = ideal;
    if (k < partners && lower.Value(k) < lowest) k = Boundary(lower, k, [lowest](double b) { return b < lowest; });
    for (; k < partners; ++k) {
      const double b = lower.Value(k);
      if (b > highest || cannotEnter(b)) break;
      run.Offer(upper_, i, lower, k);
    }
    k = ideal;
    if (k > 0 && lower.Value(k - 1) > highest) k = Boundary(lower, k, [highest](double b) { return b <= highest; });
    for (; k > 0; --k) {
      const double b = lower.Value(k - 1);
      if (b < lowest || cannotEnter(b)) break;
      run.Offer(upper_, i, lower, k - 1);
    }
  }

  auto LowerKey() const { return [&lower = lower_](std::size_t k) { return lower.Key(k); }; }
  auto UpperKey() const { return [&upper = upper_](std::size_t k) { return upper.Key(k); }; }
  auto LowerValue() const { return [&lower = lower_](std::size_t k) { return lower.Value(k); }; }

  const Upper& upper_;
  const Lower& lower_;
  const Target& target_;
  const TOutputRange range_;
  TDividerRun<Target>& run_;
  const double roMin_;
  const double roMax_;
  const std::size_t partners_;
  std::size_t from_ = 0;
  std::size_t to_ = 0;
  TWindows w_{};
  std::size_t ideal_;
};

// The same over every R1, where the window of R1 whose RO at the target lies
// in range is wide cut into parts of it, each with the R1 beyond it on its
// side, searched by runs of their own on their own threads and absorbed into
// `run`. A divider enters the best of all only if it enters the best of its part.
template <class Target, class Upper, class Lower>
void SearchSplitInTasks(const Upper& upper, const Lower& lower, const Target& target, TOutputRange range,
                        TDividerRun<Target>& run, TNetworkSearch& search, const TDividerTasks& tasks) {
  const std::size_t size = upper.Size();
  if (size == 0) return;
  const auto searchPart = [&](TDividerRun<Target>& into, std::size_t from, std::size_t to) {
    TSplitSearch<Target, Upper, Lower>(upper, lower, target, range, into).Search(from, to);
  };
  const double firstR1 = target.R1AtOutput(range.RoMin);
  const double lastR1 = target.R1AtOutput(range.RoMax);
  const std::size_t first = Boundary(upper, size / 2, [&](double a) { return a < firstR1; });
  const std::size_t last = Boundary(upper, size / 2, [&](double a) { return a <= lastR1; });
  const std::size_t window = last > first ? last - first : 0;
  const std::size_t perTask = std::max<std::size_t>(tasks.R1PerTask, 1);
  const std::size_t parts = std::clamp<std::size_t>(window / perTask, 1, static_cast<std::size_t>(std::max(tasks.Threads, 1)));
  if (parts == 1) {
    searchPart(run, 0, size);
    return;
  }
  std::vector<std::size_t> cuts{0};
  for (std::size_t p = 1; p < parts; ++p) cuts.push_back(first + window * p / parts);
  cuts.push_back(size);
  std::vector<TSmallNetworkWriter> writers(parts, TSharedMachinery::Writer(search));
  // Each task's run made afresh when it starts: a task that ran out of memory
  // on a helper runs again.
  std::vector<std::optional<TDividerRun<Target>>> runs(parts);
  RunTasks(parts, tasks.Threads, [&](std::size_t p) {
    searchPart(runs[p].emplace(search.Parts(), writers[p], target, range, run.Count(), run.Within()), cuts[p],
               cuts[p + 1]);
  });
  for (std::optional<TDividerRun<Target>>& part : runs) run.Absorb(*part);
}

// The best of `count` pairs of legs of `partCount` parts for the target: each
// split of the parts between R1 and R2 searched on its own into one run.
template <class Target>
std::vector<TRankedDivider> BestLegsFor(TNetworkSearch& search, const Target& target, TOutputRange range,
                                        int partCount, std::size_t count, const TDividerTasks& tasks,
                                        long double within) {
  if (partCount < 2 || partCount > 2 * 2) throw TKelmoraError(TErrorKind::RangeCheck);
  const TPartsSet& parts = search.Parts();
  CheckDividerParts(parts, partCount);
  TDividerRun<Target> run(parts, TSharedMachinery::Writer(search), target, range, count, within);
  if (count == 0 || range.RoMin > range.RoMax) return {};
  const network_search::TSearchParts singles(parts);
  const TPartLegs partLegs(singles.Resistances);
  const auto split = [&](const auto& upper, const auto& lower) {
    SearchSplitInTasks(upper, lower, target, range, run, search, tasks);
  };
  if (partCount == 2) {
    split(partLegs, partLegs);
  } else {
    const TPairLegs pairLegs(TSharedMachinery::PairTable(search), singles.Resistances);
    if (partCount == 3) {
      split(partLegs, pairLegs);
      split(pairLegs, partLegs);
    } else {
      split(pairLegs, pairLegs);
    }
  }
  return run.Result();
}

} // namespace

void CheckDividerParts(const TPartsSet& parts, int partCount) {
  if (partCount > 2 && parts.size() > MaxPartsForFour) {
    throw TKelmoraError::InvalidParts("Too many parts for dividers of " + std::to_string(partCount) + ": " +
                                      std::to_string(parts.size()) + " (at most " +
                                      std::to_string(MaxPartsForFour) + ")");
  }
}

std::vector<TRankedDivider> BestDividers(TNetworkSearch& search, const TDividerQuery& query, int partCount,
                                         std::size_t count, const TDividerTasks& tasks, long double within) {
  if (!(query.Ratio > 0 && query.Ratio < 1)) throw TKelmoraError(TErrorKind::RangeCheck);
  return BestLegsFor(search, TRatioTarget(query.Ratio, query.DecimalSeparator), {query.RoMin, query.RoMax}, partCount,
                     count, tasks, within);
}

std::vector<TRankedDivider> BestLegs(TNetworkSearch& search, const TLegFormQuery& query, int partCount,
                                     std::size_t count, const TDividerTasks& tasks, long double within) {
  return BestLegsFor(search, TFormTarget(query.Form, query.DecimalSeparator), {query.RoMin, query.RoMax}, partCount,
                     count, tasks, within);
}

} // namespace kelmora
