// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <stdexcept>

#include "calc/network/task_pairs.h"
#include "tests/support/without_threads.h"

namespace kelmora {
namespace {

// Every task runs once, and between(step) runs after both tasks of its step
// and before either of the next: each task sees the steps done so far. The
// tasks last a while, so that the helper takes some of them.
TEST(TaskPairs, EachTaskOnceAndEveryStepBeforeTheNext) {
  const auto busy = [] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(50);
    while (std::chrono::steady_clock::now() < until) {}
  };
  for (int run = 0; run < 100; ++run) {
    std::array<std::atomic<int>, 8> runs{};
    std::array<std::size_t, 8> seen{};
    std::atomic<std::size_t> stepsDone{0};
    std::array<std::size_t, 4> tasksAtBetween{};
    std::atomic<std::size_t> tasksDone{0};
    RunTaskPairs(
        4,
        [&](std::size_t step, std::size_t task) {
          ++runs[2 * step + task];
          seen[2 * step + task] = stepsDone.load();
          busy();
          ++tasksDone;
        },
        [&](std::size_t step) {
          tasksAtBetween[step] = tasksDone.load();
          ++stepsDone;
        });
    for (std::size_t k = 0; k < 8; ++k) {
      ASSERT_EQ(runs[k].load(), 1) << "task " << k % 2 << " of step " << k / 2 << ", run " << run;
      ASSERT_EQ(seen[k], k / 2) << "task " << k % 2 << " of step " << k / 2 << ", run " << run;
    }
    for (std::size_t step = 0; step < 4; ++step) ASSERT_EQ(tasksAtBetween[step], 2 * step + 2) << step;
  }
}

// A failing task, on either thread: its exception reaches the caller after
// the other task of its step, and no later step runs.
TEST(TaskPairs, AnExceptionEndsTheRun) {
  for (const std::size_t failing : {std::size_t{0}, std::size_t{1}}) {
    std::atomic<int> later{0};
    std::atomic<int> sameStep{0};
    const auto run = [&] {
      RunTaskPairs(
          3,
          [&](std::size_t step, std::size_t task) {
            if (step == 1 && task == failing) throw std::runtime_error("failed");
            if (step == 1) ++sameStep;
            if (step == 2) ++later;
          },
          [](std::size_t) {});
    };
    EXPECT_THROW(run(), std::runtime_error) << failing;
    EXPECT_EQ(sameStep.load(), 1) << failing;
    EXPECT_EQ(later.load(), 0) << failing;
  }
}

// Where no helper can be started, the calling thread runs every task and
// the steps in their order, rather than failing.
TEST(TaskPairs, WithoutAHelperTheCallerRunsEveryTask) {
#ifdef KELMORA_SANITIZED
  GTEST_SKIP() << "the sanitizers' shadow memory does not run under an address-space limit";
#else
  EXPECT_TRUE(testing::HoldsWithoutRoomForAThread([] {
    int tasks = 0;
    std::size_t betweens = 0;
    try {
      RunTaskPairs(3, [&](std::size_t, std::size_t) { ++tasks; }, [&](std::size_t step) { betweens += step + 1; });
    } catch (...) {
      return false;
    }
    return tasks == 6 && betweens == 6;
  }));
#endif
}

} // namespace
} // namespace kelmora
