// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "calc/stock_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <optional>

#include "engine/errors.h"
#include "engine/value_text.h"

namespace kelmora {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t";

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
}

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

TPartsSet PartsFromStock(std::string_view contents, std::string_view name) {
  if (contents.starts_with(kByteOrderMark)) contents.remove_prefix(kByteOrderMark.size());
  TPartsSet parts;
  std::size_t lineNumber = 0;
  while (!contents.empty()) {
    const std::size_t end = std::min(contents.find('\n'), contents.size());
    std::string_view line = contents.substr(0, end);
    contents.remove_prefix(std::min(end + 1, contents.size()));
    ++lineNumber;
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::string_view text = Trimmed(line.substr(0, line.find('#')));
    if (text.empty()) continue;

    const auto refuse = [&](std::string_view problem) {
      return TKelmoraError::InvalidParts(EscapeForMessage(name) + ":" + std::to_string(lineNumber) + ": " +
                                         std::string(problem) + ": " + QuoteForMessage(text));
    };
    // A part is the value its text shows, so that two parts never share a
    // text (which would let a network's text stand for two networks) and a
    // stock 4R99 is the E192 4R99.
    const std::optional<float> value = ReadSpelledValue(text);
    if (!value || !IsPartValue(*value)) throw refuse("not a resistor value");
    if (!LetterCodeIsExact(*value)) throw refuse("more digits than a letter code shows");
    parts.push_back(*value);
  }
  if (parts.empty()) throw TKelmoraError::InvalidParts(EscapeForMessage(name) + ": no resistor values");
  std::sort(parts.begin(), parts.end());
  parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
  return parts;
}

TPartsSet ReadStockFile(const std::string& path, TStockFiles files, std::chrono::milliseconds wait) {
  const std::string shown = EscapeForMessage(path);
  const auto unreadable = [&](int reason) {
    return TKelmoraError::InvalidParts(shown + ": cannot be read: " + std::strerror(reason));
  };
  // Never blocking: opening a pipe would wait for its writer, and reading
  // one for its data, as long as neither comes.
  const TFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.Descriptor() < 0) throw unreadable(errno);
  struct stat info {};
  if (::fstat(file.Descriptor(), &info) != 0) throw unreadable(errno);
  if (S_ISDIR(info.st_mode)) throw unreadable(EISDIR);
  if (files == TStockFiles::RegularOnly && !S_ISREG(info.st_mode)) {
    throw TKelmoraError::InvalidParts(shown + ": not a regular file, not read");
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
        throw TKelmoraError::InvalidParts(shown + ": cannot be read: no data within " +
                                          std::to_string(wait.count() / 1000) + " s");
      }
      if (errno != EINTR) throw unreadable(errno);
    }
  };

  // One byte beyond the limit tells a file at the limit from a larger one.
  constexpr std::size_t kMostRead = StockFileMaxBytes + 1;
  constexpr std::size_t kChunk = std::size_t{64} << 10;
  std::string contents;
  if (S_ISREG(info.st_mode) && info.st_size > 0) {
    contents.reserve(std::min(static_cast<std::size_t>(info.st_size), kMostRead));
  }
  // A pipe read before any writer came would read as empty: it is waited for first.
  bool mayRead = !S_ISFIFO(info.st_mode);
  while (contents.size() < kMostRead) {
    if (!mayRead) awaitData();
    const std::size_t held = contents.size();
    contents.resize(held + std::min(kChunk, kMostRead - held));
    const ssize_t got = ::read(file.Descriptor(), contents.data() + held, contents.size() - held);
    const int reason = errno;
    contents.resize(held + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    if (got == 0) break;
    mayRead = got > 0;
    if (got < 0 && reason != EINTR && reason != EAGAIN) throw unreadable(reason);
  }
  if (contents.size() > StockFileMaxBytes) {
    throw TKelmoraError::InvalidParts(shown + ": larger than " + std::to_string(StockFileMaxBytes >> 20) +
                                      " MiB, not read");
  }
  return PartsFromStock(contents, path);
}

} // namespace kelmora
