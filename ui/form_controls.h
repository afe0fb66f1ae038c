// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The controls of the window's layout as its pages build them: each named
// after its member, placed, and given the name a screen reader announces;
// and their values as the pages' calculations read them.

#include <QPoint>
#include <QRect>
#include <QString>
#include <string>

class QLabel;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace kelmora {

// An edit without a length limit: a long paste arrives whole.
QLineEdit* MakeEdit(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                    const QString& accessibleName);
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint at);

// The "Desired Value" label and edit, at the same places on every page that
// asks for a desired value.
QLabel* MakeValueLabel(QWidget* page, const char* name);
QLineEdit* MakeValueEdit(QWidget* page, const char* name, const QString& text);

// A "Parts" spin box from `lowest` to `highest`, the label's buddy; a typed
// digit is a change once confirmed, as an edit's text is, the arrows change
// it at once.
QSpinBox* MakePartsSpin(QWidget* parent, const char* name, QLabel* label, const QRect& geometry, int lowest,
                        int highest, int value);

// An edit's text as the calculations read it: its UTF-8 bytes.
std::string Utf8Text(const QLineEdit* edit);

// The number of parts a spin box shows, digits typed and not yet confirmed
// included, as a calculation reads an edit's text as it stands.
int PartsCount(QSpinBox* spin);

} // namespace kelmora
