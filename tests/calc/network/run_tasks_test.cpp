// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "calc/network/run_tasks.h"
#include "tests/support/without_threads.h"

namespace kelmora {
namespace {

void Busy() {
  const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(50);
  while (std::chrono::steady_clock::now() < until) {}
}

// Every task runs once whatever the threads, fewer or more than the tasks;
// with more than one thread the tasks are shared out.
TEST(RunTasks, EachTaskOnceOnUpToTheThreadsAskedFor) {
  for (const int threads : {1, 3, 12}) {
    std::array<std::atomic<int>, 9> runs{};
    std::mutex guard;
    std::set<std::thread::id> ran;
    RunTasks(runs.size(), threads, [&](std::size_t t) {
      ++runs[t];
      Busy();
      const std::lock_guard lock(guard);
      ran.insert(std::this_thread::get_id());
    });
    for (std::size_t t = 0; t < runs.size(); ++t) ASSERT_EQ(runs[t].load(), 1) << "task " << t << ", " << threads;
    EXPECT_LE(ran.size(), static_cast<std::size_t>(threads));
    if (threads == 1) {
      EXPECT_EQ(*ran.begin(), std::this_thread::get_id());
    }
  }
  RunTasks(0, 4, [](std::size_t) { FAIL() << "no task to run"; });
}

// A failing task's exception reaches the caller after every other task ran.
TEST(RunTasks, AnExceptionReachesTheCallerOnceAllRan) {
  for (const int threads : {1, 4}) {
    std::atomic<int> ran{0};
    const auto run = [&] {
      RunTasks(6, threads, [&](std::size_t t) {
        Busy();
        ++ran;
        if (t == 2) throw std::runtime_error("failed");
      });
    };
    EXPECT_THROW(run(), std::runtime_error) << threads;
    EXPECT_EQ(ran.load(), 6) << threads;
  }
}

// Where no helper can be started, the calling thread runs every task.
TEST(RunTasks, WithoutHelpersTheCallerRunsEveryTask) {
#ifdef KELMORA_SANITIZED
  GTEST_SKIP() << "the sanitizers' shadow memory does not run under an address-space limit";
#else
  EXPECT_TRUE(testing::HoldsWithoutRoomForAThread([] {
    int tasks = 0;
    try {
      RunTasks(5, 4, [&](std::size_t) { ++tasks; });
    } catch (...) {
      return false;
    }
    return tasks == 5;
  }));
#endif
}

} // namespace
} // namespace kelmora
