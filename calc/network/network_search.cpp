// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/network/network_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <map>
#include <string>

#include "calc/network/key_sort.h"
#include "calc/network/pair_table.h"
#include "calc/network/pair_windows.h"
#include "calc/network/small_network.h"
#include "engine/errors.h"
#include "engine/network_text.h"

// How the search stays exact. Every network value is a monotone function of
// each of its members, so for a fixed outer part (or pair of parts) the
// members that can still compete with the best networks kept so far form one
// window of values, which the inverse of that function gives. The search
// walks sorted sequences (the parts, their conductances, the table of all
// two-part networks) and visits exactly the entries inside such windows; the
// windows are formed in double and widened by kSlack, far more than double
// rounding can move a value, and every network that gets through is ranked by
// its canonical value at extended precision. A window narrows as better
// networks are kept, and is derived again then.
//
//   1 part   the parts in the window around d
//   2 parts  a + b, a | b: one walk over the pairs, two indices moving apart
//   3 parts  for each part c, the pairs that complete it: a+b+c, a|b|c,
//            (a|b)+c, (a+b)|c
//   4 parts  the two-part table met with itself: X + Y, X | Y; and for each
//            two parts c and d, the table entries X in (X + c) | d and
//            (X | c) + d, those pairs sorted by the X they need so that one
//            pass over the table serves them all

namespace kelmora {
namespace {

using pair_windows::ParallelPartner;
constexpr double kInfinity = pair_windows::Infinity;

// Relative. The search's double values lie within some 10^-15 of the
// canonical extended ones.
constexpr double kSlack = 1e-13;

struct TWindow {
  double Lo; // inclusive
  double Hi; // inclusive, may be infinite
};

double Parallel(double a, double b) { return a * b / (a + b); }

template <class T> T RoundedTo(double value);
template <> double RoundedTo<double>(double value) { return value; }
template <> float RoundedTo<float>(double value) {
  return value > std::numeric_limits<float>::max() ? std::numeric_limits<float>::infinity() : static_cast<float>(value);
}

// Visits the entries of [first, size) of an ascending sequence whose value
// lies in window(), scanning down from start − 1 and up from start; window()
// is read at every step, since a visit may narrow it. key(k) is value(k), or
// value(k) rounded to single: rounding keeps the order, so a key beyond the
// rounded end of the window is a value beyond the window. Any start is right;
// one near the window is fast.
template <class Key, class Value, class Window, class Visit>
void VisitWindow(std::size_t first, std::size_t size, std::size_t start, Key&& key, Value&& value, Window&& window,
                 Visit&& visit) {
  using TKey = decltype(key(first));
  // Only a visit can narrow the window, so it is read again after visits only.
  TWindow w;
  TKey lo, hi;
  const auto read = [&] {
    w = window();
    lo = RoundedTo<TKey>(w.Lo);
    hi = RoundedTo<TKey>(w.Hi);
  };
  const auto check = [&](std::size_t k) {
    const double v = value(k);
    if (v < w.Lo || v > w.Hi) return;
    visit(k, v);
    read();
  };
  read();
  start = std::clamp(start, first, size);
  for (std::size_t k = start; k-- > first;) {
    const TKey at = key(k);
    if (at > hi) continue;
    if (at < lo) break;
    check(k);
  }
  for (std::size_t k = start; k < size; ++k) {
    const TKey at = key(k);
    if (at < lo) continue;
    if (at > hi) break;
    check(k);
  }
}

// The first index in [lo, hi] whose key is not below `wanted`, where hi is
// known to be no earlier than the answer (or the end): galloping down from
// hi, so that the short moves of a walk cost little.
template <class Key, class T> std::size_t GallopDown(Key&& key, std::size_t lo, std::size_t hi, T wanted) {
  std::size_t step = 1;
  while (hi - lo >= step && key(hi - step) >= wanted) {
    hi -= step;
    step *= 2;
  }
  std::size_t bottom = hi - lo >= step ? hi - step + 1 : lo;
  while (bottom < hi) {
    const std::size_t middle = bottom + (hi - bottom) / 2;
    if (key(middle) >= wanted) {
      hi = middle;
    } else {
      bottom = middle + 1;
    }
  }
  return hi;
}

std::size_t LowerBound(const std::vector<double>& s, double wanted) {
  return static_cast<std::size_t>(std::lower_bound(s.begin(), s.end(), wanted) - s.begin());
}

// Visits the pairs i ≤ j of an ascending sequence s from `first` on whose sum
// lies in window(); target is the sum the pairs are meant to meet. The larger
// member j walks up from window().Lo / 2, where the larger half of a pair
// lies, and its partner i, which falls as j rises, is found by galloping:
// with parts spread over decades the larger members are the few. The walk
// starts at target / 2, where the good pairs are, so that the window is
// narrow before the rest, below, is walked.
template <class Window, class Visit>
void JoinSums(const std::vector<double>& s, std::size_t first, double target, Window&& window, Visit&& visit) {
  const std::size_t n = s.size();
  if (first >= n) return;
  const auto at = [&s](std::size_t k) { return s[k]; };
  const auto walk = [&](std::size_t from, std::size_t to) {
    std::size_t crossing = n;
    for (std::size_t j = std::max(first, from); j < to; ++j) {
      const double y = s[j];
      if (y + s[first] > window().Hi) break;
      crossing = GallopDown(at, first, crossing, target - y);
      const auto sum = [&s, y](std::size_t k) { return s[k] + y; };
      VisitWindow(first, j + 1, crossing, sum, sum, window, [&](std::size_t k, double value) { visit(k, j, value); });
    }
  };
  const std::size_t middle = LowerBound(s, target / 2);
  walk(middle, n);
  walk(LowerBound(s, window().Lo / 2), middle);
}

int DistinctOf(std::initializer_list<std::size_t> indices) {
  int distinct = 0;
  for (auto i = indices.begin(); i != indices.end(); ++i) distinct += std::find(indices.begin(), i, *i) == i;
  return distinct;
}

TSmallNetwork Series(std::initializer_list<TSmallNetwork> members) { return TSmallNetwork::Group(TNetworkKind::Series, members); }
TSmallNetwork Parallel(std::initializer_list<TSmallNetwork> members) {
  return TSmallNetwork::Group(TNetworkKind::Parallel, members);
}

// One search: the best networks so far and the window of values that can
// still compete with them.
class TRun {
public:
  TRun(TSmallNetworkWriter& writer, float desired, std::size_t count, TShapeSet shapes)
      : best_(desired, count), writer_(writer), shapes_(shapes), desired_(desired) {}

