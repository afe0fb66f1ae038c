// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/network/fast/helper_threads.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace kelmora {
namespace {

// One call of WithHelpers: the helpers it still wants, and those running its help().
struct TLoan {
  TLoan(const std::function<void()>& help, std::size_t wanted) : Help(&help), Wanted(wanted) {}
  const std::function<void()>* Help;
  std::size_t Wanted;
  std::size_t Running = 0;
  std::condition_variable Done;
};

// Whether the address space has room for one more thread's stack and for
// the memory of the work beside it. Under a limit on the address space a
// thread started into the last of it would leave the search nothing, where
// fewer threads would have done; with no such limit there is always room.
bool RoomForAThread() {
  constexpr std::size_t kRoom = std::size_t{32} << 20; // a stack of 8 MiB and three times that
  void* const probe = ::mmap(nullptr, kRoom, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (probe == MAP_FAILED) return false;
  ::munmap(probe, kRoom);
  return true;
}

class THelperThreads {
public:
  void Run(std::size_t helpers, const std::function<void()>& help, const std::function<void()>& own) {
    // A child process has none of its parent's threads, and the waits the
    // parent's threads were in would never end: it works alone.
    if (getpid() != process_) {
      own();
      return;
    }
    TLoan loan(help, helpers);
    {
      const std::lock_guard lock(mutex_);
      try {
        while (threads_.size() < helpers && RoomForAThread()) threads_.emplace_back([this] { Serve(); });
      } catch (const std::system_error&) {
        // Fewer threads than asked for (their stacks' address space, say).
      }
      if (helpers > 0 && !threads_.empty()) loans_.push_back(&loan);
    }
    wake_.notify_all();
    own();
    std::unique_lock lock(mutex_);
    std::erase(loans_, &loan); // the helpers that did not come
    loan.Done.wait(lock, [&] { return loan.Running == 0; });
  }

  // Joins the threads, in the process that started them: a forked child has
  // none to join, and its copies of the mutex and the waits may be held by
  // threads it does not have, so it leaves them as they are.
  void Stop() {
    if (getpid() != process_) return;
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    threads_.clear();
  }

private:
  void Serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !loans_.empty(); });
      if (stopping_) return;
      TLoan& loan = *loans_.front();
      if (--loan.Wanted == 0) loans_.pop_front();
      ++loan.Running;
      lock.unlock();
      (*loan.Help)();
      lock.lock();
      if (--loan.Running == 0) loan.Done.notify_all();
    }
  }

  const pid_t process_ = getpid();
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<TLoan*> loans_;
  bool stopping_ = false;
  std::vector<std::jthread> threads_;
};

// The pool lives to the end of the process, where the one that started its
// threads joins them. It is never destroyed: a forked child that leaves by
// exit() would otherwise destroy a mutex and waits its parent's threads held,
// and join threads it does not have.
struct TPoolAtExit {
  THelperThreads& Pool = *new THelperThreads;
  ~TPoolAtExit() { Pool.Stop(); }
};

} // namespace

void WithHelpers(std::size_t helpers, const std::function<void()>& help, const std::function<void()>& own) {
  static TPoolAtExit threads;
  threads.Pool.Run(helpers, help, own);
}

} // namespace kelmora
