// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <cstddef>
#include <vector>

#include "calc/network/fast/run_tasks.h"
#include "calc/network/search_run.h"

namespace kelmora::network_search {

// Runs task(0, run) and task(t, fork t) for each t of [1, width), on up to
// `width` threads: each fork goes on from run as it stands before any task
// starts, writes with writer(t − 1), and is joined into run once all have
// ended, so that run keeps what one run of every task would have kept.
//   RunForked(run, 1, writer, task) -> task(0, run) on the calling thread
template <class Writer, class Task>
void RunForked(TSearchRun& run, std::size_t width, Writer&& writer, Task&& task) {
  std::vector<TSearchRun> forks;
  forks.reserve(width - 1);
  for (std::size_t helper = 0; helper + 1 < width; ++helper) forks.push_back(run.Fork(writer(helper)));
  RunTasks(width, static_cast<int>(width), [&](std::size_t t) { task(t, t == 0 ? run : forks[t - 1]); });
  for (const TSearchRun& fork : forks) run.Join(fork);
}

} // namespace kelmora::network_search