  bool Wants(TShape shape) const { return (shapes_ & ShapeBit(shape)) != 0; }
  bool WantsAny(std::initializer_list<TShape> shapes) const {
    return std::any_of(shapes.begin(), shapes.end(), [this](TShape shape) { return Wants(shape); });
  }
  double Desired() const { return desired_; }
  unsigned Epoch() const { return best_.Epoch(); }

  // The values a network must lie in to have a chance.
  const TWindow& Values() {
    Derive();
    return values_;
  }

  // Offers the network that build() makes, found at value `approximate` in
  // double, with the number of part values that distinct() counts, when it
  // can compete.
  template <class Distinct, class Build>
  void Offer(TShape shape, double approximate, Distinct&& countDistinct, Build&& build) {
    if (!Wants(shape)) return;
    Derive();
    const double lower = std::max(0.0, std::fabs(approximate - desired_) / desired_ - kSlack);
    if (lower > boundAbove_) return; // most offers end here, in double
    const int distinct = countDistinct();
    if (!best_.MayEnter(lower, distinct)) return;
    const TSmallNetwork network = build();
    const auto written = writer_.Write(network);
    best_.Offer(written.Value, distinct, written.Text, network);
  }

  std::vector<TRankedNetwork> Result(const TPartsSet& parts) const { return best_.Result(parts); }

private:
  // What the kept networks' bound gives, derived again when it changes.
  void Derive() {
    if (valuesEpoch_ == best_.Epoch()) return;
    valuesEpoch_ = best_.Epoch();
    const long double bound = best_.Bound();
    if (std::isinf(bound)) {
      boundAbove_ = kInfinity;
      values_ = {0, kInfinity};
    } else {
      boundAbove_ = std::nextafter(static_cast<double>(bound), kInfinity);
      const double reach = boundAbove_ + kSlack;
      values_ = {std::max(0.0, desired_ * (1 - reach)), desired_ * (1 + reach)};
    }
  }

