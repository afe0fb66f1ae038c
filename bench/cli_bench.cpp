// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Starts `argv` with its output thrown away and waits for it; the wall time of
// the whole process is what the user of a command line waits for. With
// several argument lists, each iteration takes the next. The counter
// peak_mib is the largest peak memory of a run (from wait4).
void RunProcesses(benchmark::State& state, std::vector<std::vector<const char*>> runs) {
  for (auto& argv : runs) argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  long peakKib = 0;
  std::size_t next = 0;
  for (auto _ : state) {
    const auto& argv = runs[next++ % runs.size()];
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv.data()), environ) != 0) {
      state.SkipWithError("cannot start the program");
      break;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    peakKib = std::max(peakKib, usage.ru_maxrss);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the program failed");
      break;
    }
  }
  state.counters["peak_mib"] = static_cast<double>(peakKib) / 1024;
  posix_spawn_file_actions_destroy(&actions);
}

void RunProcess(benchmark::State& state, std::vector<const char*> argv) { RunProcesses(state, {std::move(argv)}); }

void BM_BareProcess(benchmark::State& state) { RunProcess(state, {KELMORA_BARE_PROCESS_PATH}); }
BENCHMARK(BM_BareProcess)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_CliNearest(benchmark::State& state) {
  RunProcess(state, {KELMORA_CLI_PATH, "--series", "E12", "nearest", "1k23"});
}
BENCHMARK(BM_CliNearest)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_CliParallel_E192(benchmark::State& state) {
  RunProcess(state, {KELMORA_CLI_PATH, "--series", "E192", "parallel", "497R6"});
}
BENCHMARK(BM_CliParallel_E192)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A whole network run of E192 from 1R to 10M with four parts, nothing kept
// between the processes: each iteration one of 32 desired values spread
// log-uniformly over the parts (the same for every run of the benchmark).
void BM_CliNetwork_E192_FourParts(benchmark::State& state) {
  static std::vector<std::string> targets = [] {
    std::vector<std::string> texts;
    std::mt19937 random(12);
    std::uniform_real_distribution<double> exponent(0, 7);
    for (int i = 0; i < 32; ++i) texts.push_back(std::to_string(std::pow(10.0, exponent(random))).substr(0, 9));
    return texts;
  }();
  std::vector<std::vector<const char*>> runs;
  for (const std::string& target : targets) {
    runs.push_back({KELMORA_CLI_PATH, "--series", "E192", "--max-parts", "4", "network", target.c_str()});
  }
  RunProcesses(state, runs);
}
BENCHMARK(BM_CliNetwork_E192_FourParts)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(32);

// A whole divider run of E192 from 1R to 10M with four parts, nothing kept
// between the processes, for the ratios 0.3 and 0.75 over two RO ranges.
void BM_CliDivider_E192_FourParts(benchmark::State& state) {
  const std::vector<std::vector<const char*>> runs{
      {KELMORA_CLI_PATH, "--series", "E192", "--max-parts", "4", "divider", "0.3", "1", "5k", "2k"},
      {KELMORA_CLI_PATH, "--series", "E192", "--max-parts", "4", "divider", "0.75", "1", "100k", "10k"},
  };
  RunProcesses(state, runs);
}
BENCHMARK(BM_CliDivider_E192_FourParts)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(16);

} // namespace
