// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
//
// How long the window takes to answer a megabyte of pasted text confirmed with
// Enter, under the offscreen platform: from the paste to the end of the
// answer's first paint. In RatioEdit the text is no number and the error box
// quotes it; in NearValEdit it becomes the desired value and gives the line
// "Dummy".
//
// And how long the Network page takes to answer Enter with E192 and four
// parts, from the key to the end of the paint: with the parts unchanged since
// the last run, and with a series toggle that changes them each time; and the
// Divider page its heaviest run, the list's longest.
//
// Runs that go beside the window's thread are timed to their lines' paint;
// `hold_ms` is how long the key itself held the window, which must stay
// under 0.1 s for every input.
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QSet>
#include <QSpinBox>
#include <QStringList>
#include <QToolButton>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <memory>

#include "ui/main_form.h"

namespace {

constexpr qsizetype Megabyte = 1 << 20;

// Closes each error box once it has been painted, from the box's own event loop.
class TBoxCloser : public QObject {
public:
  int Closed = 0;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      if (auto* box = qobject_cast<QMessageBox*>(watched); box && !closing_.contains(box)) {
        closing_.insert(box);
        QTimer::singleShot(0, box, [this, box] {
          closing_.remove(box);
          ++Closed;
          box->done(QMessageBox::Ok);
        });
      }
    }
    return QObject::eventFilter(watched, event);
  }

private:
  QSet<QMessageBox*> closing_;
};

struct TAnswer {
  double PasteSeconds;
  double EnterSeconds;
};