  TBestNetworks best_;
  TSmallNetworkWriter& writer_;
  TShapeSet shapes_;
  double desired_;
  unsigned valuesEpoch_ = std::numeric_limits<unsigned>::max();
  double boundAbove_ = kInfinity; // the bound in double, rounded up
  TWindow values_{};
};

// A window derived from the run's values, derived again when they change.
template <class Derive> class TDerived {
public:
  TDerived(TRun& run, Derive derive) : run_(run), derive_(std::move(derive)) {}
  const TWindow& operator()() {
    if (epoch_ != run_.Epoch()) {
      epoch_ = run_.Epoch();
      window_ = derive_(run_.Values());
    }
    return window_;
  }

private:
  TRun& run_;
  Derive derive_;
  unsigned epoch_ = std::numeric_limits<unsigned>::max();
  TWindow window_{};
};

class TSearcher {
public:
  TSearcher(const std::vector<double>& resistances, const std::vector<double>& conductances, TRun& run)
      : p_(resistances), g_(conductances), run_(run), d_(run.Desired()) {}

  void One() {
    const auto start = static_cast<std::size_t>(std::lower_bound(p_.begin(), p_.end(), d_) - p_.begin());
    const auto at = [this](std::size_t k) { return p_[k]; };
    VisitWindow(0, p_.size(), start, at, at, [this] { return run_.Values(); }, [this](std::size_t k, double value) {
      run_.Offer(TShape::X, value, [&] { return 1; }, [&] { return Part(k); });
    });
  }

  void Two() {
    if (run_.Wants(TShape::XsX)) {
      JoinSums(p_, 0, d_, [this] { return run_.Values(); }, [this](std::size_t i, std::size_t j, double sum) {
        run_.Offer(TShape::XsX, sum, [&] { return DistinctOf({i, j}); }, [&] { return Series({Part(j), Part(i)}); });
      });
    }
    if (run_.Wants(TShape::XpX)) {
      TDerived conductances(run_, [](const TWindow& v) { return TWindow{1 / v.Hi, 1 / v.Lo}; });
      JoinSums(g_, 0, 1 / d_, conductances, [this](std::size_t i, std::size_t j, double sum) {
        run_.Offer(TShape::XpX, 1 / sum, [&] { return DistinctOf({i, j}); }, [&] { return Parallel({FromConductance(i), FromConductance(j)}); });
      });
    }
  }

  void Three() {
    // a + b + c with c the smallest, a | b | c with c the largest: each
    // network once.
    if (run_.Wants(TShape::XsXsX)) {
      for (std::size_t c = 0; c < p_.size() && 3 * p_[c] <= run_.Values().Hi; ++c) {
        TDerived pairs(run_, [x = p_[c]](const TWindow& v) { return TWindow{v.Lo - x, v.Hi - x}; });
        JoinSums(p_, c, d_ - p_[c], pairs, [&](std::size_t i, std::size_t j, double sum) {
          run_.Offer(TShape::XsXsX, sum + p_[c], [&] { return DistinctOf({c, i, j}); },
                     [&] { return Series({Part(j), Part(i), Part(c)}); });
        });
      }
    }
    if (run_.Wants(TShape::XpXpX)) {
      for (std::size_t c = 0; c < g_.size() && 3 * g_[c] <= 1 / run_.Values().Lo; ++c) {
        TDerived pairs(run_, [x = g_[c]](const TWindow& v) { return TWindow{1 / v.Hi - x, 1 / v.Lo - x}; });
        JoinSums(g_, c, 1 / d_ - g_[c], pairs, [&](std::size_t i, std::size_t j, double sum) {
          run_.Offer(TShape::XpXpX, 1 / (sum + g_[c]), [&] { return DistinctOf({c, i, j}); },
                     [&] { return Parallel({FromConductance(i), FromConductance(j), FromConductance(c)}); });
        });
      }
    }
    if (run_.Wants(TShape::PsX)) {
      for (std::size_t c = 0; c < p_.size() && p_[c] < run_.Values().Hi; ++c) {
        const double x = p_[c];
        TDerived pairs(run_, [x](const TWindow& v) { return TWindow{1 / (v.Hi - x), v.Lo > x ? 1 / (v.Lo - x) : kInfinity}; });
        JoinSums(g_, 0, d_ > x ? 1 / (d_ - x) : kInfinity, pairs, [&](std::size_t i, std::size_t j, double sum) {
          run_.Offer(TShape::PsX, 1 / sum + x, [&] { return DistinctOf({c, PartIndex(i), PartIndex(j)}); },
                     [&] { return Series({Parallel({FromConductance(i), FromConductance(j)}), Part(c)}); });
        });
      }
    }
    if (run_.Wants(TShape::SpX)) {
      for (std::size_t c = 0; c < p_.size(); ++c) {
        const double x = p_[c];
        if (x <= run_.Values().Lo) continue;
        TDerived pairs(run_, [x](const TWindow& v) { return TWindow{ParallelPartner(v.Lo, x), ParallelPartner(v.Hi, x)}; });
        JoinSums(p_, 0, ParallelPartner(d_, x), pairs, [&](std::size_t i, std::size_t j, double sum) {
          run_.Offer(TShape::SpX, Parallel(sum, x), [&] { return DistinctOf({c, i, j}); },
                     [&] { return Parallel({Series({Part(j), Part(i)}), Part(c)}); });
        });
      }
    }
  }

