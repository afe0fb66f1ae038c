// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// What every window test does around its window: a modal box that no test
// asked for would block the run, so it is closed and remembered, and the
// popups left open are closed at the end.

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace kelmora::testing {

class TModalWatchdog {
public:
  // While `expected` is true a modal box is the test's own.
  void Start(const bool* expected = nullptr) {
    unexpected_.clear();
    QObject::connect(&timer_, &QTimer::timeout, [this, expected] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || (expected && *expected)) return;
      auto* box = qobject_cast<QMessageBox*>(modal);
      unexpected_ << (box ? box->text() : modal->objectName());
      modal->close();
    });
    timer_.start(20);
  }

  // Stops watching and closes the popups still open; gives the boxes closed meanwhile.
  QStringList Stop() {
    timer_.stop();
    timer_.disconnect();
    for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget()) {
      popup->close();
    }
    return unexpected_;
  }

private:
  QTimer timer_;
  QStringList unexpected_;
};

} // namespace kelmora::testing
