// SPDX-License-Identifier: MIT
#pragma once

// The character sheets: 256 x 256 palette pictures of 16 x 16 cells,
// each cell showing what its mode's code table makes of it.

#include <string>
#include <vector>

#include "tools/sheetgen/canvas.h"
#include "tools/sheetgen/console_font.h"

namespace sigil::sheetgen {

inline constexpr int kSheetSize = 256;

struct Artwork {
  std::string path;   // relative to the program's folder, e.g. "q3a/q3-white.gif"
  std::string title;  // for the contact sheet
  Image image;
};

// Draws every sheet with a console font at most 14 pixels tall and 8 wide,
// and the sheets of the games whose console writes in a proportional sans
// with `sans`, at most 13 pixels from its ascender to its descender. Art that
// breaks the cell rules (ink in a cell's top row or left column, ink drawn
// outside the cell, a cell left empty that must show something) is listed in
// problems.
[[nodiscard]] std::vector<Artwork> DrawSheets(const ConsoleFont& font, const ConsoleFont& sans,
                                              std::vector<std::string>* problems);

}  // namespace sigil::sheetgen