  void Four(const TPairTable& t, TKeyedEntries& queries, TKeyedEntries& scratch) {
    if (run_.WantsAny({TShape::XsXsXsX, TShape::PsXsX, TShape::PsP})) FourInSeries(t);
    if (run_.WantsAny({TShape::XpXpXpX, TShape::SpXpX, TShape::SpS})) FourInParallel(t);
    if (run_.WantsAny({TShape::PPsX, TShape::SSpX, TShape::PsXpX, TShape::SpXsX})) FourAroundPairs(t, queries, scratch);
  }

private:
  static TSmallNetwork Part(std::size_t index) { return TSmallNetwork::Part(static_cast<std::uint32_t>(index)); }
  std::size_t PartIndex(std::size_t conductanceIndex) const { return p_.size() - 1 - conductanceIndex; }
  TSmallNetwork FromConductance(std::size_t index) const { return Part(PartIndex(index)); }
  static TSmallNetwork Pair(const TPairTable& t, std::size_t k) {
    return TSmallNetwork::Group(t.Kind(k), {Part(t.Larger(k)), Part(t.Smaller(k))});
  }

  static auto KeyOf(const TPairTable& t) {
    return [&t](std::size_t k) { return t.Key(k); };
  }
  static auto ValueOf(const TPairTable& t) {
    return [&t](std::size_t k) { return t.Value(k); };
  }
  static TShape Combined(const TPairTable& t, std::size_t x, std::size_t y, TShape seriesSeries, TShape mixed,
                         TShape parallelParallel) {
    const bool sx = t.Kind(x) == TNetworkKind::Series;
    const bool sy = t.Kind(y) == TNetworkKind::Series;
    return sx && sy ? seriesSeries : sx || sy ? mixed : parallelParallel;
  }
  // A sum of four parts in series is met as three splits into two pairs, and
  // so is a parallel of four; only the split whose one pair spans the other's
  // parts (by index) is offered. Of equal parts any split may pass.
  static bool Nested(const TPairTable& t, std::size_t x, std::size_t y) {
    const auto spans = [&t](std::size_t outer, std::size_t inner) {
      return t.Larger(outer) >= t.Larger(inner) && t.Smaller(outer) <= t.Smaller(inner);
    };
    return spans(x, y) || spans(y, x);
  }
  static int DistinctOfPairs(const TPairTable& t, std::size_t x, std::size_t y) {
    return DistinctOf({t.Larger(x), t.Smaller(x), t.Larger(y), t.Smaller(y)});
  }

  // X + Y, X ≤ Y: (a+b)+(c+d), (a|b)+c+d, (a|b)+(c|d). Y walks the entries
  // from half the value up and X is found by galloping, as in JoinSums.
  void FourInSeries(const TPairTable& t) {
    const std::size_t size = t.Size();
    const double smallest = t.Value(0);
    const auto walk = [&](std::size_t from, std::size_t to) {
      std::size_t crossing = size;
      for (std::size_t j = from; j < to; ++j) {
        const double y = t.Value(j);
        if (y + smallest > run_.Values().Hi) break;
        crossing = GallopDown(KeyOf(t), 0, crossing, RoundedTo<float>(d_ - y));
        TDerived partners(run_, [y](const TWindow& v) { return TWindow{v.Lo - y, v.Hi - y}; });
        VisitWindow(0, j + 1, crossing, KeyOf(t), ValueOf(t), partners, [&](std::size_t k, double x) {
          const TShape shape = Combined(t, k, j, TShape::XsXsXsX, TShape::PsXsX, TShape::PsP);
          if (shape == TShape::XsXsXsX && !Nested(t, k, j)) return;
          run_.Offer(shape, x + y, [&] { return DistinctOfPairs(t, k, j); }, [&] { return Series({Pair(t, j), Pair(t, k)}); });
        });
      }
    };
    const std::size_t middle = t.LowerBound(RoundedTo<float>(d_ / 2));
    walk(middle, size);
    walk(t.LowerBound(RoundedTo<float>(run_.Values().Lo / 2)), middle);
  }

