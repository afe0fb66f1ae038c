// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Starts `argv` with its output thrown away and waits for it; the wall time of
// the whole process is what the user of a command line waits for.
void RunProcess(benchmark::State& state, std::vector<const char*> argv) {
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv.data()), environ) != 0) {
      state.SkipWithError("cannot start the program");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the program failed");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
}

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

} // namespace
