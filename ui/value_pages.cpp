// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "ui/value_pages.h"

#include <QLabel>
#include <QLineEdit>

#include "calc/nearest.h"
#include "calc/pairs.h"
#include "ui/form_controls.h"

namespace kelmora {
namespace {

// Sets up three pages that ask for one value and differ in their names, shortcuts, starting texts,
// headers and the calculation they call. Each constructor hands its tab and menu identity to
// TWindowPage, then makes a label and an edit with the page as parent. On Calculate, the edit's
// current text goes as UTF-8, together with the context's Calc, to the calculation; the page
// itself neither parses the text nor keeps a copy.
const TResultsHeader NearestHeader{"NearResHeader", {QStringLiteral("%err"), QStringLiteral("R")}, true};
// Both TSeriesPage and TParallelPage return this object, so a change to its columns shows on both
// pages.
const TResultsHeader PairsHeader{"SPResHeader", {QStringLiteral("%err"), QStringLiteral("R1"), QStringLiteral("R2")}};

} // namespace

TNearestPage::TNearestPage(QWidget* parent)
    : TWindowPage(parent, {"TSNearest", QStringLiteral("&Nearest"), "Nearest1", QKeySequence(Qt::ALT | Qt::Key_N)}),
      NearValLabel(MakeValueLabel(this, "NearValLabel")),
      NearValEdit(MakeValueEdit(this, "NearValEdit", QStringLiteral("1k23"))) {
  NearValLabel->setBuddy(NearValEdit);
}

// The header has static storage, so the pointer stays valid even after the page is destroyed.
const TResultsHeader* TNearestPage::ResultsHeader() const { return &NearestHeader; }

void TNearestPage::Calculate(const TPageContext& context) { CalcNearest(context.Calc, Utf8Text(NearValEdit)); }

TSeriesPage::TSeriesPage(QWidget* parent)
    : TWindowPage(parent, {"TSSeries", QStringLiteral("&Series"), "Series1", QKeySequence(Qt::ALT | Qt::Key_S)}),
      SerValLabel(MakeValueLabel(this, "SerValLabel")),
      SerValEdit(MakeValueEdit(this, "SerValEdit", QStringLiteral("1k"))) {
  SerValLabel->setBuddy(SerValEdit);
}

const TResultsHeader* TSeriesPage::ResultsHeader() const { return &PairsHeader; }

void TSeriesPage::Calculate(const TPageContext& context) { CalcSeries(context.Calc, Utf8Text(SerValEdit)); }

TParallelPage::TParallelPage(QWidget* parent)
    : TWindowPage(parent,
                  {"TSParallel", QStringLiteral("&Parallel"), "Parallel1", QKeySequence(Qt::ALT | Qt::Key_P)}),
      ParValLabel(MakeValueLabel(this, "ParValLabel")),
      ParValEdit(MakeValueEdit(this, "ParValEdit", QStringLiteral("1k"))) {
  ParValLabel->setBuddy(ParValEdit);
}

const TResultsHeader* TParallelPage::ResultsHeader() const { return &PairsHeader; }

void TParallelPage::Calculate(const TPageContext& context) { CalcParallel(context.Calc, Utf8Text(ParValEdit)); }

} // namespace kelmora
