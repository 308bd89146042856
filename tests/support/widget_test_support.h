// SPDX-License-Identifier: MIT
#pragma once

// What the widget tests share: where the built sheets are, and where a cell
// of the 16 x 16 glyph grid is on screen.

#include <QPoint>
#include <QtGlobal>
#include <string>

namespace sigil::testing {

// The build's data folder (sheets and pictures), as ctest passes it.
inline std::string DataDir() {
  return qEnvironmentVariable("SIGILCRAFT_TEST_DATA_DIR").toStdString();
}

// The centre of a grid cell, in the grid widget's coordinates.
inline QPoint CellCentre(int cell) { return {16 * (cell % 16) + 8, 16 * (cell / 16) + 8}; }

}  // namespace sigil::testing
