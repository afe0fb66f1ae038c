// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/plan/plan_search.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/errors.h"

namespace kelmora {
namespace {

using TClock = std::chrono::steady_clock;
using TValues = std::vector<std::uint32_t>;

// Which rules rank first: the plan's own order, or the trade-off's, where the
// count of new values is a cap and rule 3 comes before rule 2.
enum class TOrder { NewFirst, MaxFirst };

class TBits {
public:
  explicit TBits(std::size_t size) : Words((size + 63) / 64, 0) {}
  bool Test(std::uint32_t v) const { return (Words[v >> 6] >> (v & 63)) & 1U; }
  void Set(std::uint32_t v) { Words[v >> 6] |= std::uint64_t{1} << (v & 63); }
  void Reset(std::uint32_t v) { Words[v >> 6] &= ~(std::uint64_t{1} << (v & 63)); }

private:
  std::vector<std::uint64_t> Words;
};

// A candidate with its have values taken out: what it costs.
struct TLine {
  TValues Cost;
  int Parts;
  long double Load;
  const std::string* Text;
  std::size_t Index;
};

struct TNeed {
  std::vector<TLine> Lines;  // those no other line of the need beats on every rule
  std::vector<TValues> Ways; // the distinct costs none of whose proper subsets is also a cost
};

struct TPrepared {
  const TPlanProblem* Problem;
  std::size_t ValueCount = 0;
  std::vector<TNeed> Needs;
  std::vector<std::size_t> ToCover; // needs that cost at least one new value whatever they take
};

// `a` beats `b` on every rule, so no best plan takes `b`: replacing it with
// `a` adds no value and worsens nothing, and fewer parts, a smaller text or a
// smaller index then decide. A smaller Load alone does not: the sum may round
// it away, and then the index decides.
bool Dominates(const TLine& a, const TLine& b) {
  if (a.Parts > b.Parts || a.Load > b.Load) return false;
  const int text = a.Text->compare(*b.Text);
  if (text > 0) return false;
  if (a.Parts == b.Parts && text == 0 && a.Index > b.Index) return false;
  return std::includes(b.Cost.begin(), b.Cost.end(), a.Cost.begin(), a.Cost.end());
}

// Subsets of a cost are looked up one by one; past this size only equal costs
// are compared, which keeps the work linear in the lines.
constexpr std::size_t kSubsetLookupSize = 8;

template <class F> void ForEachSubset(const TValues& set, bool proper, F&& f) {
  const std::size_t n = set.size();
  if (n > kSubsetLookupSize) {
    if (!proper) f(set);
    return;
  }
  const std::uint32_t all = (std::uint32_t{1} << n) - 1;
  TValues sub;
  for (std::uint32_t mask = 0; mask <= all; ++mask) {
    if (proper && mask == all) continue;
    sub.clear();
    for (std::size_t i = 0; i < n; ++i)
      if ((mask >> i) & 1U) sub.push_back(set[i]);
    f(sub);
  }
}

TNeed PrepareNeed(const std::vector<TPlanCandidate>& candidates, const std::vector<bool>& isHave,
                  std::size_t& valueCount) {
  std::vector<TLine> lines;
  lines.reserve(candidates.size());
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const TPlanCandidate& c = candidates[i];
    TLine line{{}, c.Parts, c.Load, &c.Text, i};
    for (const std::uint32_t v : c.Values) {
      valueCount = std::max<std::size_t>(valueCount, std::size_t{v} + 1);
      if (v >= isHave.size() || !isHave[v]) line.Cost.push_back(v);
    }
    std::sort(line.Cost.begin(), line.Cost.end());
    line.Cost.erase(std::unique(line.Cost.begin(), line.Cost.end()), line.Cost.end());
    lines.push_back(std::move(line));
  }
  std::map<TValues, std::vector<std::size_t>> byCost;
  for (std::size_t i = 0; i < lines.size(); ++i) byCost[lines[i].Cost].push_back(i);
  TNeed need;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    bool beaten = false;
    ForEachSubset(lines[i].Cost, false, [&](const TValues& sub) {
      if (beaten) return;
      const auto it = byCost.find(sub);
      if (it == byCost.end()) return;
      for (const std::size_t j : it->second)
        if (j != i && Dominates(lines[j], lines[i])) {
          beaten = true;
          return;
        }
    });
    if (!beaten) need.Lines.push_back(lines[i]);
  }
  std::map<TValues, bool> costs;
  for (const TLine& line : need.Lines) costs.emplace(line.Cost, true);
  for (const auto& [cost, unused] : costs) {
    bool minimal = true;
    ForEachSubset(cost, true, [&](const TValues& sub) { minimal = minimal && !costs.count(sub); });
    if (minimal) need.Ways.push_back(cost);
  }
  return need;
}

