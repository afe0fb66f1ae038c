// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "ui/value_pages.h"

#include <QLabel>
#include <QLineEdit>

#include "ui/form_controls.h"

namespace kelmora {

TValuePagesControls BuildValuePages(QWidget* nearest, QWidget* series, QWidget* parallel) {
  TValuePagesControls controls{};
  controls.NearValLabel = MakeValueLabel(nearest, "NearValLabel");
  controls.SerValLabel = MakeValueLabel(series, "SerValLabel");
  controls.ParValLabel = MakeValueLabel(parallel, "ParValLabel");
  controls.NearValEdit = MakeValueEdit(nearest, "NearValEdit", QStringLiteral("1k23"));
  controls.SerValEdit = MakeValueEdit(series, "SerValEdit", QStringLiteral("1k"));
  controls.ParValEdit = MakeValueEdit(parallel, "ParValEdit", QStringLiteral("1k"));
  controls.NearValLabel->setBuddy(controls.NearValEdit);
  controls.SerValLabel->setBuddy(controls.SerValEdit);
  controls.ParValLabel->setBuddy(controls.ParValEdit);
  return controls;
}

} // namespace kelmora
