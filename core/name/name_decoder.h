// SPDX-License-Identifier: MIT
#pragma once

// Reads a coded name back into glyphs: the inverse of composing one, in every
// mode, so that whatever this program wrote it can read again, and a name a
// game or a person wrote reads as the game would show it.
//
// Accepted, in each mode: the Raw Source alone; the Command Line or a saved
// name line (prefix, name, suffix, with either form of the signature comment);
// and the console lines the games write or read (`name "..."`, `seta name`,
// `set name`, `setu name`, see name_line_finder.h). A text of several lines
// takes the last line that sets the name, as a config file does.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/name_line_finder.h"
#include "core/name/char_sheet.h"
#include "core/name/char_table.h"
#include "core/name/name_strip.h"
#include "core/text/decode_rule.h"
#include "core/text/mode_settings.h"

namespace sigil {

inline constexpr int kBlankCell = -1;
inline constexpr int kNoGlyphColor = -1;  // outside the colour-coded modes

struct DecodedGlyph {
  int cell = kBlankCell;      // 0 to 255, or kBlankCell for a blank slot
  int color = kNoGlyphColor;  // colour-coded names: the engine's colour in the mode's scheme
  friend bool operator==(const DecodedGlyph&, const DecodedGlyph&) = default;
};

struct DecodeRefusal {
  std::int64_t line = 0;  // the line of a text of several lines; 0 for a one-line text
  std::size_t position =
      0;               // 1 for the line's first character; 0 when no one character is at fault
  std::string reason;  // UTF-8, e.g. "the name has 31 glyphs; the strip holds 25"

  // "Line 3, character 7: no cell of this mode yields ..." (as much as is known).
  [[nodiscard]] std::string Message() const;
};

struct DecodedName {
  std::vector<DecodedGlyph> glyphs;      // at most kSlotCount
  std::optional<DecodeRefusal> refusal;  // set: nothing is to change
  [[nodiscard]] bool ok() const { return !refusal; }
};

// What decoding needs of a mode: its rule, its table and its command line's
// prefix and suffix.
struct NameFormat {
  DecodeRule rule = DecodeRule::kSingleByte;
  const CharTable* table = nullptr;
  std::string_view line_prefix;
  std::string_view line_suffix;
  ColorCodes color_codes = ColorCodes::kEveryGlyph;  // how the mode writes colour codes
  const ColorScheme* scheme = &Quake3Scheme();       // the colour codes it reads
  TextEncoding encoding = TextEncoding::kCp1252;     // the bytes its codes are
  NameQuoting quoting = NameQuoting::kAsIs;          // how its lines quote the name
  NameVariable name_variable = NameVariable::kName;  // the variable the game's console sets
};

// Decodes Windows-1252 bytes (a config file's line, or text already encoded).
// Takes any bytes; refuses, with the position and the reason, a byte no cell
// yields, a malformed hexadecimal name, an empty name and more than
// kSlotCount glyphs.
[[nodiscard]] DecodedName DecodeName(std::string_view text, const NameFormat& format);

// Decodes UTF-8 text (the clipboard, a text field): first refuses a character
// that has no Windows-1252 byte, naming it and its position.
[[nodiscard]] DecodedName DecodeNameUtf8(std::string_view utf8, const NameFormat& format);

// The sheet a glyph of colour `color` (kNoGlyphColor outside Quake III) is copied from.
using SheetForColor = std::function<const CharSheet&(int color)>;

// Makes `strip` hold the glyphs as if they had been picked in turn, each with
// its colour, after New Name: the same slot codes and outputs as those picks,
// and the cursor after the last glyph (kFullCursor when all slots are used).
void FillStrip(NameStrip& strip, const std::vector<DecodedGlyph>& glyphs, const CharTable& table,
               const ModeSettings& mode, const SheetForColor& sheet_for_color);

}  // namespace sigil
