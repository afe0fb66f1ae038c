// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "ui/stock_list.h"

#include <QFile>
#include <QSettings>
#include <exception>
#include <string>

#include "calc/stock_file.h"
#include "engine/errors.h"
#include "ui/error_report.h"

namespace kelmora {
namespace {

constexpr char PathKey[] = "StockList/Path";

std::string FileName(const QString& path) { return QFile::encodeName(path).toStdString(); }

TPartsSet ReadParts(const QString& path) { return ReadStockFile(FileName(path), TStockFiles::RegularOnly); }

// A tooltip that looks like markup is shown as markup: this one is escaped
// and held as markup itself, so that a path reads as it is.
QString Plain(const QString& text) { return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped()); }

} // namespace

void TStockList::Restore() {
  path_ = QSettings().value(QString::fromLatin1(PathKey)).toString();
  parts_.reset();
  problem_.clear();
  if (path_.isEmpty()) return;
  try {
    parts_ = ReadParts(path_);
  } catch (const std::exception& error) {
    problem_ = ShownReportText(QString::fromStdString(ReportText(error)));
  }
}

void TStockList::Load(const QString& path) {
  TPartsSet parts = ReadParts(path);
  parts_ = std::move(parts);
  path_ = path;
  problem_.clear();
  QSettings().setValue(QString::fromLatin1(PathKey), path_);
}

QString TStockList::ToolTip() const {
  if (parts_) {
    const auto count = static_cast<qsizetype>(parts_->size());
    const QString file = QString::fromStdString(EscapeForMessage(FileName(path_)));
    const QString plural = count == 1 ? QString() : QStringLiteral("s");
    return Plain(QStringLiteral("Stock list: %1, %2 part%3").arg(file, QString::number(count), plural));
  }
  if (!problem_.isEmpty()) return Plain(QStringLiteral("Stock list: ") + problem_);
  return Plain(QStringLiteral("Stock list: none chosen yet"));
}

} // namespace kelmora