TPrepared Prepare(const TPlanProblem& problem) {
  TPrepared prepared;
  prepared.Problem = &problem;
  prepared.ValueCount = problem.IsHave.size();
  for (const auto& candidates : problem.Needs) {
    if (candidates.empty()) throw TKelmoraError::InvalidInput("A need of the plan has no candidate line");
    prepared.Needs.push_back(PrepareNeed(candidates, problem.IsHave, prepared.ValueCount));
  }
  for (std::size_t i = 0; i < prepared.Needs.size(); ++i)
    if (!prepared.Needs[i].Ways.front().empty()) prepared.ToCover.push_back(i);
  return prepared;
}

// The sum of Load in need order: the one way plans are summed, so that the
// bounds below, summing lower terms in the same order, stay below it.
long double SumInOrder(const std::vector<long double>& loads) {
  long double sum = 0;
  for (const long double load : loads) sum += load;
  return sum;
}

int CompareFigures(TOrder order, int partsA, long double maxA, long double sumA, int partsB, long double maxB,
                   long double sumB) {
  const auto cmp = [](auto a, auto b) { return a < b ? -1 : (b < a ? 1 : 0); };
  int c = order == TOrder::NewFirst ? cmp(partsA, partsB) : cmp(maxA, maxB);
  if (c == 0) c = order == TOrder::NewFirst ? cmp(maxA, maxB) : cmp(partsA, partsB);
  if (c == 0) c = cmp(sumA, sumB);
  return c;
}

bool Before(const TPlanProblem& problem, TOrder order, const TPlanChoice& a, const TPlanChoice& b) {
  if (order == TOrder::NewFirst && a.NewValues != b.NewValues) return a.NewValues < b.NewValues;
  const int c = CompareFigures(order, a.Parts, a.MaxLoad, a.SumLoad, b.Parts, b.MaxLoad, b.SumLoad);
  if (c != 0) return c < 0;
  for (std::size_t i = 0; i < a.Chosen.size(); ++i) {
    const int text = problem.Needs[i][a.Chosen[i]].Text.compare(problem.Needs[i][b.Chosen[i]].Text);
    if (text != 0) return text < 0;
  }
  return a.Chosen < b.Chosen;
}

// Stops the searches at the deadline or on a cancel, and reports progress.
class TStop {
public:
  TStop(TClock::time_point deadline, const TPlanHooks& hooks) : Deadline(deadline), Hooks(hooks) {}
  bool Now() {
    if (!Stopped) Stopped = TClock::now() >= Deadline || (Hooks.Cancelled && Hooks.Cancelled());
    return Stopped;
  }
  // Called at each step; looks at the clock every few hundred.
  bool Step() {
    if (Stopped) return true;
    return (++Steps & 255U) == 0 ? Now() : false;
  }
  void Report(double fraction) {
    fraction = std::clamp(fraction, 0.0, 1.0);
    if (Hooks.Progress && fraction > Reported) {
      Reported = fraction;
      Hooks.Progress(fraction);
    }
  }
  bool Stopped = false;

private:
  TClock::time_point Deadline;
  const TPlanHooks& Hooks;
  std::uint64_t Steps = 0;
  double Reported = -1;
};

