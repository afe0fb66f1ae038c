// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "ui/error_report.h"

#include <QTextBoundaryFinder>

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

} // namespace

QString ShownReportText(const QString& text) {
  const qsizetype open = text.indexOf(QLatin1Char('\''));
  const qsizetype close = text.lastIndexOf(QLatin1Char('\''));
  if (open < 0 || close <= open + 1) return text;
  const qsizetype length = close - open - 1;
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text.constData() + open + 1, length);
  const qsizetype pastLimit = Step(graphemes, ReportQuoteLimit, true);
  if (pastLimit < 0 || pastLimit == length) return text;
  graphemes.toStart();
  const qsizetype headEnd = Step(graphemes, HeadLength, true);
  graphemes.toEnd();
  const qsizetype tailStart = Step(graphemes, TailLength, false);
  return text.left(open + 1 + headEnd) + QChar(0x2026) + text.mid(open + 1 + tailStart);
}

} // namespace kelmora
