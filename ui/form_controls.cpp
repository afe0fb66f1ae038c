// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "ui/form_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QWidget>
#include <algorithm>
#include <limits>

namespace kelmora {
namespace {

const QRect ValueLabelGeometry(3, 43, 66, 13);
const QRect ValueEditGeometry(119, 40, 65, 21);

QString DesiredValue() { return QStringLiteral("Desired Value"); }

} // namespace

QLineEdit* MakeEdit(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                    const QString& accessibleName) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(geometry);
  // Qt's default of 32767 characters would cut a long paste short.
  edit->setMaxLength(std::numeric_limits<int>::max());
  edit->setAccessibleName(accessibleName);
  return edit;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint at) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->move(at);
  label->adjustSize();
  label->setAccessibleName(text);
  return label;
}

QSpinBox* MakePartsSpin(QWidget* parent, const char* name, QLabel* label, const QRect& geometry, int lowest,
                        int highest, int value) {
  const QString parts = QStringLiteral("Parts");
  label->setAccessibleName(parts);
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(QString::fromLatin1(name));
  spin->setGeometry(geometry);
  spin->setRange(lowest, highest);
  spin->setValue(value);
  spin->setKeyboardTracking(false);
  spin->setAccessibleName(parts);
  label->setBuddy(spin);
  return spin;
}

QLabel* MakeValueLabel(QWidget* page, const char* name) {
  QLabel* label = MakeLabel(page, name, DesiredValue(), ValueLabelGeometry.topLeft());
  // The substitute font runs wider than the layout's; the label grows to the right, into free space.
  label->setGeometry(ValueLabelGeometry.adjusted(
      0, 0, std::max(0, label->sizeHint().width() - ValueLabelGeometry.width()), 0));
  return label;
}

QLineEdit* MakeValueEdit(QWidget* page, const char* name, const QString& text) {
  return MakeEdit(page, name, text, ValueEditGeometry, DesiredValue());
}

std::string Utf8Text(const QLineEdit* edit) { return edit->text().toUtf8().toStdString(); }

int PartsCount(QSpinBox* spin) {
  // Taken in quietly: the spin box's own Enter, which follows, then finds
  // nothing changed and starts no second run.
  const QSignalBlocker quiet(spin);
  spin->interpretText();
  return spin->value();
}

} // namespace kelmora
