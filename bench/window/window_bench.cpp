// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
//
// How long the window takes to answer a megabyte of pasted text confirmed with
// Enter, under the offscreen platform: from the paste to the end of the
// answer's first paint. In RatioEdit the text is no number and the error box
// quotes it; in NearValEdit it becomes the desired value and gives the line
// "Dummy".
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>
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
  form.Divider1->trigger();
  TBoxCloser closer;
  qApp->installEventFilter(&closer);
  const QString text(Megabyte, QLatin1Char('x'));
  Run(state, form, form.RatioEdit, text);
  qApp->removeEventFilter(&closer);
  if (closer.Closed != state.iterations()) state.SkipWithError("no error box for each paste");
}
BENCHMARK(BM_MegabyteRatioToErrorBox)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MegabyteValueEdit(benchmark::State& state) {
  kelmora::TMainForm form;
  form.show();
  const QString text(Megabyte, QLatin1Char('x'));
  Run(state, form, form.NearValEdit, text);
  if (form.NearValEdit->text().size() != Megabyte) state.SkipWithError("the paste did not arrive");
}
BENCHMARK(BM_MegabyteValueEdit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