// The best lines within a value set, exact on rules 2 to 5 in the given
// order: none when a need has no line within it.
std::optional<TPlanChoice> BestWithin(const TPrepared& prepared, TOrder order, const TBits& chosen) {
  const std::size_t n = prepared.Needs.size();
  std::vector<std::vector<const TLine*>> allowed(n);
  for (std::size_t i = 0; i < n; ++i) {
    for (const TLine& line : prepared.Needs[i].Lines)
      if (std::all_of(line.Cost.begin(), line.Cost.end(), [&](std::uint32_t v) { return chosen.Test(v); }))
        allowed[i].push_back(&line);
    if (allowed[i].empty()) return std::nullopt;
  }
  const auto keepIf = [&](auto&& keep) {
    for (auto& lines : allowed) std::erase_if(lines, [&](const TLine* l) { return !keep(*l, lines); });
  };
  const auto minParts = [](const std::vector<const TLine*>& lines) {
    int best = INT_MAX;
    for (const TLine* l : lines) best = std::min(best, l->Parts);
    return best;
  };
  const auto minLoad = [](const std::vector<const TLine*>& lines) {
    long double best = std::numeric_limits<long double>::infinity();
    for (const TLine* l : lines) best = std::min(best, l->Load);
    return best;
  };
  const auto fewestParts = [&] {
    std::vector<int> least(n);
    for (std::size_t i = 0; i < n; ++i) least[i] = minParts(allowed[i]);
    for (std::size_t i = 0; i < n; ++i) std::erase_if(allowed[i], [&](const TLine* l) { return l->Parts != least[i]; });
  };
  const auto smallestMax = [&] {
    long double worst = 0;
    for (const auto& lines : allowed) worst = std::max(worst, minLoad(lines));
    keepIf([&](const TLine& l, const auto&) { return l.Load <= worst; });
  };
  if (order == TOrder::NewFirst) {
    fewestParts();
    smallestMax();
  } else {
    smallestMax();
    fewestParts();
  }
  // Rules 4 and 5: the smallest sum is that of each need's least Load. Need by
  // need, the smallest text that keeps that sum with the later needs at their
  // least (a Load a little above the least can vanish in the rounding of the
  // sum); a text's least Load leaves the later needs the most room. Then, the
  // texts fixed, the smallest index the same way.
  std::vector<long double> loads(n);
  for (std::size_t i = 0; i < n; ++i) loads[i] = minLoad(allowed[i]);
  const long double sum = SumInOrder(loads);
  const auto keepsSum = [&](std::size_t i, long double load) {
    const long double kept = loads[i];
    loads[i] = load;
    const bool keeps = SumInOrder(loads) == sum;
    loads[i] = kept;
    return keeps;
  };
  std::vector<const std::string*> texts(n, nullptr);
  for (std::size_t i = 0; i < n; ++i) {
    std::map<std::string_view, long double> leastByText;
    for (const TLine* l : allowed[i]) {
      auto [it, inserted] = leastByText.try_emplace(*l->Text, l->Load);
      if (!inserted) it->second = std::min(it->second, l->Load);
    }
    for (const auto& [text, least] : leastByText)
      if (least == loads[i] || keepsSum(i, least)) {
        for (const TLine* l : allowed[i])
          if (*l->Text == text) texts[i] = l->Text;
        loads[i] = least;
        break;
      }
  }
  TPlanChoice choice;
  choice.Chosen.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const TLine* pick = nullptr;
    for (const TLine* l : allowed[i])
      if (*l->Text == *texts[i] && (!pick || l->Index < pick->Index) && (l->Load == loads[i] || keepsSum(i, l->Load)))
        pick = l;
    loads[i] = pick->Load;
    choice.Chosen[i] = pick->Index;
  }
  return ScorePlan(*prepared.Problem, std::move(choice.Chosen));
}

// What one node of a search knows about a need not yet met.
struct TOpenNeed {
  std::size_t Need;
  int Least;    // fewest new values it still costs
  int Ways;     // ways within the budget
  TValues Reach; // the new values those ways could add
};

// The packing bound: needs whose reachable new values share none each add
// their own; taken greedily, dearest first.
int PackingBound(std::vector<TOpenNeed>& open, TBits& used) {
  std::sort(open.begin(), open.end(), [](const TOpenNeed& a, const TOpenNeed& b) {
    return a.Least != b.Least ? a.Least > b.Least : a.Reach.size() < b.Reach.size();
  });
  int bound = 0;
  std::vector<std::uint32_t> marked;
  for (const TOpenNeed& o : open) {
    if (o.Least == 0) continue;
    if (std::any_of(o.Reach.begin(), o.Reach.end(), [&](std::uint32_t v) { return used.Test(v); })) continue;
    bound += o.Least;
    for (const std::uint32_t v : o.Reach) {
      used.Set(v);
      marked.push_back(v);
    }
  }
  for (const std::uint32_t v : marked) used.Reset(v);
  return bound;
}

