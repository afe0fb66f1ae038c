// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/text_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kelmora {
namespace {

class TFile {
public:
  explicit TFile(int descriptor) : descriptor_(descriptor) {}
  ~TFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  TFile(const TFile&) = delete;
  TFile& operator=(const TFile&) = delete;
  int Descriptor() const { return descriptor_; }

private:
  int descriptor_;
};

} // namespace

std::string ReadDataFile(const std::string& path, std::size_t maxBytes, TDataFiles files,
                         std::chrono::milliseconds wait, TDataFileError error) {
  const std::string shown = EscapeForMessage(path);
  const auto unreadable = [&](int reason) {
    return error(shown + ": cannot be read: " + std::strerror(reason));
  };
  // Never blocking: opening a pipe would wait for its writer, and reading
  // one for its data, as long as neither comes.
  const TFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.Descriptor() < 0) throw unreadable(errno);
  struct stat info {};
  if (::fstat(file.Descriptor(), &info) != 0) throw unreadable(errno);
  if (S_ISDIR(info.st_mode)) throw unreadable(EISDIR);
  if (files == TDataFiles::RegularOnly && !S_ISREG(info.st_mode)) {
    throw error(shown + ": not a regular file, not read");
  }
  // Data, or the end of a writer that came and went, within `wait`.
  const auto awaitData = [&] {
    pollfd ready{file.Descriptor(), POLLIN, 0};
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      const int got = ::poll(&ready, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
      if (got > 0) return;
      if (got == 0) {
        throw error(shown + ": cannot be read: no data within " + std::to_string(wait.count() / 1000) + " s");
      }
      if (errno != EINTR) throw unreadable(errno);
    }
  };

  // One byte beyond the limit tells a file at the limit from a larger one.
  const std::size_t mostRead = maxBytes + 1;
  constexpr std::size_t kChunk = std::size_t{64} << 10;
  std::string contents;
  if (S_ISREG(info.st_mode) && info.st_size > 0) {
    contents.reserve(std::min(static_cast<std::size_t>(info.st_size), mostRead));
  }
  // A pipe read before any writer came would read as empty: it is waited for first.
  bool mayRead = !S_ISFIFO(info.st_mode);
  while (contents.size() < mostRead) {
    if (!mayRead) awaitData();
    const std::size_t held = contents.size();
    contents.resize(held + std::min(kChunk, mostRead - held));
    const ssize_t got = ::read(file.Descriptor(), contents.data() + held, contents.size() - held);
    const int reason = errno;
    contents.resize(held + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    if (got == 0) break;
    mayRead = got > 0;
    if (got < 0 && reason != EINTR && reason != EAGAIN) throw unreadable(reason);
  }
  if (contents.size() > maxBytes) throw error(shown + ": larger than " + std::to_string(maxBytes >> 20) + " MiB, not read");
  return contents;
}

} // namespace kelmora
