// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "ui/error_report.h"

#include <QTextBoundaryFinder>

#include "engine/errors.h"

namespace kelmora {
namespace {

constexpr int HeadLength = ReportQuoteLimit / 2;
constexpr int TailLength = ReportQuoteLimit - HeadLength - 1;

// Where `count` grapheme clusters from the start (forward) or from the end
// (backward) end; -1 when the text holds fewer.
qsizetype Step(QTextBoundaryFinder& graphemes, int count, bool forward) {
  for (int i = 0; i < count; ++i) {
    if ((forward ? graphemes.toNextBoundary() : graphemes.toPreviousBoundary()) < 0) return -1;
  }
  return graphemes.position();
}

// A cut at `position` of the quote moved out of the escape it falls in (the
// message writes control characters as escapes of up to six characters): to
// the escape's start, or with `pastIt` to its end.
qsizetype OutsideEscapes(const QString& quote, qsizetype position, bool pastIt) {
  constexpr qsizetype LongestEscape = 6;
  for (qsizetype start = position - 1; start >= 0 && start > position - LongestEscape; --start) {
    if (quote[start] != QLatin1Char('\\')) continue;
    const auto length = static_cast<qsizetype>(EscapeLength(quote.mid(start, LongestEscape).toStdString()));
    if (start + length > position) return pastIt ? start + length : start;
  }
  return position;
}

} // namespace

QString ShownReportText(const QString& text) {
  const qsizetype open = text.indexOf(QLatin1Char('\''));
  const qsizetype close = text.lastIndexOf(QLatin1Char('\''));
  if (open < 0 || close <= open + 1) return text;
  const qsizetype length = close - open - 1;
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text.constData() + open + 1, length);
  const qsizetype pastLimit = Step(graphemes, ReportQuoteLimit, true);
  if (pastLimit < 0 || pastLimit == length) return text;
  const QString quote = text.mid(open + 1, length);
  graphemes.toStart();
  const qsizetype headEnd = OutsideEscapes(quote, Step(graphemes, HeadLength, true), false);
  graphemes.toEnd();
  const qsizetype tailStart = OutsideEscapes(quote, Step(graphemes, TailLength, false), true);
  return text.left(open + 1 + headEnd) + QChar(0x2026) + text.mid(open + 1 + tailStart);
}

} // namespace kelmora
