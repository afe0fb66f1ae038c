// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// A directory of a test's own, made unique by the system (test processes run
// side by side), removed with what it holds.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace kelmora::testing {

class TScratch {
public:
  TScratch() {
    std::string name = (std::filesystem::temp_directory_path() / "kelmora-test-XXXXXX").string();
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a directory");
    path_ = name;
  }
  ~TScratch() { std::filesystem::remove_all(path_); }
  TScratch(const TScratch&) = delete;
  TScratch& operator=(const TScratch&) = delete;

  // Writes `contents` to the file `name` in the directory; its path.
  std::string File(const std::string& name, const std::string& contents) const {
    const std::string path = Path(name);
    std::ofstream(path, std::ios::binary) << contents;
    return path;
  }
  std::string Path(const std::string& name) const { return (path_ / name).string(); }

private:
  std::filesystem::path path_;
};

} // namespace kelmora::testing
