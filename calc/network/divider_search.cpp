// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/network/divider_search.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "calc/network/network_limits.h"
#include "calc/network/pair_table.h"
#include "calc/network/parallel.h"
#include "calc/network/search_parts.h"
#include "calc/network/small_network.h"
#include "engine/errors.h"

// How the search stays exact. A divider's ratio and its RO both grow with R2
// and its RO with R1, so for one R1 the R2 that can still enter the best so
// far are the members of one run of the sorted R2 candidates next to the
// ideal partner R1 · r / (1 − r), clipped to the R2 that keep RO in range;
// the walk goes outward from the ideal and stops each way at the first that
// cannot enter. Since RO = R1 · ratio, only the R1 within
// [RoMin / ratio, RoMax / ratio] over the ratios the best so far leave can
// enter at all; the R1 are visited outward from RoMin / r and each direction
// stops where that window ends. The walks compare in double with a margin
// far wider than double rounding moves a value; what passes is ranked on its
// canonical values at extended precision.

namespace kelmora {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
// Far beyond the few units of the last place that double rounding moves an
// error (absolute, errors are small numbers) or a bound (relative).
constexpr double ErrorSlack = 1e-12;
constexpr double BoundSlack = 1e-12;

// The candidates of one leg, ascending by value: the parts alone.
class TPartLegs {
public:
  explicit TPartLegs(const std::vector<double>& parts) : parts_(parts) {}
  std::size_t Size() const { return parts_.size(); }
  double Value(std::size_t k) const { return parts_[k]; }
  long double Exact(std::size_t k) const { return parts_[k]; }
  TSmallNetwork Network(std::size_t k) const { return network_search::Part(k); }
  int Indices(std::size_t k, std::size_t* into) const {
    into[0] = k;
    return 1;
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
  // The canonical network's value, as NetworkValue forms it: a + b, or 1 / (1/a + 1/b).
  long double Exact(std::size_t k) const {
    const long double a = parts_[table_.Larger(k)];
    const long double b = parts_[table_.Smaller(k)];
    return table_.Kind(k) == TNetworkKind::Series ? a + b : 1 / (1 / a + 1 / b);
  }
  TSmallNetwork Network(std::size_t k) const {
    return TSmallNetwork::Group(table_.Kind(k),
                                {network_search::Part(table_.Larger(k)), network_search::Part(table_.Smaller(k))});
  }
  int Indices(std::size_t k, std::size_t* into) const {
    into[0] = table_.Larger(k);
    into[1] = table_.Smaller(k);
    return 2;
  }

private:
  const TPairTable& table_;
  const std::vector<double>& parts_;
};

// The first index whose value does not satisfy `below` (true for a prefix of
// the ascending values), found by galloping from `hint` either way, so that a
// walk whose targets move little pays little.
template <class Legs, class Below> std::size_t Boundary(const Legs& legs, std::size_t hint, Below below) {
  const std::size_t size = legs.Size();
  hint = std::min(hint, size);
  // below holds at every index before lo and fails at every index from hi on.
  std::size_t lo = 0;
  std::size_t hi = size;
  if (hint < size && below(legs.Value(hint))) {
    lo = hint + 1;
    for (std::size_t step = 1; lo < size; step *= 2) {
      const std::size_t probe = std::min(size, lo + step) - 1;
      if (!below(legs.Value(probe))) {
        hi = probe;
        break;
      }
      lo = probe + 1;
    }
  } else {
    hi = hint;
    for (std::size_t step = 1; hi > 0; step *= 2) {
      const std::size_t probe = hi > step ? hi - step : 0;
      if (below(legs.Value(probe))) {
        lo = probe + 1;
        break;
      }
      hi = probe;
    }
  }
  while (lo < hi) {
    const std::size_t middle = lo + (hi - lo) / 2;
    if (below(legs.Value(middle))) lo = middle + 1;
    else hi = middle;
  }
  return lo;
}

// The best dividers met so far, and the error that a newcomer must not exceed.
class TDividerRun {
public:
  TDividerRun(TNetworkSearch& search, const TDividerQuery& query, std::size_t count)
      : search_(search), query_(query), count_(count) {}