int Missing(const TValues& cost, const TBits& chosen, TValues* missing = nullptr) {
  int count = 0;
  for (const std::uint32_t v : cost)
    if (!chosen.Test(v)) {
      ++count;
      if (missing) missing->push_back(v);
    }
  return count;
}

// A way's new values, packed in one word (sorted, each plus one, 16 bits
// apiece), and the need it serves; the key is 0 when they do not fit.
using TWitness = std::pair<std::uint64_t, std::uint32_t>;

std::uint64_t WitnessKey(const TValues& way, const TBits& chosen) {
  std::uint64_t key = 0;
  int size = 0;
  for (const std::uint32_t v : way)
    if (!chosen.Test(v)) {
      if (size == 4 || v >= 0xFFFF) return 0;
      key = key << 16 | (v + 1);
      ++size;
    }
  return key;
}

// The counting bound: a need met by the new values is met by a way whose
// new values form a set of them, and b new values hold C(b, k) sets of k.
// So at most the needs of the C(b, k) sets of k that serve the most needs,
// summed over k, can be met; fewer than are open, and the budget is short.
bool WitnessesSuffice(std::vector<TWitness>& witnesses, std::size_t open, int left) {
  if (std::any_of(witnesses.begin(), witnesses.end(), [](const TWitness& w) { return w.first == 0; })) return true;
  std::sort(witnesses.begin(), witnesses.end());
  witnesses.erase(std::unique(witnesses.begin(), witnesses.end()), witnesses.end());
  std::vector<std::vector<std::size_t>> served(5); // by the count of new values: needs a set serves
  for (std::size_t i = 0; i < witnesses.size();) {
    std::size_t j = i;
    while (j < witnesses.size() && witnesses[j].first == witnesses[i].first) ++j;
    const std::uint64_t key = witnesses[i].first;
    const std::size_t size = key >> 48 ? 4 : key >> 32 ? 3 : key >> 16 ? 2 : 1;
    served[size].push_back(j - i);
    i = j;
  }
  std::size_t reach = 0;
  for (std::size_t k = 1; k <= 4 && reach < open; ++k) {
    std::size_t sets = 1; // C(left, k), capped at the sets there are
    for (std::size_t t = 0; t < k; ++t)
      sets = static_cast<std::size_t>(left) > t ? sets * (static_cast<std::size_t>(left) - t) / (t + 1) : 0;
    auto& counts = served[k];
    sets = std::min(sets, counts.size());
    std::partial_sort(counts.begin(), counts.begin() + static_cast<std::ptrdiff_t>(sets), counts.end(),
                      std::greater<>());
    for (std::size_t t = 0; t < sets; ++t) reach += counts[t];
  }
  return reach >= open;
}

// The search over value sets that meet every need: within a budget of new
// values, each set found is handed to `found`, which says whether to stop.
// A way taken at a step is barred from the sets of the later ways of that
// step: a set containing it was already searched under it.
class TCoverSearch {
public:
  TCoverSearch(const TPrepared& prepared, TStop& stop)
      : Prepared(prepared), Stop(stop), Chosen(prepared.ValueCount), Barred(prepared.ValueCount),
        Scratch(prepared.ValueCount), Popularity(prepared.ValueCount, 0) {}

  // The bound at the root, with no budget.
  int RootBound() {
    std::vector<TOpenNeed> open;
    if (!Scan(INT_MAX / 2, open)) return INT_MAX / 2;
    return PackingBound(open, Scratch);
  }

  template <class F> void Run(int budget, F&& found) {
    Budget = budget;
    Done = false;
    Node(found);
  }

