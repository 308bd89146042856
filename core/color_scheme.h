// SPDX-License-Identifier: MIT
#pragma once

// A game's colours as data: each colour's name, the code that selects it and
// the RGB the engine draws it in; the grammar that says which byte after a
// caret makes a code and which colour it selects; and what the colour list
// shows. A mode names its scheme; the colour list, the Alt keys, the colour
// sheets, the decoder and the outputs all read it from there.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace sigil {

// What the engine draws: its g_color_table entry as the renderer hands it to
// the graphics card, (byte)(component * 255) per channel (RB_SetColor in
// ioquake3's and ET: Legacy's tr_backend.c), truncated, not rounded.
struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

[[nodiscard]] constexpr std::uint8_t EngineByte(double component) {
  return static_cast<std::uint8_t>(component * 255);
}
[[nodiscard]] constexpr Rgb EngineRgb(double r, double g, double b) {
  return {EngineByte(r), EngineByte(g), EngineByte(b)};
}

struct SchemeColor {
  std::string_view name;  // as the list shows it
  std::string_view code;  // put before each picked cell's code
  // Its own sheet, relative to the data folder; empty: the scheme's white
  // sheet tinted with `rgb`, as the engine tints its font.
  std::string_view sheet_file;
  Rgb rgb;
  int index = 0;  // the engine's colour number, which the code selects
};

// The type the Quake III list has always had.
using Quake3Color = SchemeColor;

enum class ColorSchemeId { kQuake3, kOpenArena, kEnemyTerritory };
inline constexpr std::size_t kColorSchemeCount = 3;

// After a caret, the colour a byte selects; kNotACode: the caret is a glyph.
inline constexpr std::int8_t kNotACode = -1;
using CodeGrammar = std::array<std::int8_t, 256>;

struct ColorScheme {
  ColorSchemeId id;
  std::string_view list_caption;        // the colour list's frame
  std::span<const SchemeColor> colors;  // in list order
  // The sheet tinted for a colour without a sheet file of its own.
  std::string_view white_sheet;
  int palette_size;     // how many colours the engine has
  CodeGrammar grammar;  // how a name written in the scheme reads back
  // How a caret glyph is written, for the people reading the data: a caret
  // stays a glyph when the byte after it is no code (the next glyph's own
  // caret, which every glyph written with its colour has).
  std::string_view literal_caret;
  // How the engines that draw the name read its codes; a text this program
  // writes with compact codes (compact_codes.h) reads alike under each.
  std::span<const CodeGrammar> drawn_by;

  // The colour list's row of an engine colour; 0 when the list lacks it.
  [[nodiscard]] int RowOf(int color) const;
  // The code written before a glyph of an engine colour.
  [[nodiscard]] std::string_view CodeOf(int color) const { return colors[RowOf(color)].code; }
  // The colour "^" + `next` selects, or kNotACode.
  [[nodiscard]] int ColorOfCode(char next) const {
    return grammar[static_cast<unsigned char>(next)];
  }
};

// Quake III's eight colours, in list order. Black's code has two carets:
// "^0" alone would be eaten by the game's colour parser when it follows
// another code.
inline constexpr std::array<Quake3Color, 8> kQuake3Colors = {{
    // ioquake3 code/qcommon/q_math.c, g_color_table[8]
    {"White", "^7", "q3a/q3-white.gif", EngineRgb(1, 1, 1), 7},
    {"Red", "^1", "q3a/q3-red.gif", EngineRgb(1, 0, 0), 1},
    {"Black", "^^0", "q3a/q3-black.gif", EngineRgb(0, 0, 0), 0},
    {"Magenta", "^6", "q3a/q3-magenta.gif", EngineRgb(1, 0, 1), 6},
    {"Green", "^2", "q3a/q3-green.gif", EngineRgb(0, 1, 0), 2},
    {"Yellow", "^3", "q3a/q3-yellow.gif", EngineRgb(1, 1, 0), 3},
    {"Blue", "^4", "q3a/q3-blue.gif", EngineRgb(0, 0, 1), 4},
    {"Cyan", "^5", "q3a/q3-cyan.gif", EngineRgb(0, 1, 1), 5},
}};

[[nodiscard]] const ColorScheme& SchemeOf(ColorSchemeId id);

// The two Quake III engines' readings of a caret: ioquake3's (a letter or a
// digit after it) and id's 1.32 (any byte but a caret or the end).
enum class ColorRule { kIoquake3, kOriginal };
[[nodiscard]] const CodeGrammar& Quake3EngineGrammar(ColorRule rule);
[[nodiscard]] inline const ColorScheme& Quake3Scheme() { return SchemeOf(ColorSchemeId::kQuake3); }

}  // namespace sigil
