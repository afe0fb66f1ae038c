// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <utility>

#include "calc/results_list.h"

namespace kelmora::testing {

// Whether every update batch of `list` is closed, as the list's observer
// sees it: a batch opened and closed now redraws the list at once, one
// opened inside a batch left open does not. The lines stay as they are;
// `onRedraw` is the list's redraw handler afterwards.
inline bool BatchesClosed(TResultsList& list, TResultsList::RedrawHandler onRedraw = {}) {
  bool redrawn = false;
  list.SetOnRedraw([&redrawn] { redrawn = true; });
  { const TUpdateBatch probe(list); }
  list.SetOnRedraw(std::move(onRedraw));
  return redrawn;
}

} // namespace kelmora::testing
