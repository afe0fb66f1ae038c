// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The settings of a window test program: a directory of its own, empty at
// its start and removed at its end, so that no user's remembered stock list
// reaches a test and no test's reaches the user.

#include <QCoreApplication>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

namespace kelmora::testing {

class TTestSettings {
public:
  TTestSettings() {
    QCoreApplication::setOrganizationName(QStringLiteral("Kelmora tests"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
  }
  QString Path() const { return dir_.path(); }

private:
  QTemporaryDir dir_;
};

} // namespace kelmora::testing
