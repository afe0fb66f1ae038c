// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <array>
#include <atomic>
#include <cassert>
#include <cstddef>
#include <exception>
#include <thread>

#include "calc/network/helper_threads.h"

namespace kelmora {

// Runs steps of `width` tasks each, one step after the other: task(step, 0)
// … task(step, width − 1), then between(step) on the calling thread. The
// calling thread and up to width − 1 helpers take each step's tasks as they
// reach them, so that where the system does not run a helper soon (a busy
// host), the others do its tasks. Which thread runs a task never changes what
// it does. A task's exception ends the run and reaches the caller once every
// thread is done, and so does one of between(). Within a run the threads wait for each other by yielding: a
// sleeping thread, woken on a busy host, would wait for its turn once more.
// Where no helper comes, the calling thread runs every task.
//   RunTaskSteps(2, 2, task, between) -> task(0, 0) and task(0, 1), between(0),
//                                        task(1, 0) and task(1, 1), between(1)
template <class Task, class Between>
void RunTaskSteps(std::size_t steps, std::size_t width, Task&& task, Between&& between) {
  constexpr std::size_t kMaxSteps = 8;
  assert(steps <= kMaxSteps && width >= 1);
  std::atomic<std::size_t> ready{0}; // steps whose tasks may be taken
  std::array<std::atomic<std::size_t>, kMaxSteps> taken{};
  std::array<std::atomic<std::size_t>, kMaxSteps> done{};
  std::atomic<bool> failing{false};
  std::exception_ptr failure;
  const auto take = [&](std::size_t step) {
    for (std::size_t t; (t = taken[step].fetch_add(1)) < width;) {
      try {
        task(step, t);
      } catch (...) {
        if (!failing.exchange(true)) failure = std::current_exception();
      }
      done[step].fetch_add(1);
    }
  };
  const auto help = [&] {
    for (std::size_t step = 0; step < steps; ++step) {
      while (ready.load() <= step) std::this_thread::yield();
      take(step);
    }
  };
  const auto own = [&] {
    for (std::size_t step = 0; step < steps; ++step) {
      ready.store(step + 1);
      take(step);
      while (done[step].load() < width) std::this_thread::yield();
      if (!failing.load()) {
        try {
          between(step);
        } catch (...) {
          if (!failing.exchange(true)) failure = std::current_exception();
        }
      }
      if (failing.load()) {
        // Nothing more to take; the helpers run through the steps left.
        for (std::size_t later = step + 1; later < steps; ++later) taken[later].store(width);
        ready.store(steps);
        return;
      }
    }
  };
  WithHelpers(width - 1, help, own);
  if (failure) std::rethrow_exception(failure);
}

} // namespace kelmora
