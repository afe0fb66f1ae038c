// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// A calculation that runs beside the window's thread, so that a long search
// never holds the window: its lines are written into a list of the run's own
// and handed to the window's thread when it ends, as are its errors. Runs
// follow one another on a single thread, so that one run at a time has what
// the runs share (the networks' search); a newer run drops the older one,
// which the search cannot stop: the older one is not started if it is still
// waiting, or finishes unseen.
//
//   Start(work) --> the run's thread: work(lines) --> queued to the window's thread:
//       done(lines, error), unless dropped meanwhile

#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <exception>
#include <functional>

#include "calc/results_list.h"

namespace kelmora {

class TBackgroundRun : public QObject {
  Q_OBJECT

public:
  // Runs on the run's thread; writes its lines into `lines` or raises.
  using TWork = std::function<void(TResultsList& lines)>;
  // Runs on the window's thread with the run's lines, or with the error that ended it.
  using TDone = std::function<void(TResultsList& lines, std::exception_ptr error)>;

  explicit TBackgroundRun(QObject* parent = nullptr);
  // Waits for the run under way, which may use what its owner holds.
  ~TBackgroundRun() override;

  // Drops any earlier run and starts this one.
  void Start(TWork work, TDone done);
  // Drops the run whose lines are awaited, if any: its done is never called.
  void Drop();
  // A run's lines are awaited.
  bool Awaited() const { return awaited_; }
  // Some run has not ended yet, dropped or not: what the runs share is in use.
  bool Busy() const { return unfinished_ > 0; }
  // Blocks until every run has ended; their done calls stay queued.
  void WaitForDone() { thread_.waitForDone(); }

signals:
  // Awaited() changed.
  void AwaitedChanged(bool awaited);

private:
  void SetAwaited(bool awaited);

  QThreadPool thread_;
  // The number of the newest run; a run whose number is older is dropped.
  std::atomic<unsigned> newest_{0};
  int unfinished_ = 0;
  bool awaited_ = false;
};

} // namespace kelmora
