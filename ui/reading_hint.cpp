// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "ui/reading_hint.h"

#include <QLineEdit>
#include <string>

#include "engine/errors.h"
#include "engine/value_text.h"
#include "ui/form_controls.h"

namespace kelmora {

// Tells how a value edit's text is read when that differs from what it shows. ReadingNote runs the
// text through ReadValueText and puts the differences into words, and ShowReadingOf hangs the
// result on the edit as tooltip and frame. The note is rebuilt from the whole text each time, so
// an empty one clears both marks.
QString ReadingNote(std::string_view text) {
  TValueReading reading;
  try {
    reading = ReadValueText(text);
  } catch (const TKelmoraError&) {
    return {};
  }
  if (reading.Plain()) return {};
  std::string note = "read as " + LetterCode(reading.Value);
  if (!reading.Skipped.empty()) {
    note += "; " + QuotedList(reading.Skipped) + (reading.Skipped.size() == 1 ? " is" : " are") + " not letter code";
  }
  if (reading.OverrulingLetter != 0) {
    note += "; only the last letter, " + QuoteForMessage(std::string(1, reading.OverrulingLetter)) +
            ", sets the factor";
  }
  return QString::fromStdString(note);
}

void ShowReadingOf(QLineEdit* edit) {
  const auto show = [edit] {
    const QString note = ReadingNote(Utf8Text(edit));
    // The tooltip doubles as the record of the note shown, so an unchanged note skips restyling
    // the edit.
    if (note == edit->toolTip()) return;
    edit->setToolTip(note);
    edit->setStyleSheet(note.isEmpty() ? QString()
                                       : QStringLiteral("QLineEdit { border: 2px solid %1; }")
                                             .arg(MisreadFrameColour.name()));
  };
  QObject::connect(edit, &QLineEdit::textChanged, edit, show);
  // textChanged reports later changes only; this call covers the text already there.
  show();
}

} // namespace kelmora
