// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <benchmark/benchmark.h>
#include <cerrno>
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

// Where a started program's standard output goes.
enum class TOutput { Discarded, Pipe };

// Reads the pipe until every writer has closed it.
void Drain(int fd) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0 || (got < 0 && errno == EINTR)) continue;
    return;
  }
}

// Starts `argv` and waits for it, its output thrown away or read from a pipe
// as a shell pipeline would; the wall time of the whole process is what the
// user of a command line waits for. With several argument lists, each
// iteration takes the next. The counter peak_mib is the largest peak memory
// of a run (from wait4).
void RunProcesses(benchmark::State& state, std::vector<std::vector<const char*>> runs,
                  TOutput output = TOutput::Discarded) {
  for (auto& argv : runs) argv.push_back(nullptr);
  long peakKib = 0;
  std::size_t next = 0;
  for (auto _ : state) {
    const auto& argv = runs[next++ % runs.size()];
    int pipeEnds[2] = {-1, -1};
    if (output == TOutput::Pipe && pipe2(pipeEnds, O_CLOEXEC) != 0) {
      state.SkipWithError("cannot make a pipe");
      break;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output == TOutput::Pipe) {
      posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    } else {
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (output == TOutput::Pipe) {
      close(pipeEnds[1]);
      if (started == 0) Drain(pipeEnds[0]);
      close(pipeEnds[0]);
    }
    if (started != 0) {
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

// The longest listing any page makes: the divider of two parts with R1 over
// 29 decades of E192 (16,704 lines, 366 kB), read from a pipe.
void BM_CliDivider_Widest_E192(benchmark::State& state) {
  RunProcesses(state, {{KELMORA_CLI_PATH, "--series", "E192", "divider", "0.5", "1", "99999T", "1p"}}, TOutput::Pipe);
}
BENCHMARK(BM_CliDivider_Widest_E192)->Unit(benchmark::kMicrosecond)->UseRealTime();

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

// Whole runs of the forms, E192 from 1R to 10M with four parts, nothing kept
// between the processes: a regulator's feedback with and without a pin
// current, a gain and a ratio, over an RO range of two decades and over 0 … 1G.
void BM_CliForms_E192_FourParts(benchmark::State& state) {
  const std::vector<std::vector<const char*>> runs{
      {KELMORA_CLI_PATH, "--series", "E192", "--max-parts", "4", "feedback", "0.8", "3.3", "100k", "1k"},
      {KELMORA_CLI_PATH, "--series", "E192", "--max-parts", "4", "--pin-current", "50n", "feedback", "0.8", "3.3", "1G", "0"},
      {KELMORA_CLI_PATH, "--series", "E192", "--max-parts", "4", "gain", "11", "1G", "0"},
      {KELMORA_CLI_PATH, "--series", "E192", "--max-parts", "4", "ratio", "0.47", "100k", "1k"},
  };
  RunProcesses(state, runs);
}
BENCHMARK(BM_CliForms_E192_FourParts)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(16);

} // namespace
