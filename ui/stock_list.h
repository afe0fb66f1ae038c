// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#pragma once

// The window's stock list: the file the user chose, its path remembered
// between runs (QSettings), and its parts once read. The Stock toggle adds
// those parts to the selection; the window starts with the toggle up even
// when the remembered file reads well.
//
//   Load("/home/ann/drawer.txt") -> Parts() {1k, 2k2, …}, ToolTip() "Stock list: /home/ann/drawer.txt, 5 parts"
//   Load("/home/ann/bad.txt")    -> raises "/home/ann/bad.txt:3: not a resistor value: '1,5k'", nothing changed

#include <QString>
#include <optional>

#include "calc/parts_set.h"

namespace kelmora {

class TStockList {
public:
  // Reads the file whose path an earlier run remembered. A file that fails to
  // read now (moved, on a drive not mounted) leaves no parts and the path
  // remembered; the tooltip says why, since no box should meet the user at start.
  void Restore();

  // Reads the file at `path` (regular files alone: the window must never wait
  // on a pipe) and takes its parts and its path, remembered from now on. A
  // file that fails raises the reader's error and changes nothing.
  void Load(const QString& path);

  // None until a file has been read.
  const TPartsSet* Parts() const { return parts_ ? &*parts_ : nullptr; }
  // The file last chosen or remembered; empty when there is none.
  const QString& Path() const { return path_; }

  // The file and its count of parts, or why there are none.
  QString ToolTip() const;

private:
  QString path_;
  std::optional<TPartsSet> parts_;
  QString problem_;
};

} // namespace kelmora