  // |e| in double of a newcomer beyond which it cannot enter, with the margin.
  double Threshold() const { return threshold_; }

  template <class Upper, class Lower>
  void Offer(const Upper& upper, std::size_t i, const Lower& lower, std::size_t k) {
    const long double v1 = upper.Exact(i);
    const long double v2 = lower.Exact(k);
    const long double output = DividerOutput(v1, v2);
    if (output < query_.RoMin || output > query_.RoMax) return;
    const long double ratio = DividerRatio(v1, v2);
    const long double error = std::fabs((ratio - query_.Ratio) / query_.Ratio);
    std::size_t indices[4];
    int used = upper.Indices(i, indices);
    used += lower.Indices(k, indices + used);
    int distinct = 0;
    for (int a = 0; a < used; ++a) distinct += std::find(indices, indices + a, indices[a]) == indices + a;
    if (best_.size() == count_ && (error > best_.back().Error ||
                                   (error == best_.back().Error && distinct > best_.back().Distinct))) {
      return;
    }
    // Written only for what may enter: the texts decide among equals.
    TSmallNetworkWriter& writer = search_.Writer();
    const TSmallNetwork r1 = upper.Network(i);
    const TSmallNetwork r2 = lower.Network(k);
    r1Text_.assign(writer.Write(r1).Text);
    const auto written2 = writer.Write(r2);
    TRankedDivider offered{error, distinct,
                           DividerLine(ratio, query_.Ratio, r1Text_, written2.Text, output, query_.DecimalSeparator),
                           {}, {}};
    if (best_.size() == count_ && !DividerRanksBefore(offered, best_.back())) return;
    // Kept by their small form; the networks are built for the few that stay.
    const auto at = std::upper_bound(best_.begin(), best_.end(), offered, DividerRanksBefore);
    const auto index = at - best_.begin();
    best_.insert(at, std::move(offered));
    networks_.insert(networks_.begin() + index, {r1, r2});
    if (best_.size() > count_) {
      best_.pop_back();
      networks_.pop_back();
    }
    if (best_.size() == count_) threshold_ = static_cast<double>(best_.back().Error) + ErrorSlack;
  }

