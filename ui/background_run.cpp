// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "ui/background_run.h"

#include <QMetaObject>
#include <memory>
#include <utility>

namespace kelmora {

TBackgroundRun::TBackgroundRun(QObject* parent) : QObject(parent) {
  thread_.setMaxThreadCount(1);
  // The search keeps its own helper threads; this one only waits for them.
  thread_.setExpiryTimeout(-1);
}

TBackgroundRun::~TBackgroundRun() { thread_.waitForDone(); }

void TBackgroundRun::Start(TWork work, TDone done) {
  const unsigned number = ++newest_;
  ++unfinished_;
  SetAwaited(true);
  thread_.start([this, number, work = std::move(work), done = std::move(done)]() mutable {
    auto lines = std::make_shared<TResultsList>();
    std::exception_ptr error;
    // A run dropped before its turn does no work.
    if (number == newest_) {
      try {
        work(*lines);
      } catch (...) {
        error = std::current_exception();
      }
    }
    QMetaObject::invokeMethod(
        this,
        [this, number, lines, error, done = std::move(done)] {
          --unfinished_;
          if (number != newest_ || !awaited_) return;
          SetAwaited(false);
          done(*lines, error);
        },
        Qt::QueuedConnection);
  });
}

void TBackgroundRun::Drop() {
  ++newest_;
  SetAwaited(false);
}

void TBackgroundRun::SetAwaited(bool awaited) {
  if (awaited == awaited_) return;
  awaited_ = awaited;
  emit AwaitedChanged(awaited);
}

} // namespace kelmora
