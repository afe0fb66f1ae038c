// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

#include <array>
#include <streambuf>

namespace kelmora {

// A stream buffer over a file descriptor that keeps the reason of its first
// failed write (errno), so that output lost to a full disk or a closed
// standard output is reported rather than taken for success. After a failure
// it writes nothing more.
class TFdOutputBuffer : public std::streambuf {
public:
  explicit TFdOutputBuffer(int fd);
  TFdOutputBuffer(const TFdOutputBuffer&) = delete;
  TFdOutputBuffer& operator=(const TFdOutputBuffer&) = delete;

  // Writes what is buffered; false when this or an earlier write failed.
  bool Flush();
  // The errno of the first failed write; 0 while none failed.
  int Error() const { return error_; }

protected:
  int_type overflow(int_type c) override;
  int sync() override;

private:
  bool WriteAll(const char* data, std::size_t size);

  int fd_;
  int error_ = 0;
  std::array<char, 8192> buffer_{};
};

} // namespace kelmora