  std::vector<TRankedDivider> Result() {
    const TPartsSet& parts = search_.Parts();
    for (std::size_t i = 0; i < best_.size(); ++i) {
      best_[i].R1 = networks_[i].first.Network(parts);
      best_[i].R2 = networks_[i].second.Network(parts);
    }
    return std::move(best_);
  }

private:
  TNetworkSearch& search_;
  const TDividerQuery& query_;
  std::size_t count_;
  double threshold_ = Infinity;
  std::vector<TRankedDivider> best_;
  std::vector<std::pair<TSmallNetwork, TSmallNetwork>> networks_;
  std::string r1Text_;
};

// Every divider of an R1 from `upper` over an R2 from `lower` that can enter the run.
template <class Upper, class Lower>
void SearchSplit(const Upper& upper, const Lower& lower, const TDividerQuery& query, TDividerRun& run) {
  const double r = query.Ratio;
  const double roMin = query.RoMin;
  const double roMax = query.RoMax;
  const std::size_t partners = lower.Size();
  if (upper.Size() == 0 || partners == 0 || roMin > roMax) return;
  const double partnerFactor = r / (1 - r);

  // The R1 that can still enter: RO = R1 · ratio, with the ratio as far from
  // r as the threshold lets it be.
  const auto upperWindow = [&] {
    const double e = run.Threshold();
    const double most = std::min(r * (1 + e), 1.0);
    const double least = r * (1 - e);
    return std::pair{roMin / most * (1 - BoundSlack), least > 0 ? roMax / least * (1 + BoundSlack) : Infinity};
  };

  // The R2 for R1 = upper[i] from the ideal partner outward, each way up to
  // the first that leaves RO's range or cannot enter; `ideal`, the index of
  // the first R2 not below the ideal, follows R1.
  const auto visit = [&](std::size_t i, std::size_t& ideal) {
    const double a = upper.Value(i);
    const double target = a * partnerFactor;
    ideal = Boundary(lower, ideal, [target](double b) { return b < target; });
    // The slack goes on RO too: next to RO = R1 the partner's pole makes the
    // double bound far stricter than RO at extended precision, which equals
    // R1 once R2 is some 2^64 times larger.
    const double lowest = roMin > 0 ? network_search::ParallelPartner(roMin * (1 - BoundSlack), a) * (1 - BoundSlack) : 0;
    const double highest = network_search::ParallelPartner(roMax * (1 + BoundSlack), a) * (1 + BoundSlack);
    if (lowest > highest) return;
    const auto cannotEnter = [&](double b) { return std::fabs(b / (a + b) - r) / r > run.Threshold(); };
    std::size_t k = ideal;
    if (k < partners && lower.Value(k) < lowest) k = Boundary(lower, k, [lowest](double b) { return b < lowest; });
    for (; k < partners; ++k) {
      const double b = lower.Value(k);
      if (b > highest || cannotEnter(b)) break;
      run.Offer(upper, i, lower, k);
    }
    k = ideal;
    if (k > 0 && lower.Value(k - 1) > highest) k = Boundary(lower, k, [highest](double b) { return b <= highest; });
    for (; k > 0; --k) {
      const double b = lower.Value(k - 1);
      if (b < lowest || cannotEnter(b)) break;
      run.Offer(upper, i, lower, k - 1);
    }
  };

  const double first = roMin / r;
  const std::size_t start = Boundary(upper, upper.Size() / 2, [first](double a) { return a < first; });
  std::size_t ideal = partners / 2;
  std::size_t idealAtStart = ideal;
  for (std::size_t i = start; i < upper.Size() && upper.Value(i) <= upperWindow().second; ++i) {
    visit(i, ideal);
    if (i == start) idealAtStart = ideal;
  }
  ideal = idealAtStart;
  for (std::size_t i = start; i > 0 && upper.Value(i - 1) >= upperWindow().first; --i) visit(i - 1, ideal);
}

} // namespace

std::vector<TRankedDivider> BestDividers(TNetworkSearch& search, const TDividerQuery& query, int partCount,
                                         std::size_t count, int r1Parts) {
  if (partCount < 2 || partCount > 2 * 2 || !(query.Ratio > 0 && query.Ratio < 1)) {
    throw TKelmoraError(TErrorKind::RangeCheck);
  }
  const TPartsSet& parts = search.Parts();
  if (partCount > 2 && parts.size() > MaxPartsForFour) {
    throw TKelmoraError::InvalidParts("Too many parts for dividers of " + std::to_string(partCount) + ": " +
                                      std::to_string(parts.size()) + " (at most " +
                                      std::to_string(MaxPartsForFour) + ")");
  }
  TDividerRun run(search, query, count);
  if (count == 0) return {};
  const network_search::TSearchParts singles(parts);
  const TPartLegs partLegs(singles.Resistances);
  if (partCount == 2) {
    SearchSplit(partLegs, partLegs, query, run);
  } else {
    const TPairLegs pairLegs(search.PairTable(), singles.Resistances);
    if (partCount == 3) {
      if (r1Parts != 2) SearchSplit(partLegs, pairLegs, query, run);
      if (r1Parts != 1) SearchSplit(pairLegs, partLegs, query, run);
    } else {
      SearchSplit(pairLegs, pairLegs, query, run);
    }
  }
  return run.Result();
}

} // namespace kelmora
