// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "cli/fd_output.h"

#include <cerrno>
#include <unistd.h>

namespace kelmora {

// Gathers characters in a fixed array and passes them to write() when it fills or a flush is asked
// for; the first error stays in error_ and stops later writes.
TFdOutputBuffer::TFdOutputBuffer(int fd) : fd_(fd) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

bool TFdOutputBuffer::Flush() {
  if (error_ == 0) WriteAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return error_ == 0;
}

TFdOutputBuffer::int_type TFdOutputBuffer::overflow(int_type c) {
  if (!Flush()) return traits_type::eof();
  // An eof argument asks only for the flush; returning it unchanged would signal failure.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int TFdOutputBuffer::sync() { return Flush() ? 0 : -1; }

bool TFdOutputBuffer::WriteAll(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd_, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // write() gives 0 for a non-empty buffer only where no space is left.
      error_ = written < 0 ? errno : ENOSPC;
      return false;
    }
    // write() may take only part: 5000 of 8192 bytes leaves 3192 for the next pass.
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

} // namespace kelmora
