// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <iterator>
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

// The helpers are kept from run to run, and lent to runs on several threads
// at once and to runs within a task: each run ends with its tasks done.
TEST(RunTasks, HelpersKeptAndSharedAmongRuns) {
  const auto threadsOfTheProcess = [] {
    const std::filesystem::path tasks = "/proc/self/task";
    return std::distance(std::filesystem::directory_iterator(tasks), std::filesystem::directory_iterator());
  };
  RunTasks(16, 4, [](std::size_t) { Busy(); });
  const auto after = threadsOfTheProcess();
  for (int run = 0; run < 5; ++run) RunTasks(16, 4, [](std::size_t) { Busy(); });
  EXPECT_EQ(threadsOfTheProcess(), after) << "threads started anew";

  std::array<std::atomic<int>, 4 * 6> runs{};
  const auto nested = [&](std::size_t outer) {
    RunTasks(4, 3, [&, outer](std::size_t outerTask) {
      RunTasks(6, 3, [&, outer, outerTask](std::size_t t) {
        Busy();
        ++runs[(outer * 2 + outerTask % 2) * 6 + t];
      });
    });
  };
  {
    std::jthread beside([&] { nested(1); });
    nested(0);
  }
  for (std::size_t k = 0; k < runs.size(); ++k) EXPECT_EQ(runs[k].load(), 2) << "task " << k;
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