// Seconds until the window has painted everything that the action caused.
template <typename Action>
double Painted(kelmora::TMainForm& form, Action action) {
  const auto started = std::chrono::steady_clock::now();
  action();
  form.repaint();
  QCoreApplication::processEvents();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// Seconds until the run beside the window's thread, if any, has handed over
// its lines and they are painted.
double LinesPainted(kelmora::TMainForm& form) {
  const auto started = std::chrono::steady_clock::now();
  while (form.CalcRun.Awaited()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  form.repaint();
  QCoreApplication::processEvents();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// Pastes `text` into the emptied edit, then presses Enter.
TAnswer PasteAndEnter(kelmora::TMainForm& form, QLineEdit* edit, const QString& text) {
  QApplication::clipboard()->setText(text);
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Delete);
  QCoreApplication::processEvents();
  const double paste = Painted(form, [edit] { QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier); });
  const double enter = Painted(form, [edit] { QTest::keyClick(edit, Qt::Key_Return); });
  return {paste, enter};
}

// Times paste and Enter together; their shares are counters.
void Run(benchmark::State& state, kelmora::TMainForm& form, QLineEdit* edit, const QString& text) {
  double paste = 0, enter = 0;
  for (auto _ : state) {
    const TAnswer answer = PasteAndEnter(form, edit, text);
    state.SetIterationTime(answer.PasteSeconds + answer.EnterSeconds);
    paste += answer.PasteSeconds;
    enter += answer.EnterSeconds;
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["paste_ms"] = paste / n * 1e3;
  state.counters["enter_ms"] = enter / n * 1e3;
}

void BM_MegabyteRatioToErrorBox(benchmark::State& state) {
  kelmora::TMainForm form;
  form.show();
  form.TSDivider->MenuItem->trigger();
  TBoxCloser closer;
  qApp->installEventFilter(&closer);
  const QString text(Megabyte, QLatin1Char('x'));
  Run(state, form, form.TSDivider->RatioEdit, text);
  qApp->removeEventFilter(&closer);
  if (closer.Closed != state.iterations()) state.SkipWithError("no error box for each paste");
}
BENCHMARK(BM_MegabyteRatioToErrorBox)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MegabyteValueEdit(benchmark::State& state) {
  kelmora::TMainForm form;
  form.show();
  const QString text(Megabyte, QLatin1Char('x'));
  Run(state, form, form.TSNearest->NearValEdit, text);
  if (form.TSNearest->NearValEdit->text().size() != Megabyte) state.SkipWithError("the paste did not arrive");
}
BENCHMARK(BM_MegabyteValueEdit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The Network page with E192 alone and four parts, calculated once.
void ShowNetworkPage(kelmora::TMainForm& form) {
  form.show();
  form.TSNetwork->MenuItem->trigger();
  QTest::mouseClick(form.SBE192, Qt::LeftButton);
  QTest::mouseClick(form.SBE6, Qt::LeftButton);
  form.TSNetwork->PartsSpin->setFocus();
  QTest::keyClick(form.TSNetwork->PartsSpin, Qt::Key_Up);
  QCoreApplication::processEvents();
  LinesPainted(form);
}

// Desired values over the decades of the parts; each iteration types the next.
const QStringList& NetworkValues() {
  static const QStringList values{QStringLiteral("1k234"), QStringLiteral("47R3"), QStringLiteral("3M33"),
                                  QStringLiteral("12k7"),  QStringLiteral("5R55"), QStringLiteral("220k5"),
                                  QStringLiteral("867R"),  QStringLiteral("2k02")};
  return values;
}

void BM_NetworkEnter_E192_FourParts(benchmark::State& state) {
  kelmora::TMainForm form;
  ShowNetworkPage(form);
  QLineEdit* edit = form.TSNetwork->NetValEdit;
  qsizetype next = 0;
  double hold = 0;
  for (auto _ : state) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, NetworkValues()[next++ % NetworkValues().size()]);
    QCoreApplication::processEvents();
    const double key = Painted(form, [edit] { QTest::keyClick(edit, Qt::Key_Return); });
    hold = std::max(hold, key);
    state.SetIterationTime(key + LinesPainted(form));
  }
  state.counters["hold_ms"] = hold * 1e3;
  if (form.TSNetwork->PartsSpin->value() != 4 || form.SeriesMask != kelmora::Series::E192 ||
      form.Results.Count() != 20) {
    state.SkipWithError("not four parts of E192");
  }
}
BENCHMARK(BM_NetworkEnter_E192_FourParts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// E24 toggled on and off: every click brings other parts, and so a new search.
void BM_NetworkPartsChange_E192_FourParts(benchmark::State& state) {
  kelmora::TMainForm form;
  ShowNetworkPage(form);
  double hold = 0;
  for (auto _ : state) {
    const double click = Painted(form, [&form] { QTest::mouseClick(form.SBE24, Qt::LeftButton); });
    hold = std::max(hold, click);
    state.SetIterationTime(click + LinesPainted(form));
  }
  state.counters["hold_ms"] = hold * 1e3;
  if (form.Results.Count() != 20) state.SkipWithError("no lines");
}
BENCHMARK(BM_NetworkPartsChange_E192_FourParts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The Divider page with E192 alone.
void ShowDividerPage(kelmora::TMainForm& form) {
  form.show();
  form.TSDivider->MenuItem->trigger();
  QTest::mouseClick(form.SBE192, Qt::LeftButton);
  QTest::mouseClick(form.SBE6, Qt::LeftButton);
}

// Replaces the edit's text by typing `text`.
void TypeInto(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, text);
}

// The Divider page's heaviest run, 16,704 lines of E192 (ratio 0.5, RoMax
// 99999T, RoMin 1p): Enter up to the end of the paint, the list's columns laid
// out over every line. `columns_ms` is that layout alone.
void BM_DividerWidestEnter_E192(benchmark::State& state) {
  kelmora::TMainForm form;
  ShowDividerPage(form);
  TypeInto(form.TSDivider->RoMaxEdit, QStringLiteral("99999T"));
  TypeInto(form.TSDivider->RoMinEdit, QStringLiteral("1p"));
  QCoreApplication::processEvents();
  double columns = 0;
  for (auto _ : state) {
    state.SetIterationTime(Painted(form, [&form] { QTest::keyClick(form.TSDivider->RoMinEdit, Qt::Key_Return); }));
    state.PauseTiming();
    QStringList lines;
    for (const std::string& line : form.Results.Lines()) lines << QString::fromStdString(line);
    const auto started = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(kelmora::TResultsColumns::Of(lines, form.ResultsLB->font()));
    columns += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    state.ResumeTiming();
  }
  state.counters["columns_ms"] = columns / static_cast<double>(state.iterations()) * 1e3;
  if (form.Results.Count() != 16704) state.SkipWithError("not the widest run");
}
BENCHMARK(BM_DividerWidestEnter_E192)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The Divider page's slowest searches: E192, four parts, RO over 1R..1G, with
// ratios near 1 (the slowest found) beside a typical 0.3, from Enter to the
// paint of the lines.
void DividerFourParts(benchmark::State& state, const QString& ratio) {
  kelmora::TMainForm form;
  ShowDividerPage(form);
  TypeInto(form.TSDivider->RatioEdit, ratio);
  TypeInto(form.TSDivider->RatioDivEdit, QStringLiteral("1"));
  TypeInto(form.TSDivider->RoMaxEdit, QStringLiteral("1G"));
  TypeInto(form.TSDivider->RoMinEdit, QStringLiteral("1R"));
  form.TSDivider->DivPartsSpin->setValue(4);
  QCoreApplication::processEvents();
  LinesPainted(form);
  double hold = 0;
  for (auto _ : state) {
    const double key = Painted(form, [&form] { QTest::keyClick(form.TSDivider->RoMinEdit, Qt::Key_Return); });
    hold = std::max(hold, key);
    state.SetIterationTime(key + LinesPainted(form));
  }
  state.counters["hold_ms"] = hold * 1e3;
  if (form.Results.Count() != 15) state.SkipWithError("not five lines for each of three part counts");
}
void BM_DividerEnter_E192_FourParts_Typical(benchmark::State& state) { DividerFourParts(state, QStringLiteral("0.3")); }
void BM_DividerEnter_E192_FourParts_NearOne(benchmark::State& state) { DividerFourParts(state, QStringLiteral("0.9999")); }
BENCHMARK(BM_DividerEnter_E192_FourParts_Typical)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_DividerEnter_E192_FourParts_NearOne)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