  // A quick set that meets every need: the most constrained need first, each
  // taking its way of fewest new values.
  TBits Greedy() {
    TBits chosen(Prepared.ValueCount);
    std::vector<std::size_t> order = Prepared.ToCover;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return Prepared.Needs[a].Ways.size() < Prepared.Needs[b].Ways.size();
    });
    for (const std::size_t i : order) {
      const TValues* best = nullptr;
      int least = INT_MAX;
      for (const TValues& way : Prepared.Needs[i].Ways) {
        const int m = Missing(way, chosen);
        if (m < least) {
          least = m;
          best = &way;
        }
      }
      for (const std::uint32_t v : *best) chosen.Set(v);
    }
    return chosen;
  }

  const TBits& Values() const { return Chosen; }
  int Count() const { return ChosenCount; }
  const TBits& BarredValues() const { return Barred; }
  bool Done = false;

private:
  // The needs not yet met, each with its fewest new values and its reach;
  // false when one cannot be met within the budget.
  bool Scan(int budget, std::vector<TOpenNeed>& open) {
    const int left = budget - ChosenCount;
    for (const std::size_t i : Prepared.ToCover) {
      TOpenNeed o{i, INT_MAX, 0, {}};
      bool met = false;
      for (const TValues& way : Prepared.Needs[i].Ways) {
        if (std::any_of(way.begin(), way.end(), [&](std::uint32_t v) { return Barred.Test(v); })) continue;
        const int m = Missing(way, Chosen);
        if (m == 0) {
          met = true;
          break;
        }
        if (m > left) continue;
        ++o.Ways;
        o.Least = std::min(o.Least, m);
        Witnesses.push_back({WitnessKey(way, Chosen), static_cast<std::uint32_t>(i)});
        for (const std::uint32_t v : way)
          if (!Chosen.Test(v) && !Scratch.Test(v)) {
            Scratch.Set(v);
            o.Reach.push_back(v);
          }
      }
      for (const std::uint32_t v : o.Reach) Scratch.Reset(v);
      if (met) continue;
      if (o.Ways == 0) return false;
      open.push_back(std::move(o));
    }
    return true;
  }

  bool Contains(const TValues& set, const TValues& extra) const {
    return std::all_of(set.begin(), set.end(), [&](std::uint32_t v) {
      return Chosen.Test(v) || std::find(extra.begin(), extra.end(), v) != extra.end();
    });
  }

  template <class F> void Node(F& found) {
    if (Stop.Step()) return;
    std::vector<TOpenNeed> open;
    Witnesses.clear();
    if (!Scan(Budget, open)) return;
    if (open.empty()) {
      Done = found(*this);
      return;
    }
    const int left = Budget - ChosenCount;
    // The need with fewest ways, before the packing bound reorders the list.
    const auto pickIt = std::min_element(open.begin(), open.end(), [](const TOpenNeed& a, const TOpenNeed& b) {
      return a.Ways != b.Ways ? a.Ways < b.Ways : a.Least > b.Least;
    });
    const std::size_t pick = pickIt->Need;
    for (const TOpenNeed& o : open)
      for (const std::uint32_t v : o.Reach) ++Popularity[v];
    std::vector<std::pair<TValues, int>> branches; // missing values, their popularity
    for (const TValues& way : Prepared.Needs[pick].Ways) {
      if (std::any_of(way.begin(), way.end(), [&](std::uint32_t v) { return Barred.Test(v); })) continue;
      TValues missing;
      if (Missing(way, Chosen, &missing) > left) continue;
      int popular = 0;
      for (const std::uint32_t v : missing) popular += Popularity[v];
      branches.emplace_back(std::move(missing), popular);
    }
    for (const TOpenNeed& o : open)
      for (const std::uint32_t v : o.Reach) --Popularity[v];
    if (PackingBound(open, Scratch) > left || !WitnessesSuffice(Witnesses, open.size(), left)) return;
    std::sort(branches.begin(), branches.end(), [](const auto& a, const auto& b) {
      if (a.first.size() != b.first.size()) return a.first.size() < b.first.size();
      if (a.second != b.second) return a.second > b.second;
      return a.first < b.first;
    });
    branches.erase(std::unique(branches.begin(), branches.end()), branches.end());
    std::vector<std::uint32_t> barredHere;
    const std::size_t barredSets = BarredSets.size();
    for (const auto& branch : branches) {
      const TValues& missing = branch.first;
      if (std::any_of(missing.begin(), missing.end(), [&](std::uint32_t v) { return Barred.Test(v); })) continue;
      if (std::any_of(BarredSets.begin(), BarredSets.end(), [&](const TValues& set) { return Contains(set, missing); }))
        continue;
      for (const std::uint32_t v : missing) Chosen.Set(v);
      ChosenCount += static_cast<int>(missing.size());
      Node(found);
      for (const std::uint32_t v : missing) Chosen.Reset(v);
      ChosenCount -= static_cast<int>(missing.size());
      if (Done || Stop.Stopped) break;
      if (missing.size() == 1) {
        Barred.Set(missing.front());
        barredHere.push_back(missing.front());
      } else {
        BarredSets.push_back(missing);
      }
    }
    for (const std::uint32_t v : barredHere) Barred.Reset(v);
    BarredSets.resize(barredSets);
  }

  const TPrepared& Prepared;
  TStop& Stop;
  TBits Chosen;
  int ChosenCount = 0;
  TBits Barred;
  std::vector<TValues> BarredSets;
  TBits Scratch;
  std::vector<int> Popularity;
  std::vector<TWitness> Witnesses;
  int Budget = 0;
};

