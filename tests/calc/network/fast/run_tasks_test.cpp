// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <mutex>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "calc/network/fast/run_tasks.h"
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

// Of several failing tasks the lowest one's exception reaches the caller,
// whichever thread ran into its failure first.
TEST(RunTasks, TheLowestFailingTasksExceptionReachesTheCaller) {
  for (const int threads : {1, 2, 4}) {
    for (int round = 0; round < 20; ++round) {
      try {
        RunTasks(5, threads, [](std::size_t t) {
          if (t == 1 || t == 3) throw std::runtime_error("task " + std::to_string(t));
          Busy();
        });
        FAIL() << "no exception, " << threads << " threads";
      } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "task 1") << threads << " threads";
      }
    }
  }
}

// A helper that runs out of memory leaves its task to the calling thread,
// which runs it once the others are done: fewer threads, not a failure.
// Running out of memory on the calling thread itself is the failure.
TEST(RunTasks, AHelperOutOfMemoryLeavesItsTaskToTheCaller) {
  const std::thread::id caller = std::this_thread::get_id();
  std::array<std::atomic<int>, 12> done{};
  RunTasks(done.size(), 4, [&](std::size_t t) {
    Busy();
    if (std::this_thread::get_id() != caller) throw std::bad_alloc();
    ++done[t];
  });
  for (std::size_t t = 0; t < done.size(); ++t) EXPECT_EQ(done[t].load(), 1) << "task " << t;
  EXPECT_THROW(RunTasks(6, 4, [](std::size_t t) {
                 if (t == 4) throw std::bad_alloc();
               }),
               std::bad_alloc);
}

int ThreadsOfTheProcess() {
  const std::filesystem::path tasks = "/proc/self/task";
  return static_cast<int>(std::distance(std::filesystem::directory_iterator(tasks), std::filesystem::directory_iterator()));
}

// Never more at work than asked for, however many helpers an earlier run left.
TEST(RunTasks, NeverMoreAtWorkThanAsked) {
  RunTasks(64, 8, [](std::size_t) { Busy(); });
  for (const int threads : {1, 2, 3, 4, 6}) {
    std::atomic<int> atWork{0};
    std::atomic<int> most{0};
    RunTasks(24, threads, [&](std::size_t) {
      const int now = ++atWork;
      for (int seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {}
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      --atWork;
    });
    EXPECT_LE(most.load(), threads) << threads << " threads asked for";
  }
}

// In a process of its own, started afresh: a run on four threads starts three helpers.
TEST(RunTasks, AFreshProcessStartsTheHelpersAsked) {
  if (std::getenv("KELMORA_FRESH_PROCESS")) {
    const int before = ThreadsOfTheProcess();
    RunTasks(16, 4, [](std::size_t) { Busy(); });
    std::exit(ThreadsOfTheProcess() - before);
  }
  std::cout.flush();
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Its own report is not this one's.
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) dup2(quiet, STDOUT_FILENO);
    setenv("KELMORA_FRESH_PROCESS", "1", 1);
    execl("/proc/self/exe", "run_tasks_test", "--gtest_filter=RunTasks.AFreshProcessStartsTheHelpersAsked", nullptr);
    _exit(99);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3) << "threads added";
}

// Waits for a child up to ten seconds, and ends it if it did not end by then;
// its status, or -1 for a child that had to be ended.
int StatusOfChild(pid_t child) {
  for (int wait = 0; wait < 1000; ++wait) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return -1;
}

// A child forked from a process whose helpers have started has none of them:
// its runs are its own thread's alone, and it ends as any process does.
TEST(RunTasks, AForkedChildWorksAloneAndEnds) {
  RunTasks(16, 4, [](std::size_t) { Busy(); });
  std::cout.flush();
  std::fflush(nullptr);
  const pid_t alone = fork();
  ASSERT_GE(alone, 0);
  if (alone == 0) {
    const std::thread::id own = std::this_thread::get_id();
    std::atomic<int> elsewhere{0};
    RunTasks(16, 8, [&](std::size_t) {
      Busy();
      if (std::this_thread::get_id() != own) ++elsewhere;
    });
    _exit(elsewhere == 0 && ThreadsOfTheProcess() == 1 ? 0 : 1);
  }
  const int aloneStatus = StatusOfChild(alone);
  EXPECT_TRUE(WIFEXITED(aloneStatus) && WEXITSTATUS(aloneStatus) == 0) << "status " << aloneStatus;

  const pid_t leaving = fork();
  ASSERT_GE(leaving, 0);
  if (leaving == 0) std::exit(0); // the destructors of a normal end
  const int leavingStatus = StatusOfChild(leaving);
  EXPECT_TRUE(leavingStatus != -1) << "the child hung at its end";
  EXPECT_TRUE(WIFEXITED(leavingStatus) && WEXITSTATUS(leavingStatus) == 0) << "status " << leavingStatus;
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
