// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <concepts>
#include <type_traits>

namespace kelmora {

// e = (value − reference) / reference, at the precision of the wider argument
// and never below double: extended where a result is ranked or its error
// column written, double where a search only estimates within its margin.
//   RelativeError(1230.0L, 1200.0f) -> 0.025;  RelativeError(0.25, 0.5) -> -0.5
template <std::floating_point Value, std::floating_point Reference>
constexpr auto RelativeError(Value value, Reference reference) {
  using T = std::common_type_t<Value, Reference, double>;
  return (static_cast<T>(value) - static_cast<T>(reference)) / static_cast<T>(reference);
}

} // namespace kelmora
