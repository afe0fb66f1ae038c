// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "tests/support/parts_reference.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "calc/error_column.h"
#include "calc/ratio_text.h"
#include "engine/errors.h"
#include "engine/find_preferred.h"
#include "engine/float_rules.h"
#include "engine/value_text.h"

namespace kelmora::checks {
namespace {

// Produces the expected lines of the parts pages from one sorted list without duplicates. AllParts
// makes that list, ReferenceAround finds the neighbours of a value in it, and each page function
// walks a stretch of the list, asks ReferenceAround for the matching second part, and formats what
// passes the limit. The lines are sorted as text at the end, so the order of a walk does not
// matter to the result. The lists handed to these functions must be ascending, and ReferenceAround
// needs at least one entry.
constexpr long double kBoundFactor = 2.01L;

bool Within(float value, const std::optional<TPartsRange>& range) {
  return !range || (value >= range->Min && value <= range->Max);
}

std::vector<std::string> Sorted(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Gives the place of a part that is in the list; for another value it would be the place of the
// next larger one.
std::size_t IndexOf(const std::vector<float>& parts, float part) {
  return static_cast<std::size_t>(std::lower_bound(parts.begin(), parts.end(), part) - parts.begin());
}

std::string PairLine(float e, float r1, float r2) {
  return ErrorColumn(e, ".") + '\t' + FormatValue(r1) + '\t' + FormatValue(r2);
}

} // namespace

std::vector<float> AllParts(SeriesMask mask, const std::vector<float>& stock, const std::optional<TPartsRange>& range) {
  std::vector<float> parts;
  for (int exponent = -48; exponent <= 38; ++exponent) {
    for (int index = PrefTableFirst; index < PrefTableLast; ++index) {
      if ((PrefEntry(index) & mask) == 0) continue;
      const float value = SeriesValue(index, exponent);
      // The exponents reach past both ends of single precision, so values that round to zero or
      // overflow to infinity are dropped here.
      if (value > 0 && std::isfinite(value) && Within(value, range)) parts.push_back(value);
    }
  }
  for (const float value : stock) {
    if (Within(value, range)) parts.push_back(value);
  }
  std::sort(parts.begin(), parts.end());
  // unique removes only adjacent duplicates, so the sort has to come first; a stock value that is
  // also a series value is left once.
  parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
  return parts;
}

TPartTriple ReferenceAround(const std::vector<float>& parts, float value) {
  const auto atOrAbove = std::lower_bound(parts.begin(), parts.end(), value);
  const auto above = std::upper_bound(parts.begin(), parts.end(), value);
  const std::optional<float> lower = atOrAbove == parts.begin() ? std::nullopt : std::optional(*(atOrAbove - 1));
  const std::optional<float> upper = above == parts.end() ? std::nullopt : std::optional(*above);
  // The two searches end at different places exactly when the value itself is in the list.
  if (atOrAbove != above) return {lower, value, upper};
  // With no part below, a list that is not empty must have one above, so the dereference holds.
  if (!lower) return {lower, *upper, upper};
  if (!upper) return {lower, *lower, upper};
  const double below = static_cast<double>(value) - *lower;
  const double beyond = static_cast<double>(*upper) - value;
  // The strict comparison sends ties down: 5 between 4 and 6 gives 4.
  return {lower, below > beyond ? *upper : *lower, upper};
}

std::vector<std::string> ReferenceNearest(const std::vector<float>& parts, float d) {
  const TPartTriple around = ReferenceAround(parts, d);
  const auto line = [d](float part) { return ErrorColumn(PercentError(part, d), ".") + '\t' + FormatValue(part); };
  std::vector<std::string> lines{line(around.Nearest)};
  // Nearest is often one of the two neighbours; the checks keep that part from being listed twice.
  if (around.Lower && *around.Lower != around.Nearest) lines.push_back(line(*around.Lower));
  if (around.Upper && *around.Upper != around.Nearest) lines.push_back(line(*around.Upper));
  return Sorted(lines);
}

std::vector<std::string> ReferenceSeries(const std::vector<float>& parts, float d, float limit) {
  // The larger part of a series pair that meets d is at least d / 2, so the walk can stop a little
  // below that: for d = 100 at about 49.75.
  const float bound = Store(d / kBoundFactor);
  std::vector<std::string> lines;
  // Down the list from the nearest part to the last one above the bound.
  for (std::size_t i = IndexOf(parts, ReferenceAround(parts, d).Nearest) + 1; i-- > 0 && parts[i] > bound;) {
    const float p = parts[i];
    if (!(d > p)) continue;
    // The partner is the part nearest to what p leaves over: d = 100 and p = 68 ask for 32, and a
    // nearest part of 33 gives the sum 101.
    const float q = ReferenceAround(parts, Store(static_cast<long double>(d) - p)).Nearest;
    const float a = std::max(p, q);
    const float b = std::min(p, q);
    const float e = PercentError(static_cast<long double>(a) + b, d);
    if (std::fabs(e) < limit) lines.push_back(PairLine(e, a, b));
  }
  return Sorted(lines);
}

std::vector<std::string> ReferenceParallel(const std::vector<float>& parts, float d, float limit) {
  // The smaller part of a parallel pair that meets d is at most 2d, so the walk ends just above
  // that, at about 201 for d = 100.
  const float bound = Store(kBoundFactor * d);
  std::vector<std::string> lines;
  for (std::size_t i = IndexOf(parts, ReferenceAround(parts, d).Nearest); i < parts.size() && parts[i] < bound; ++i) {
    const float p = parts[i];
    if (!(p > d)) continue;
    // Solves p | y = d: d = 100 and p = 150 give 15000 / 50 = 300. Skipping p <= d above keeps the
    // divisor positive.
    const float y = Store(static_cast<long double>(d) * p / (static_cast<long double>(p) - d));
    const float q = ReferenceAround(parts, y).Nearest;
    const float a = std::min(p, q);
    const float b = std::max(p, q);
    const float e = PercentError(static_cast<long double>(a) * b / (static_cast<long double>(a) + b), d);
    if (std::fabs(e) < limit) lines.push_back(PairLine(e, a, b));
  }
  return Sorted(lines);
}

std::vector<std::string> ReferenceDivider(const std::vector<float>& parts, const TDividerTexts& texts, float limit) {
  const float r = Store(Divide(ReadRatioText(texts.Ratio, "."), ReadRatioText(texts.RatioDivisor, ".")));
  const float roMax = ParseValue(texts.RoMax);
  const float roMin = ParseValue(texts.RoMin);
  // Up the list from the part below RoMin / r (the first part when none is)
  // up to the last one below the part above RoMax / r (the last part when none is).
  const TPartTriple first = ReferenceAround(parts, Store(Divide(roMin, r)));
  const std::optional<float> end = ReferenceAround(parts, Store(Divide(roMax, r))).Upper;
  std::vector<std::string> lines;
  for (std::size_t i = IndexOf(parts, first.Lower.value_or(first.Nearest)); i < parts.size() && (!end || parts[i] < *end); ++i) {
    const float r1 = parts[i];
    // Solves r = R2 / (R1 + R2) for R2: r = 0.25 and R1 = 300 give -75 / -0.75 = 100. The output
    // resistance is then R1 × r = 75, which is why the walk's ends are RoMin and RoMax divided by
    // r.
    const TPartTriple around = ReferenceAround(parts, Store(-static_cast<long double>(r) * r1 / (static_cast<long double>(r) - 1)));
    std::vector<float> candidates;
    if (around.Lower) candidates.push_back(*around.Lower);
    // Nearest is added only when it differs from both neighbours, that is, when the wanted R2 is
    // itself a part.
    if (around.Nearest != around.Lower && around.Nearest != around.Upper) candidates.push_back(around.Nearest);
    if (around.Upper) candidates.push_back(*around.Upper);
    for (const float r2 : candidates) {
      const float ro = Store(Divide(static_cast<long double>(r1) * r2, static_cast<long double>(r1) + r2));
      if (ro < roMin || ro > roMax) continue;
      const float err = PercentError(Store(Divide(r2, static_cast<long double>(r1) + r2)), r);
      if (std::fabs(err) >= limit) continue;
      lines.push_back(DividerErrorColumn(err, ".") + '\t' + FormatValue(r1) + '\t' + FormatValue(r2) + '\t' + FormatValue(ro));
    }
  }
  return Sorted(lines);
}

} // namespace kelmora::checks
