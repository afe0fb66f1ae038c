// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace kelmora::testing {

// Runs `check` in a child process whose address space has no room left for
// a thread's stack, so that no thread can be started; true when it returns
// true there. The child leaves by _exit, running nothing of the parent's.
template <class Check> bool HoldsWithoutRoomForAThread(Check check) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    long pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
      std::fclose(statm);
    }
    // A megabyte above what is mapped: a thread's stack takes several.
    const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (rlim_t{1} << 20);
    const rlimit room{limit, limit};
    if (pages == 0 || setrlimit(RLIMIT_AS, &room) != 0) _exit(2);
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace kelmora::testing
