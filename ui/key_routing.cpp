// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers

// The window's key routing: a key press anywhere in the window that is a
// menu shortcut triggers its item before the focused control or Qt's shortcut
// map sees it; an Alt key that is no access key types nothing; the others, in
// a value edit or on the window itself, go to FormKeyPress on their way to
// the control.

#include <QAction>
#include <QChildEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

#include "ui/main_form.h"

namespace kelmora {
namespace {

// A key with Alt (and without Ctrl, which AltGr can be) that would type a
// character: an access key's, or none's.
bool TypesUnderAlt(const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers();
  return modifiers.testFlag(Qt::AltModifier) && !(modifiers & (Qt::ControlModifier | Qt::MetaModifier)) &&
         !key.text().isEmpty();
}

} // namespace

QAction* TMainForm::ActionFor(const QKeyEvent& key) const {
  const QKeySequence pressed(key.keyCombination());
  for (QAction* action : PopupMenu->actions()) {
    if (action->shortcut() == pressed) return action;
  }
  return nullptr;
}

void TMainForm::WatchKeys(QWidget* widget) {
  widget->installEventFilter(this);
  for (QWidget* child : widget->findChildren<QWidget*>()) {
    if (child->window() == this) child->installEventFilter(this);
  }
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type == QEvent::ChildAdded) {
    // Widgets added later, a page's controls for instance, take the shortcuts too.
    auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child());
    if (child && child->window() == this) WatchKeys(child);
    return false;
  }
  if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != this) return false;
  if (type == QEvent::KeyRelease) {
    keyReceiver_ = nullptr;
    return false;
  }
  const auto& key = *static_cast<QKeyEvent*>(event);
  if (type == QEvent::ShortcutOverride) {
    keyReceiver_ = nullptr;
    if (!ActionFor(key)) return false;
    // Claimed for the key press that follows, so that neither the focused
    // control nor Qt's shortcut map acts on it.
    event->accept();
    return true;
  }
  // A key press that a control ignores travels on to its parents, up to the
  // window; only its first receiver counts, even when a handler has moved the
  // focus meanwhile (an error box does). Every press is preceded by its
  // shortcut override, which ends the previous press's journey.
  if (keyReceiver_ && widget != keyReceiver_ && widget->isAncestorOf(keyReceiver_)) return false;
  keyReceiver_ = widget;
  if (QAction* action = ActionFor(key)) {
    action->trigger();
    return true;
  }
  // An access key of the page (a label's, a button's) has taken its press
  // before it got here; any other Alt key types nothing into a control.
  if (TypesUnderAlt(key)) return true;
  if (IsValueEdit(widget) || widget == this) Handle([this, &key] { FormKeyPress(key); });
  return false;
}

} // namespace kelmora
