// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers

// The error box's text: the quoted input shortened in its middle, the rest kept.

#include <QChar>
#include <QString>
#include <QTest>

#include "ui/error_report.h"

// Runs a table of messages through kelmora::ShownReportText and compares each result with the text
// expected. A quote of up to 80 characters comes back whole; a longer one becomes its first 40, an
// ellipsis and its last 39, which makes 80 again. The table then varies what counts as one
// character, where the quote ends and where a cut may fall. Text without a closed quote comes back
// as it was, whatever its length.
class TErrorReportTest : public QObject {
  Q_OBJECT

private slots:
  void shownReportTextShortensOnlyALongQuote() {
    const auto invalid = [](const QString& quoted) {
      return QLatin1Char('\'') + quoted + QStringLiteral("' is not a valid floating point value.");
    };
    const auto times = [](const QString& text, int count) { return text.repeated(count); };
    const QString ellipsis(QChar(0x2026));
    const QString digits80 = times(QStringLiteral("0123456789"), 8);
    const QString digits81 = digits80 + QLatin1Char('A');
    // One UTF-16 unit but two bytes in UTF-8, so 80 of them stay whole only if the limit does not
    // count bytes.
    const QString omega = QStringLiteral("\u03A9");
    const QString emoji = QStringLiteral("\U0001F600"); // two UTF-16 units
    const QString accented = QStringLiteral("e\u0301"); // one character of two code points
    // Taking the first apostrophe inside as the closing one would leave a quote of two letters,
    // too short to cut.
    const QString apostrophes = QStringLiteral("it's ") + digits81;
    const auto as = [](int count) { return QString(count, QLatin1Char('a')); };
    const auto bs = [](int count) { return QString(count, QLatin1Char('b')); };
    struct TCase {
      const char* what;
      QString text;
      QString shown;
    };
    const TCase cases[] = {
        {"exactly 80 kept", invalid(digits80), invalid(digits80)},
        {"81 shortened in the middle", invalid(digits81),
         invalid(digits81.left(40) + ellipsis + digits81.right(39))},
        {"empty quote", invalid(QString()), invalid(QString())},
        {"80 Greek letters kept", invalid(times(omega, 80)), invalid(times(omega, 80))},
        {"81 Greek letters", invalid(times(omega, 81)), invalid(times(omega, 40) + ellipsis + times(omega, 39))},
        {"80 emoji kept", invalid(times(emoji, 80)), invalid(times(emoji, 80))},
        {"81 emoji", invalid(times(emoji, 81)), invalid(times(emoji, 40) + ellipsis + times(emoji, 39))},
        {"81 accented letters", invalid(times(accented, 81)),
         invalid(times(accented, 40) + ellipsis + times(accented, 39))},
        {"apostrophes inside the quote", invalid(apostrophes),
         invalid(apostrophes.left(40) + ellipsis + apostrophes.right(39))},
        {"a message without quotes", QStringLiteral("Floating point overflow."),
         QStringLiteral("Floating point overflow.")},
        {"a long message without quotes", QString(200, QLatin1Char('x')) + QLatin1Char('.'),
         QString(200, QLatin1Char('x')) + QLatin1Char('.')},
        {"a lone apostrophe", QLatin1Char('\'') + QString(200, QLatin1Char('x')),
         QLatin1Char('\'') + QString(200, QLatin1Char('x'))},
        // The cut moves out of an escape: the head ends before it, the tail starts after it.
        {"an escape across the head's end", invalid(as(39) + QStringLiteral("\\x1b") + bs(41)),
         invalid(as(39) + ellipsis + bs(39))},
        {"an escape across the tail's start", invalid(as(45) + QStringLiteral("\\u0085") + bs(37)),
         invalid(as(40) + ellipsis + bs(37))},
        {"escapes whole on both sides", invalid(times(QStringLiteral("\\0"), 41)),
         invalid(times(QStringLiteral("\\0"), 20) + ellipsis + times(QStringLiteral("\\0"), 19))},
    };
    for (const TCase& c : cases) {
      const QString shown = kelmora::ShownReportText(c.text);
      // The macro returns at the first mismatch, so the message has to name the case.
      QVERIFY2(shown == c.shown, qPrintable(QString::fromLatin1(c.what) + QStringLiteral(": ") + shown));
    }
  }
};

QTEST_GUILESS_MAIN(TErrorReportTest)

#include "error_report_test.moc"
