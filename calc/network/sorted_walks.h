// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The walks of the network search over ascending sequences (the parts, their
// conductances, the table of all two-part networks): each visits exactly the
// entries whose value lies in a window that may narrow as it goes.

#include <algorithm>
#include <cstddef>
#include <limits>
#include <type_traits>
#include <vector>

namespace kelmora::network_search {

struct TWindow {
  double Lo; // inclusive
  double Hi; // inclusive, may be infinite
};

// A value as a key of type T holds it: itself, or rounded to single, where
// what lies beyond the singles becomes infinite.
template <class T> T RoundedTo(double value) {
  if constexpr (std::is_same_v<T, float>) {
    constexpr float kLargest = std::numeric_limits<float>::max();
    return value > kLargest ? std::numeric_limits<float>::infinity() : static_cast<float>(value);
  } else {
    return value;
  }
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

inline std::size_t LowerBound(const std::vector<double>& s, double wanted) {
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

} // namespace kelmora::network_search
