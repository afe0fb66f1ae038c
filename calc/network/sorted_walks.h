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
// one at the window, as the lower bound of a value inside it is, reads only
// the entries in it and one beyond each end. Returns the entries read.
template <class Key, class Value, class Window, class Visit>
std::size_t VisitWindow(std::size_t first, std::size_t size, std::size_t start, Key&& key, Value&& value,
                        Window&& window, Visit&& visit) {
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
  std::size_t steps = 0;
  start = std::clamp(start, first, size);
  for (std::size_t k = start; k-- > first;) {
    ++steps;
    const TKey at = key(k);
    if (at > hi) continue;
    if (at < lo) break;
    check(k);
  }
  for (std::size_t k = start; k < size; ++k) {
    ++steps;
    const TKey at = key(k);
    if (at < lo) continue;
    if (at > hi) break;
    check(k);
  }
  return steps;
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

// The first index in [lo, hi] whose key is not below `wanted` (hi for none),
// galloping from `hint` in whichever direction the answer lies: a walk whose
// crossing moves a little costs O(log of the move).
template <class Key, class T> std::size_t Gallop(Key&& key, std::size_t lo, std::size_t hi, std::size_t hint, T wanted) {
  hint = std::clamp(hint, lo, hi);
  if (hint == hi || key(hint) >= wanted) return GallopDown(key, lo, hint, wanted);
  // key(hint) < wanted: the answer lies above hint.
  std::size_t below = hint; // known below the answer
  std::size_t step = 1;
  while (hi - below > step && key(below + step) < wanted) {
    below += step;
    step *= 2;
  }
  std::size_t top = std::min(hi, below + step); // no earlier than the answer
  return GallopDown(key, below + 1, top, wanted);
}

inline std::size_t LowerBound(const std::vector<double>& s, double wanted) {
  return static_cast<std::size_t>(std::lower_bound(s.begin(), s.end(), wanted) - s.begin());
}

// Walks the outer elements of a sequence outward from `start`: up from start
// while up(k) holds, then down from start − 1 while down(k) holds. A walk
// starts where the best networks are and stops each direction at the first
// element whose networks all lie beyond the window, so that the elements
// walked are those that can still compete, however far the window reaches.
// Returns the elements read.
template <class Up, class Down>
std::size_t WalkOutward(std::size_t first, std::size_t size, std::size_t start, Up&& up, Down&& down) {
  std::size_t steps = 0;
  start = std::clamp(start, first, size);
  for (std::size_t k = start; k < size && (++steps, up(k));) ++k;
  for (std::size_t k = start; k-- > first && (++steps, down(k));) {}
  return steps;
}

// Visits the pairs i ≤ j of an ascending sequence s from `first` on whose sum
// lies in window(); target is the sum the pairs are meant to meet. The larger
// member j walks outward from target / 2, where the good pairs are (from the
// end of the sequence when the target lies beyond it), and each direction
// ends where no pair of its j can reach the window: s[first] + s[j] above it
// going up, 2 s[j] below it going down. The partner i, which falls as j
// rises, is found by galloping from the last one, and its window is visited
// from the crossing outward. Returns the entries read.
template <class Window, class Visit>
std::size_t JoinSums(const std::vector<double>& s, std::size_t first, double target, Window&& window, Visit&& visit) {
  const std::size_t n = s.size();
  if (first >= n) return 0;
  const auto at = [&s](std::size_t k) { return s[k]; };
  std::size_t steps = 0;
  const auto partners = [&](std::size_t j, std::size_t& crossing) {
    const double y = s[j];
    crossing = Gallop(at, first, j + 1, crossing, target - y);
    const auto sum = [&s, y](std::size_t k) { return s[k] + y; };
    steps += VisitWindow(first, j + 1, crossing, sum, sum, window, [&](std::size_t k, double value) { visit(k, j, value); });
  };
  const std::size_t middle = LowerBound(s, target / 2);
  std::size_t upCrossing = middle;
  std::size_t downCrossing = middle;
  steps += WalkOutward(
      first, n, middle,
      [&](std::size_t j) {
        if (s[j] + s[first] > window().Hi) return false;
        partners(j, upCrossing);
        return true;
      },
      [&](std::size_t j) {
        if (2 * s[j] < window().Lo) return false;
        partners(j, downCrossing);
        return true;
      });
  return steps;
}

} // namespace kelmora::network_search
