// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <QPoint>
#include <QRect>

namespace kelmora {

// Where a window whose frame is `frame` goes so that it lies within
// `available`, a screen's available geometry: where it is when it fits, else
// moved just far enough on each axis. A frame larger than `available` keeps
// its top left corner, and so its title bar, on the screen.
//   PlaceOnScreen({380, 406, 381, 220}, {0, 0, 1280, 1024}) -> (380, 406)
//   PlaceOnScreen({380, 406, 381, 220}, {0, 0, 640, 512})   -> (259, 292)
QPoint PlaceOnScreen(const QRect& frame, const QRect& available);

} // namespace kelmora
