// SPDX-License-Identifier: MIT
#pragma once

// What the widget tests share: where the built sheets are, where a cell of
// the 16 x 16 glyph grid is on screen, and the text a window shows in a box
// or label.

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QWidget>
#include <QtGlobal>
#include <string>

#include "ui/main/read_only_box.h"

namespace sigil::testing {

// The build's data folder (sheets and pictures), as ctest passes it; run by
// hand, the test finds it beside itself, where the build puts both.
inline std::string DataDir() {
  const QString set = qEnvironmentVariable("SIGILCRAFT_TEST_DATA_DIR");
  return (set.isEmpty() ? QCoreApplication::applicationDirPath() : set).toStdString();
}

// The centre of a grid cell, in the grid widget's coordinates.
inline QPoint CellCentre(int cell) { return {16 * (cell % 16) + 8, 16 * (cell / 16) + 8}; }

// The text of the window's read-only box, line edit or label of that name.
inline QString ShownText(const QWidget& window, const char* name) {
  const QString object_name = QLatin1String(name);
  if (auto* box = window.findChild<ui::ReadOnlyBox*>(object_name)) return box->text();
  if (auto* edit = window.findChild<QLineEdit*>(object_name)) return edit->text();
  return window.findChild<QLabel*>(object_name)->text();
}

}  // namespace sigil::testing
