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

// Pastes `text` into the edit, presses Enter and waits until everything it
// caused has been painted; returns the seconds taken.
double PasteAndEnter(kelmora::TMainForm& form, QLineEdit* edit, const QString& text) {
  QApplication::clipboard()->setText(text);
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Delete);
  QCoreApplication::processEvents();
  const auto started = std::chrono::steady_clock::now();
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Return);
  form.repaint();
  QCoreApplication::processEvents();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void BM_MegabyteRatioToErrorBox(benchmark::State& state) {
  kelmora::TMainForm form;
  form.show();
  form.Divider1->trigger();
  TBoxCloser closer;
  qApp->installEventFilter(&closer);
  const QString text(Megabyte, QLatin1Char('x'));
  for (auto _ : state) state.SetIterationTime(PasteAndEnter(form, form.RatioEdit, text));
  qApp->removeEventFilter(&closer);
  if (closer.Closed != state.iterations()) state.SkipWithError("no error box for each paste");
}
BENCHMARK(BM_MegabyteRatioToErrorBox)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MegabyteValueEdit(benchmark::State& state) {
  kelmora::TMainForm form;
  form.show();
  const QString text(Megabyte, QLatin1Char('x'));
  for (auto _ : state) state.SetIterationTime(PasteAndEnter(form, form.NearValEdit, text));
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