// The search for rules 2 to 5 under a cap on new values: one line for each
// need in turn, the most constrained need first, its lines in rank order. A
// line is passed over when a line of the need already within the chosen
// values beats it on every rule. Bounds: each need not yet given a line
// takes its best within the budget left; the packing bound on new values.
class TCappedSearch {
public:
  TCappedSearch(const TPrepared& prepared, TStop& stop, TOrder order, int cap, TPlanChoice incumbent)
      : Prepared(prepared), Stop(stop), Order(order), Cap(cap), Best(std::move(incumbent)),
        Chosen(prepared.ValueCount), Scratch(prepared.ValueCount), Taken(prepared.Needs.size(), nullptr) {
    for (const TNeed& need : prepared.Needs) {
      std::vector<const TLine*> lines;
      for (const TLine& line : need.Lines) lines.push_back(&line);
      std::sort(lines.begin(), lines.end(), [&](const TLine* a, const TLine* b) { return Ranks(*a, *b); });
      Ranked.push_back(std::move(lines));
    }
  }

  // True when the whole search ran.
  bool Run() {
    Node();
    return !Stop.Stopped;
  }
  const TPlanChoice& Result() const { return Best; }

private:
  bool Ranks(const TLine& a, const TLine& b) const {
    const bool partsFirst = Order == TOrder::NewFirst;
    if (partsFirst && a.Parts != b.Parts) return a.Parts < b.Parts;
    if (a.Load != b.Load) return a.Load < b.Load;
    if (!partsFirst && a.Parts != b.Parts) return a.Parts < b.Parts;
    const int text = a.Text->compare(*b.Text);
    return text != 0 ? text < 0 : a.Index < b.Index;
  }

  void Leaf() {
    std::vector<std::size_t> chosen;
    for (const TLine* line : Taken) chosen.push_back(line->Index);
    TPlanChoice plan = ScorePlan(*Prepared.Problem, std::move(chosen));
    if (plan.NewValues <= Cap && Before(*Prepared.Problem, Order, plan, Best)) Best = std::move(plan);
  }

