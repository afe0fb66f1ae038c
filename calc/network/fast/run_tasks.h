// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "calc/network/fast/helper_threads.h"

namespace kelmora {

// The threads worth starting for independent searches: the system's cores, at most eight.
inline int AvailableThreads() { return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)); }

// Runs task(0) … task(count − 1), each once, on the calling thread and up to
// `threads` − 1 helpers, each taking the next task left; where no helper can
// come, the calling thread runs them all. Which thread runs a task never
// changes what it does. A helper that runs out of memory (std::bad_alloc)
// stops helping, and its task runs again on the calling thread once the
// others are done, so that a search short of memory goes on with fewer
// threads, down to one: a task starts afresh whatever a run of it that failed
// left. The exception of the lowest task that failed reaches the caller once
// every task has run.
//   RunTasks(3, 2, task) -> task(0), task(1), task(2), two at a time
template <class Task> void RunTasks(std::size_t count, int threads, Task&& task) {
  if (count == 0) return;
  std::atomic<std::size_t> next{0};
  std::mutex failing;
  std::exception_ptr failure;
  std::size_t failed = count; // the task of `failure`
  const auto fail = [&](std::size_t t) {
    const std::lock_guard lock(failing);
    if (t < failed) {
      failure = std::current_exception();
      failed = t;
    }
  };
  std::vector<bool> again(count); // the tasks a helper left for lack of memory
  const auto own = [&] {
    for (std::size_t t; (t = next.fetch_add(1)) < count;) {
      try {
        task(t);
      } catch (...) {
        fail(t);
      }
    }
  };
  const auto help = [&] {
    for (std::size_t t; (t = next.fetch_add(1)) < count;) {
      try {
        task(t);
      } catch (const std::bad_alloc&) {
        const std::lock_guard lock(failing);
        again[t] = true;
        return;
      } catch (...) {
        fail(t);
      }
    }
  };
  WithHelpers(std::min<std::size_t>(count, static_cast<std::size_t>(std::max(threads, 1))) - 1, help, own);
  for (std::size_t t = 0; t < count; ++t) {
    if (!again[t]) continue;
    try {
      task(t);
    } catch (...) {
      fail(t);
    }
  }
  if (failure) std::rethrow_exception(failure);
}

} // namespace kelmora
