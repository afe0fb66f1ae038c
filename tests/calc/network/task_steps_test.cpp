// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <stdexcept>

#include "calc/network/task_steps.h"
#include "tests/support/without_threads.h"

namespace kelmora {
namespace {

// Every task runs once, and between(step) runs after every task of its step
// and before any of the next: each task sees the steps done so far. The
// tasks last a while, so that the helpers take some of them.
TEST(TaskSteps, EachTaskOnceAndEveryStepBeforeTheNext) {
  const auto busy = [] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(50);
    while (std::chrono::steady_clock::now() < until) {}
  };
  constexpr std::size_t kSteps = 4;
  for (const std::size_t width : {std::size_t{1}, std::size_t{2}, std::size_t{5}}) {
    for (int run = 0; run < 40; ++run) {
      std::array<std::atomic<int>, kSteps * 5> runs{};
      std::array<std::size_t, kSteps * 5> seen{};
      std::atomic<std::size_t> stepsDone{0};
      std::array<std::size_t, kSteps> tasksAtBetween{};
      std::atomic<std::size_t> tasksDone{0};
      RunTaskSteps(
          kSteps, width,
          [&](std::size_t step, std::size_t task) {
            ++runs[width * step + task];
            seen[width * step + task] = stepsDone.load();
            busy();
            ++tasksDone;
          },
          [&](std::size_t step) {
            tasksAtBetween[step] = tasksDone.load();
            ++stepsDone;
          });
      for (std::size_t k = 0; k < kSteps * width; ++k) {
        ASSERT_EQ(runs[k].load(), 1) << "task " << k % width << " of step " << k / width << ", width " << width;
        ASSERT_EQ(seen[k], k / width) << "task " << k % width << " of step " << k / width << ", width " << width;
      }
      for (std::size_t step = 0; step < kSteps; ++step) ASSERT_EQ(tasksAtBetween[step], width * (step + 1)) << step;
    }
  }
}

// A failing task, on any thread: its exception reaches the caller after the
// other tasks of its step, and no later step runs.
TEST(TaskSteps, AnExceptionEndsTheRun) {
  constexpr std::size_t kWidth = 3;
  for (std::size_t failing = 0; failing < kWidth; ++failing) {
    std::atomic<int> later{0};
    std::atomic<int> sameStep{0};
    const auto run = [&] {
      RunTaskSteps(
          3, kWidth,
          [&](std::size_t step, std::size_t task) {
            if (step == 1 && task == failing) throw std::runtime_error("failed");
            if (step == 1) ++sameStep;
            if (step == 2) ++later;
          },
          [](std::size_t) {});
    };
    EXPECT_THROW(run(), std::runtime_error) << failing;
    EXPECT_EQ(sameStep.load(), static_cast<int>(kWidth) - 1) << failing;
    EXPECT_EQ(later.load(), 0) << failing;
  }
}

// Where no helper can be started, the calling thread runs every task and
// the steps in their order, rather than failing.
TEST(TaskSteps, WithoutAHelperTheCallerRunsEveryTask) {
#ifdef KELMORA_SANITIZED
  GTEST_SKIP() << "the sanitizers' shadow memory does not run under an address-space limit";
#else
  EXPECT_TRUE(testing::HoldsWithoutRoomForAThread([] {
    std::atomic<int> tasks{0}; // atomic all the same, should a helper start after all
    std::size_t betweens = 0;
    try {
      RunTaskSteps(3, 4, [&](std::size_t, std::size_t) { ++tasks; }, [&](std::size_t step) { betweens += step + 1; });
    } catch (...) {
      return false;
    }
    return tasks.load() == 12 && betweens == 6;
  }));
#endif
}

} // namespace
} // namespace kelmora