  void Node() {
    if (Stop.Step()) return;
    const std::size_t n = Prepared.Needs.size();
    const int left = Cap - ChosenCount;
    std::vector<long double> loads(n);
    std::vector<int> parts(n);
    int partsBound = 0;
    long double maxBound = 0;
    std::vector<TOpenNeed> open;
    std::size_t pick = n;
    int pickWays = INT_MAX;
    for (std::size_t i = 0; i < n; ++i) {
      if (Taken[i]) {
        partsBound += Taken[i]->Parts;
        maxBound = std::max(maxBound, Taken[i]->Load);
        loads[i] = Taken[i]->Load;
        parts[i] = Taken[i]->Parts;
        continue;
      }
      int leastParts = INT_MAX;
      long double leastLoad = std::numeric_limits<long double>::infinity();
      TOpenNeed o{i, INT_MAX, 0, {}};
      for (const TLine& line : Prepared.Needs[i].Lines) {
        const int m = Missing(line.Cost, Chosen);
        if (m > left) continue;
        ++o.Ways;
        o.Least = std::min(o.Least, m);
        leastParts = std::min(leastParts, line.Parts);
        leastLoad = std::min(leastLoad, line.Load);
        for (const std::uint32_t v : line.Cost)
          if (!Chosen.Test(v) && !Scratch.Test(v)) {
            Scratch.Set(v);
            o.Reach.push_back(v);
          }
      }
      for (const std::uint32_t v : o.Reach) Scratch.Reset(v);
      if (o.Ways == 0) return;
      partsBound += leastParts;
      maxBound = std::max(maxBound, leastLoad);
      loads[i] = leastLoad;
      parts[i] = leastParts;
      if (o.Ways < pickWays) {
        pickWays = o.Ways;
        pick = i;
      }
      open.push_back(std::move(o));
    }
    if (pick == n) {
      Leaf();
      return;
    }
    if (PackingBound(open, Scratch) > left) return;
    if (CompareFigures(Order, partsBound, maxBound, SumInOrder(loads), Best.Parts, Best.MaxLoad, Best.SumLoad) > 0)
      return;
    Branch(pick, left, parts, loads);
  }

  // The bound of a step that adds no value: the others' bounds stay, so it
  // is the node's with this need's line in place of its best.
  bool BeyondBest(std::size_t need, const TLine& line, const std::vector<int>& parts,
                  std::vector<long double>& loads) const {
    int partsBound = line.Parts;
    long double maxBound = line.Load;
    for (std::size_t i = 0; i < loads.size(); ++i)
      if (i != need) {
        partsBound += parts[i];
        maxBound = std::max(maxBound, loads[i]);
      }
    const long double kept = loads[need];
    loads[need] = line.Load;
    const long double sum = SumInOrder(loads);
    loads[need] = kept;
    return CompareFigures(Order, partsBound, maxBound, sum, Best.Parts, Best.MaxLoad, Best.SumLoad) > 0;
  }

  // Lines that add no value are each weighed by that bound before any step.
  // Ranked parts first, their bounds come in rank order too, so past the
  // first beyond the best plan none can lead to a better one; ranked Load
  // first they do not (fewer parts may follow at a Load below the others').
  void Branch(std::size_t need, int left, const std::vector<int>& parts, std::vector<long double>& loads) {
    std::vector<const TLine*> within;
    for (const TLine* line : Ranked[need])
      if (Missing(line->Cost, Chosen) == 0) within.push_back(line);
    TValues missing;
    bool withinBeyond = false;
    for (const TLine* line : Ranked[need]) {
      if (Stop.Stopped) break;
      missing.clear();
      const int m = Missing(line->Cost, Chosen, &missing);
      if (m > left) continue;
      if (m == 0 && (withinBeyond || BeyondBest(need, *line, parts, loads))) {
        withinBeyond = Order == TOrder::NewFirst;
        continue;
      }
      if (m > 0 && std::any_of(within.begin(), within.end(), [&](const TLine* w) { return Dominates(*w, *line); }))
        continue;
      for (const std::uint32_t v : missing) Chosen.Set(v);
      ChosenCount += m;
      Taken[need] = line;
      Node();
      Taken[need] = nullptr;
      for (const std::uint32_t v : missing) Chosen.Reset(v);
      ChosenCount -= m;
    }
  }

  const TPrepared& Prepared;
  TStop& Stop;
  TOrder Order;
  int Cap;
  TPlanChoice Best;
  TBits Chosen;
  int ChosenCount = 0;
  TBits Scratch;
  std::vector<const TLine*> Taken;
  std::vector<std::vector<const TLine*>> Ranked;
};

