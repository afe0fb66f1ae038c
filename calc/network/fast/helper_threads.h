// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <cstddef>
#include <functional>

namespace kelmora {

// Runs own() on the calling thread while up to `helpers` threads each run
// help() once, and returns when own() and every help() that began have
// returned; help() may not begin at all, so own() must see the work done
// without it. The threads are started at their first use and kept to the
// end of the process: starting seven took 0.6 ms here, each search several
// times. No thread is started where the address space lacks room for its
// stack and for the work beside it; where none can be, and in a process
// forked from one that used them, only own() runs; such a child ends, exit()
// included, without touching its parent's threads. Neither function may throw.
void WithHelpers(std::size_t helpers, const std::function<void()>& help, const std::function<void()>& own);

} // namespace kelmora
