// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <array>
#include <atomic>
#include <cassert>
#include <cstddef>
#include <exception>
#include <optional>
#include <system_error>
#include <thread>

namespace kelmora {

// Runs steps of two tasks each, one step after the other: task(step, 0) and
// task(step, 1), then between(step) on the calling thread. The calling thread
// and a helper take each step's tasks as they reach them, so that where the
// system does not run the helper soon (a busy host), the calling thread does
// both tasks itself. Which thread runs a task never changes what it does. A
// task's exception ends the run and reaches the caller once both threads are
// done. The threads wait for each other by yielding: a sleeping thread, woken
// on a busy host, would wait for its turn once more. Where no helper can be
// started, the calling thread runs every task.
//   RunTaskPairs(2, task, between) -> task(0, 0) and task(0, 1), between(0),
//                                     task(1, 0) and task(1, 1), between(1)
template <class Task, class Between> void RunTaskPairs(std::size_t steps, Task&& task, Between&& between) {
  constexpr std::size_t kMaxSteps = 8;
  assert(steps <= kMaxSteps);
  std::atomic<std::size_t> ready{0}; // steps whose tasks may be taken
  std::array<std::atomic<std::size_t>, kMaxSteps> taken{};
  std::array<std::atomic<std::size_t>, kMaxSteps> done{};
  std::atomic<bool> failing{false};
  std::exception_ptr failure;
  const auto take = [&](std::size_t step) {
    for (std::size_t t; (t = taken[step].fetch_add(1)) < 2;) {
      try {
        task(step, t);
      } catch (...) {
        if (!failing.exchange(true)) failure = std::current_exception();
      }
      done[step].fetch_add(1);
    }
  };
  {
    std::optional<std::jthread> helper;
    try {
      helper.emplace([&] {
        for (std::size_t step = 0; step < steps; ++step) {
          while (ready.load() <= step) std::this_thread::yield();
          take(step);
        }
      });
    } catch (const std::system_error&) {
      // No thread to be had (its stack's address space, say): the calling
      // thread takes every task.
    }
    for (std::size_t step = 0; step < steps; ++step) {
      ready.store(step + 1);
      take(step);
      while (done[step].load() < 2) std::this_thread::yield();
      if (failing.load()) {
        // Nothing more to take; the helper runs through the steps left.
        for (std::size_t later = step + 1; later < steps; ++later) taken[later].store(2);
        ready.store(steps);
        break;
      }
      between(step);
    }
  }
  if (failure) std::rethrow_exception(failure);
}

} // namespace kelmora
