// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstdlib>

#include "ui/main_form.h"

namespace {

QtMessageHandler QtHandler = nullptr;

// Qt ends a start without a usable display (none set, one that does not
// answer, a platform it does not have) with a fatal message and an abort;
// its reason comes before, as a warning. Said plainly instead, with status 1.
void StartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    QtHandler(type, context, message);
    return;
  }
  std::fputs("kelmora: no display; use kelmora-cli\n", stderr);
  std::_Exit(EXIT_FAILURE);
}

} // namespace

int main(int argc, char* argv[]) {
  QtHandler = qInstallMessageHandler(StartMessage);
  QApplication app(argc, argv);
  qInstallMessageHandler(QtHandler);
  // Where the settings live: the stock list's path.
  QApplication::setOrganizationName(QString::fromLatin1(kelmora::AppTitle));
  QApplication::setApplicationName(QString::fromLatin1(kelmora::AppTitle));
  QApplication::setApplicationDisplayName(QString::fromLatin1(kelmora::AppTitle));
  QGuiApplication::setDesktopFileName(QStringLiteral(KELMORA_APP_ID));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/kelmora/kelmora.png")));
  kelmora::TMainForm MainForm;
  MainForm.show();
  return QApplication::exec();
}
