// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include <QApplication>
#include <QIcon>

#include "ui/main_form.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(kelmora::AppTitle));
  QApplication::setApplicationDisplayName(QString::fromLatin1(kelmora::AppTitle));
  QGuiApplication::setDesktopFileName(QStringLiteral(KELMORA_APP_ID));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/kelmora/kelmora.png")));
  kelmora::TMainForm MainForm;
  MainForm.show();
  return QApplication::exec();
}
