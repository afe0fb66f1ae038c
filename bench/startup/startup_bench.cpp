// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
//
// Time from process start to the first paint of the window, and the peak
// memory of that process, for the real window against a minimal Qt window (a
// QMainWindow with a tab widget and a list view), under the offscreen
// platform. Each iteration starts one process of each, alternately.
#include <QApplication>
#include <QEvent>
#include <QListView>
#include <QMainWindow>
#include <QTabWidget>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ui/main_form.h"

namespace {

constexpr char kChildFlag[] = "--startup-child";

// Reports the first paint of the watched window on a pipe, then quits.
class TFirstPaint : public QObject {
public:
  explicit TFirstPaint(int fd) : fd_(fd) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !reported_) {
      reported_ = true;
      // Queued, so that the paint itself is finished first.
      QTimer::singleShot(0, [this] {
        const char done = 'p';
        if (write(fd_, &done, 1) != 1) std::perror("write");
        QApplication::quit();
      });
    }
    return QObject::eventFilter(watched, event);
  }

private:
  int fd_;
  bool reported_ = false;
};

int RunChild(int argc, char** argv, const std::string& kind, int fd) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::unique_ptr<QWidget> window;
  if (kind == "kelmora") {
    QApplication::setApplicationName(QString::fromLatin1(kelmora::AppTitle));
    window = std::make_unique<kelmora::TMainForm>();
  } else {
    auto minimal = std::make_unique<QMainWindow>();
    auto* tabs = new QTabWidget;
    tabs->addTab(new QListView, QStringLiteral("List"));
    minimal->setCentralWidget(tabs);
    window = std::move(minimal);
  }
  TFirstPaint watcher(fd);
  window->installEventFilter(&watcher);
  window->show();
  return QApplication::exec();
}

struct TStart {
  double Seconds;
  long PeakKiB;
};

// Starts this program as a child of the given kind and waits for its first paint and exit.
TStart StartChild(const char* self, const char* kind) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe");
  const auto started = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    execl(self, self, kChildFlag, kind, fd.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  char done = 0;
  const bool painted = read(fds[0], &done, 1) == 1;
  const auto paintedAt = std::chrono::steady_clock::now();
  close(fds[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!painted || !WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("child failed");
  return {std::chrono::duration<double>(paintedAt - started).count(), usage.ru_maxrss};
}

const char* gSelf = nullptr;

void BM_StartupToFirstPaint(benchmark::State& state) {
  double kelmoraSeconds = 0, minimalSeconds = 0;
  long kelmoraPeak = 0, minimalPeak = 0;
  for (auto _ : state) {
    const TStart minimal = StartChild(gSelf, "minimal");
    const TStart kelmora = StartChild(gSelf, "kelmora");
    state.SetIterationTime(kelmora.Seconds);
    kelmoraSeconds += kelmora.Seconds;
    minimalSeconds += minimal.Seconds;
    kelmoraPeak = std::max(kelmoraPeak, kelmora.PeakKiB);
    minimalPeak = std::max(minimalPeak, minimal.PeakKiB);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["minimal_ms"] = minimalSeconds / n * 1e3;
  state.counters["kelmora_ms"] = kelmoraSeconds / n * 1e3;
  state.counters["time_ratio"] = kelmoraSeconds / minimalSeconds;
  state.counters["minimal_peak_KiB"] = static_cast<double>(minimalPeak);
  state.counters["kelmora_peak_KiB"] = static_cast<double>(kelmoraPeak);
  state.counters["peak_ratio"] = static_cast<double>(kelmoraPeak) / static_cast<double>(minimalPeak);
}
BENCHMARK(BM_StartupToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], kChildFlag) == 0) return RunChild(1, argv, argv[2], std::stoi(argv[3]));
  gSelf = argv[0];
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
