// SPDX-License-Identifier: MIT
#pragma once

// Our own drawings for the cells a text font has no glyph for: the picture
// cells of the Quake-family console fonts (blocks, dots, bar pieces, brackets,
// gold digits, arrows), small readable symbols for control bytes and a box
// with the hexadecimal value for the bytes Windows-1252 leaves undefined.
//
// All art is drawn in a 16 x 16 cell whose top row and left column stay clear
// and leaves room for a one-pixel drop shadow below and to the right, so no
// cell's ink ever touches its neighbour's (bar pieces excepted: they join).

#include <string_view>

#include "tools/sheetgen/canvas.h"

namespace sigil::sheetgen {

inline constexpr int kCell = 16;

enum class Ink {
  kText,  // the font's first colour
  kAlt,   // its second colour (Quake's gold "red" text, Quake II's green)
  kDim,   // symbols standing for bytes that are not characters
};

enum class Join {
  kNone,
  kLeft,  // a bar piece that continues the piece in the cell to its left
};

struct CellArt {
  Mask body{kCell, kCell};
  Ink ink = Ink::kText;
  Join join = Join::kNone;
};

// True for the bytes a Quake-family font draws as pictures rather than text:
// 0x00 to 0x1F, 0x7F, 0x80 to 0x9F and 0xFF.
[[nodiscard]] bool IsQuakePictureByte(unsigned char byte);
// The picture the Quake-family fonts show for such a byte (an empty body where
// they show nothing).
[[nodiscard]] CellArt QuakePictureCell(unsigned char byte);

// A control byte (0x00 to 0x1F, 0x7F) as its abbreviation in small capitals.
[[nodiscard]] Mask ControlPicture(unsigned char byte);
// An undefined Windows-1252 byte as its two hexadecimal digits in a box.
[[nodiscard]] Mask UndefinedByteBox(unsigned char byte);
// The no-break space as an open box, so it is not taken for a blank cell.
[[nodiscard]] Mask VisibleSpace();

// Text in the small 3 x 5 capitals used by the symbols (letters, digits, space).
[[nodiscard]] Mask TinyText(std::string_view text);

}  // namespace sigil::sheetgen
