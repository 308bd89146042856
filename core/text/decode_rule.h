// SPDX-License-Identifier: MIT
#pragma once

namespace sigil {

// How a mode's code text reads back into cells; each mode's catalogue row
// names its rule beside its table.
enum class DecodeRule {
  // Quake III: "^^0" and "^" + digit set the colour of the glyphs after them
  // (the digit's value modulo 8, as the game reads it); glyphs before any
  // colour are white; right after a colour code the table's codes are tried
  // longest first (so cell 9's three spaces are one glyph). A space that does
  // not follow a colour code is a blank slot: this program writes a blank slot
  // as one bare space and every glyph with its colour in front. Where the
  // game reads "^^0" as a caret glyph and black (compact codes write it so),
  // that reading is taken when it gives back the text as the mode writes it.
  // Compact codes write no code before spaces or after the last glyph, so
  // there a run of spaces takes the longest codes too and a trailing code
  // stands for nothing.
  kColorCoded,
  // Every byte is one glyph, found by CellForByte.
  kSingleByte,
  // Two hexadecimal digits, either case, per glyph; a space is a blank slot.
  kHexPairs,
};

}  // namespace sigil