  // X | Y, X ≤ Y: (a|b)|(c|d), (a+b)|c|d, (a+b)|(c+d). X walks from the
  // value up to twice it (X | Y lies between X / 2 and X), Y is found by
  // galloping; first from the value itself, then the rest below.
  void FourInParallel(const TPairTable& t) {
    const std::size_t size = t.Size();
    const auto walk = [&](std::size_t from, std::size_t to) {
      std::size_t j = size;
      for (std::size_t i = from; i < to; ++i) {
        const double x = t.Value(i);
        if (x > 2 * run_.Values().Hi) break;
        if (x <= run_.Values().Lo) continue;
        j = GallopDown(KeyOf(t), i, std::max(j, i), RoundedTo<float>(ParallelPartner(d_, x)));
        TDerived partners(run_, [x](const TWindow& v) { return TWindow{ParallelPartner(v.Lo, x), ParallelPartner(v.Hi, x)}; });
        VisitWindow(i, size, j, KeyOf(t), ValueOf(t), partners, [&](std::size_t k, double y) {
          const TShape shape = Combined(t, i, k, TShape::SpS, TShape::SpXpX, TShape::XpXpXpX);
          if (shape == TShape::XpXpXpX && !Nested(t, i, k)) return;
          run_.Offer(shape, Parallel(x, y), [&] { return DistinctOfPairs(t, i, k); }, [&] { return Parallel({Pair(t, i), Pair(t, k)}); });
        });
      }
    };
    const std::size_t middle = t.LowerBound(RoundedTo<float>(d_));
    walk(middle, size);
    walk(t.LowerBound(RoundedTo<float>(run_.Values().Lo)), middle);
  }

