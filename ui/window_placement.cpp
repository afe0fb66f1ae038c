// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "ui/window_placement.h"

#include <algorithm>

namespace kelmora {
namespace {

// The start of a span of `length` at `start`, moved into [first, first + room).
int PlaceSpan(int start, int length, int first, int room) {
  return std::max(first, std::min(start, first + room - length));
}

} // namespace

QPoint PlaceOnScreen(const QRect& frame, const QRect& available) {
  return {PlaceSpan(frame.x(), frame.width(), available.x(), available.width()),
          PlaceSpan(frame.y(), frame.height(), available.y(), available.height())};
}

} // namespace kelmora
