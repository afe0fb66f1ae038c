// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>

#include "calc/network/helper_threads.h"

namespace kelmora {

// The threads worth starting for independent searches: the system's cores, at most eight.
inline int AvailableThreads() { return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)); }

// Runs task(0) … task(count − 1), each once, on the calling thread and up to
// `threads` − 1 helpers, each taking the next task left; where no helper can
// come, the calling thread runs them all. Which thread runs a task never
// changes what it does. The first exception of a task reaches the caller once
// every task has run.
//   RunTasks(3, 2, task) -> task(0), task(1), task(2), two at a time
template <class Task> void RunTasks(std::size_t count, int threads, Task&& task) {
  if (count == 0) return;
  std::atomic<std::size_t> next{0};
  std::mutex failing;
  std::exception_ptr failure;
  const auto work = [&] {
    for (std::size_t t; (t = next.fetch_add(1)) < count;) {
      try {
        task(t);
      } catch (...) {
        const std::lock_guard lock(failing);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  WithHelpers(std::min<std::size_t>(count, static_cast<std::size_t>(std::max(threads, 1))) - 1, work, work);
  if (failure) std::rethrow_exception(failure);
}

} // namespace kelmora