  // (X + c) | d and (X | c) + d for every two parts c and d: the pairs (c, d)
  // are sorted by the table value X that would meet d exactly, and met with
  // the table in one pass.
  void FourAroundPairs(const TPairTable& t, TKeyedEntries& queries, TKeyedEntries& scratch) {
    constexpr std::uint32_t kIndexBits = 15;
    constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
    constexpr std::uint32_t kParallelFirst = 1u << (2 * kIndexBits); // (X | c) + d
    const std::size_t n = p_.size();
    const TWindow v = run_.Values();
    const double smallest = t.Value(0);
    // Keys beyond the table's own lie next to its first or last entry either
    // way; held to its range they can be counted for the sort as they are made.
    const double lowestKey = t.Key(0);
    const double highestKey = t.Key(t.Size() - 1);
    TKeySorter sorter(std::bit_cast<std::uint32_t>(t.Key(0)), std::bit_cast<std::uint32_t>(t.Key(t.Size() - 1)));
    queries.clear();
    const auto add = [&](double x, std::size_t c, std::size_t d, std::uint32_t form) {
      const auto key = std::bit_cast<std::uint32_t>(static_cast<float>(std::clamp(x, lowestKey, highestKey)));
      const std::uint64_t query =
          std::uint64_t{key} << 32 | form | static_cast<std::uint32_t>(c) << kIndexBits | static_cast<std::uint32_t>(d);
      queries.push_back(query);
      sorter.Count(query);
    };
    for (std::size_t d = 0; d < n; ++d) {
      const double pd = p_[d];
      if (pd > v.Lo) { // (X + c) | d lies below d
        const double exact = ParallelPartner(d_, pd);
        const double reach = ParallelPartner(v.Hi, pd) - smallest;
        for (std::size_t c = 0; c < n && p_[c] <= reach; ++c) add(exact - p_[c], c, d, 0);
      }
      if (pd < v.Hi) { // (X | c) + d lies above d
        for (std::size_t c = 0; c < n; ++c) {
          if (p_[c] > v.Lo - pd) add(ParallelPartner(d_ - pd, p_[c]), c, d, kParallelFirst);
        }
      }
    }
    sorter.Sort(queries, scratch);

    // What the windows of X need per part d, derived again when the values change.
    struct TPerPart {
      double SumLo, SumHi;           // (X + c) | d: X + c lies in these
      double ParallelLo, ParallelHi; // (X | c) + d: X | c lies in these
      pair_windows::TPartSlope Slope;
    };
    std::vector<TPerPart> perPart(n);
    double reach = kInfinity; // how far the window reaches from d_
    unsigned epoch = std::numeric_limits<unsigned>::max();
    const auto refresh = [&] {
      if (epoch == run_.Epoch()) return;
      epoch = run_.Epoch();
      const TWindow w = run_.Values();
      reach = std::max(w.Hi - d_, d_ - w.Lo);
      for (std::size_t d = 0; d < n; ++d) {
        const double pd = p_[d];
        perPart[d] = {ParallelPartner(w.Lo, pd), ParallelPartner(w.Hi, pd), w.Lo - pd, w.Hi - pd,
                      pair_windows::SlopeOf(d_, w.Hi, pd)};
      }
    };

    const std::size_t size = t.Size();
    std::size_t j = 0;
    for (const std::uint64_t query : queries) {
      const float key = std::bit_cast<float>(static_cast<std::uint32_t>(query >> 32));
      while (j < size && t.Key(j) < key) ++j;
      const std::size_t c = (query >> kIndexBits) & kIndexMask;
      const std::size_t d = query & kIndexMask;
      const bool sumFirst = (query & kParallelFirst) == 0;
      refresh();
      const TPerPart& at = perPart[d];

      // Where the table's entries next to the X that meets d_ exactly lie
      // farther from it than X can move within the window, none is in it.
      const double half = sumFirst ? pair_windows::SumFirstHalfWidth(at.Slope, reach)
                                   : pair_windows::ParallelFirstHalfWidth(at.Slope, reach, key, g_[PartIndex(c)]);
      const float below = j == 0 ? -std::numeric_limits<float>::infinity() : t.Key(j - 1);
      const float above = j == size ? std::numeric_limits<float>::infinity() : t.Key(j);
      if (pair_windows::NoneWithin(below, above, key, half)) continue;

      const double pc = p_[c];
      const double pd = p_[d];
      const auto cIsNotTheLargest = [&t, c](std::size_t k) { return c < t.Larger(k); }; // by index
      if (sumFirst) {
        const auto window = [&] {
          refresh();
          return TWindow{perPart[d].SumLo - pc, perPart[d].SumHi - pc};
        };
        VisitWindow(0, size, j, KeyOf(t), ValueOf(t), window, [&](std::size_t k, double value) {
          const TShape shape = t.Kind(k) == TNetworkKind::Series ? TShape::SSpX : TShape::PsXpX;
          // (a+b+c)|d is met with each of its three series parts as c: once is enough.
          if (shape == TShape::SSpX && cIsNotTheLargest(k)) return;
          run_.Offer(shape, Parallel(value + pc, pd), [&] { return DistinctOf({t.Larger(k), t.Smaller(k), c, d}); },
                     [&] { return Parallel({Series({Pair(t, k), Part(c)}), Part(d)}); });
        });
      } else {
        const auto window = [&] {
          refresh();
          return TWindow{ParallelPartner(perPart[d].ParallelLo, pc), ParallelPartner(perPart[d].ParallelHi, pc)};
        };
        VisitWindow(0, size, j, KeyOf(t), ValueOf(t), window, [&](std::size_t k, double value) {
          const TShape shape = t.Kind(k) == TNetworkKind::Parallel ? TShape::PPsX : TShape::SpXsX;
          // (a|b|c)+d likewise, with each of its three parallel parts as c.
          if (shape == TShape::PPsX && cIsNotTheLargest(k)) return;
          run_.Offer(shape, Parallel(value, pc) + pd, [&] { return DistinctOf({t.Larger(k), t.Smaller(k), c, d}); },
                     [&] { return Series({Parallel({Pair(t, k), Part(c)}), Part(d)}); });
        });
      }
    }
  }