// The plan of rule 1 first: the fewest new values proven by searches of
// growing budget, stopping at the first value set that meets every need;
// then rules 2 to 5 under that count, from the best lines within that set.
TPlanOutcome Solve(const TPrepared& prepared, TStop& stop) {
  TPlanOutcome outcome;
  TCoverSearch search(prepared, stop);
  const TBits greedy = search.Greedy();
  outcome.Best = *BestWithin(prepared, TOrder::NewFirst, greedy);
  const int upper = outcome.Best.NewValues;
  int budget = std::min(search.RootBound(), upper);
  outcome.LowerBound = budget;
  if (stop.Now()) return outcome;
  const int start = budget;
  for (; budget < upper; ++budget) {
    std::optional<TPlanChoice> found;
    search.Run(budget, [&](const TCoverSearch& s) {
      found = BestWithin(prepared, TOrder::NewFirst, s.Values());
      return true;
    });
    if (stop.Stopped) return outcome;
    if (found) {
      outcome.Best = std::move(*found);
      break;
    }
    outcome.LowerBound = budget + 1;
    stop.Report(0.5 * (budget - start + 1) / (upper - start + 1));
  }
  outcome.LowerBound = outcome.Best.NewValues;
  stop.Report(0.5);
  TCappedSearch refine(prepared, stop, TOrder::NewFirst, outcome.Best.NewValues, outcome.Best);
  outcome.Proven = refine.Run();
  outcome.Best = refine.Result();
  if (outcome.Proven) stop.Report(1.0);
  return outcome;
}

std::size_t OwnBest(const std::vector<TPlanCandidate>& candidates) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < candidates.size(); ++i) {
    const TPlanCandidate& a = candidates[i];
    const TPlanCandidate& b = candidates[best];
    if (a.Load != b.Load ? a.Load < b.Load : (a.Parts != b.Parts ? a.Parts < b.Parts : a.Text < b.Text)) best = i;
  }
  return best;
}

std::size_t FirstAtMax(const TPlanProblem& problem, const TPlanChoice& plan) {
  for (std::size_t i = 0; i < plan.Chosen.size(); ++i)
    if (problem.Needs[i][plan.Chosen[i]].Load == plan.MaxLoad) return i;
  return 0;
}

} // namespace

TPlanChoice ScorePlan(const TPlanProblem& problem, std::vector<std::size_t> chosen) {
  TPlanChoice plan;
  TValues values;
  std::vector<long double> loads;
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    const TPlanCandidate& c = problem.Needs[i][chosen[i]];
    for (const std::uint32_t v : c.Values)
      if (v >= problem.IsHave.size() || !problem.IsHave[v]) values.push_back(v);
    plan.Parts += c.Parts;
    plan.MaxLoad = std::max(plan.MaxLoad, c.Load);
    loads.push_back(c.Load);
  }
  std::sort(values.begin(), values.end());
  plan.NewValues = static_cast<int>(std::unique(values.begin(), values.end()) - values.begin());
  plan.SumLoad = SumInOrder(loads);
  plan.Chosen = std::move(chosen);
  return plan;
}

TPlanOutcome SolvePlan(const TPlanProblem& problem, std::chrono::steady_clock::time_point deadline,
                       const TPlanHooks& hooks) {
  const TPrepared prepared = Prepare(problem);
  if (problem.Needs.empty()) return {ScorePlan(problem, {}), true, 0};
  TStop stop(deadline, hooks);
  return Solve(prepared, stop);
}

std::vector<TTradeOffPoint> TradeOff(const TPlanProblem& problem, std::chrono::steady_clock::time_point deadline,
                                     const TPlanHooks& hooks) {
  const TPrepared prepared = Prepare(problem);
  TStop stop(deadline, hooks);
  const TPlanOutcome best = Solve(prepared, stop);
  std::vector<TTradeOffPoint> points;
  if (!best.Proven) return points;
  std::vector<std::size_t> own;
  for (const auto& candidates : problem.Needs) own.push_back(OwnBest(candidates));
  const int last = ScorePlan(problem, own).NewValues;
  TPlanChoice incumbent = best.Best;
  for (int k = best.Best.NewValues; k <= last; ++k) {
    TCappedSearch search(prepared, stop, TOrder::MaxFirst, k, incumbent);
    const bool proven = search.Run();
    incumbent = search.Result();
    points.push_back({k, incumbent.MaxLoad, FirstAtMax(problem, incumbent), incumbent, proven});
    if (!proven) break;
    stop.Report(static_cast<double>(k - best.Best.NewValues + 1) / (last - best.Best.NewValues + 1));
  }
  return points;
}

} // namespace kelmora