  const std::vector<double>& p_;
  const std::vector<double>& g_;
  TRun& run_;
  double d_;
};

struct TShapeEntry {
  TShape Shape;
  const char* Text;
};
constexpr std::array<TShapeEntry, ShapeCount> kShapes{{
    {TShape::X, "x"},
    {TShape::XsX, "x+x"},
    {TShape::XpX, "x|x"},
    {TShape::XsXsX, "x+x+x"},
    {TShape::XpXpX, "x|x|x"},
    {TShape::PsX, "(x|x)+x"},
    {TShape::SpX, "(x+x)|x"},
    {TShape::XsXsXsX, "x+x+x+x"},
    {TShape::XpXpXpX, "x|x|x|x"},
    {TShape::PsXsX, "(x|x)+x+x"},
    {TShape::SpXpX, "(x+x)|x|x"},
    {TShape::PsP, "(x|x)+(x|x)"},
    {TShape::SpS, "(x+x)|(x+x)"},
    {TShape::PPsX, "(x|x|x)+x"},
    {TShape::SSpX, "(x+x+x)|x"},
    {TShape::PsXpX, "((x|x)+x)|x"},
    {TShape::SpXsX, "((x+x)|x)+x"},
}};

// The structure of a network whatever its members' order: groups as their
// kind and the sorted signatures of their members.
std::string Signature(const TNetwork& network) {
  if (network.Kind == TNetworkKind::Part) return "x";
  std::vector<std::string> members;
  for (const TNetwork& member : network.Members) members.push_back(Signature(member));
  std::sort(members.begin(), members.end());
  std::string signature = network.Kind == TNetworkKind::Series ? "s(" : "p(";
  for (const std::string& member : members) signature.append(member).push_back(',');
  signature.push_back(')');
  return signature;
}

} // namespace

const char* ShapeText(TShape shape) { return kShapes[static_cast<std::size_t>(shape)].Text; }

int ShapeParts(TShape shape) {
  const std::string_view text = ShapeText(shape);
  return static_cast<int>(std::count(text.begin(), text.end(), 'x'));
}

std::optional<TShape> ShapeOf(const TNetwork& network) {
  static const std::map<std::string, TShape> kSignatures = [] {
    std::map<std::string, TShape> signatures;
    for (const TShapeEntry& entry : kShapes) {
      std::string text = entry.Text;
      std::replace(text.begin(), text.end(), 'x', '1');
      signatures.emplace(Signature(ReadNetwork(text)), entry.Shape);
    }
    return signatures;
  }();
  const auto found = kSignatures.find(Signature(Canonical(network)));
  if (found == kSignatures.end()) return std::nullopt;
  return found->second;
}

TNetworkSearch::TNetworkSearch(TPartsSet parts) : parts_(std::move(parts)), writer_(parts_) {
  resistances_.assign(parts_.begin(), parts_.end());
  for (auto part = parts_.rbegin(); part != parts_.rend(); ++part) conductances_.push_back(1 / static_cast<double>(*part));
}

TNetworkSearch::~TNetworkSearch() = default;

void TNetworkSearch::CheckSize(int maxPartCount) const {
  const auto refuse = [this](int count, std::size_t limit) {
    throw TKelmoraError::InvalidParts("Too many parts for networks of " + std::to_string(count) + ": " +
                                      std::to_string(parts_.size()) + " (at most " + std::to_string(limit) + ")");
  };
  if (maxPartCount >= 4 && parts_.size() > MaxPartsForFour) refuse(4, MaxPartsForFour);
  if (maxPartCount >= 3 && parts_.size() > MaxPartsForThree) refuse(3, MaxPartsForThree);
}

const TPairTable& TNetworkSearch::Pairs() {
  if (!pairs_) pairs_ = std::make_unique<TPairTable>(parts_, scratch_);
  return *pairs_;
}

std::vector<TRankedNetwork> TNetworkSearch::Best(float desired, int partCount, std::size_t count, TShapeSet shapes) {
  if (partCount < 1 || partCount > MaxPartCount || !(desired > 0)) throw TKelmoraError(TErrorKind::RangeCheck);
  CheckSize(partCount);
  if (count == 0) return {};
  TRun run(writer_, desired, count, shapes);
  TSearcher searcher(resistances_, conductances_, run);
  switch (partCount) {
  case 1: searcher.One(); break;
  case 2: searcher.Two(); break;
  case 3: searcher.Three(); break;
  default: searcher.Four(Pairs(), queries_, scratch_); break;
  }
  return run.Result(parts_);
}

} // namespace kelmora
