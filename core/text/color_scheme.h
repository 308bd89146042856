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
#include <string>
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

enum class ColorSchemeId {
  kQuake3,
  kOpenArena,
  kEnemyTerritory,
  kDarkPlaces,
  kJediAcademy,
  kJediOutcast,
  kUrbanTerror,
  kWarfork,
};
inline constexpr std::size_t kColorSchemeCount = 8;

// After a caret, the colour a byte selects; kNotACode: the caret is a glyph.
inline constexpr std::int8_t kNotACode = -1;
using CodeGrammar = std::array<std::int8_t, 256>;

// DarkPlaces' "^xRGB" colours, numbered after every palette: kRgbColor plus
// the three hexadecimal digits as one 12-bit number.
inline constexpr int kRgbColor = 0x1000;
[[nodiscard]] constexpr bool IsRgbColor(int color) {
  return color >= kRgbColor && color < kRgbColor + 0x1000;
}

// Three hexadecimal digits of either case as one 12-bit number ("F0a" is
// 0xF0A), as RGBstring_to_colorindex reads them; -1 for anything else.
[[nodiscard]] constexpr int RgbDigits(std::string_view digits) {
  if (digits.size() != 3) return -1;
  int rgb = 0;
  for (const char c : digits) {
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    if (digit < 0) return -1;
    rgb = rgb * 16 + digit;
  }
  return rgb;
}

// How an engine reads a caret and the bytes after it.
struct CodeReading {
  CodeGrammar grammar{};  // a caret and one byte
  // "^x" and exactly three hexadecimal digits of either case is a colour
  // (DarkPlaces, gl_draw.c, RGBstring_to_colorindex).
  bool rgb_codes = false;
  // "^^" draws one caret and ends there (DarkPlaces, gl_draw.c,
  // DrawQ_String_Scale); elsewhere the second caret may start a code.
  bool caret_pair = false;

  struct Code {
    int color;         // what the code selects; kNotACode for a caret pair
    std::size_t size;  // 0: the caret at `at` is a glyph of one byte
  };
  // What starts at text[at], a caret.
  [[nodiscard]] constexpr Code At(std::string_view text, std::size_t at) const {
    if (at + 1 >= text.size()) return {kNotACode, 0};
    const auto next = static_cast<unsigned char>(text[at + 1]);
    if (caret_pair && next == '^') return {kNotACode, 2};
    if (rgb_codes && next == 'x' && at + 4 < text.size()) {
      if (const int rgb = RgbDigits(text.substr(at + 2, 3)); rgb >= 0) return {kRgbColor + rgb, 5};
    }
    if (grammar[next] != kNotACode) return {grammar[next], 2};
    return {kNotACode, 0};
  }
};

struct ColorScheme {
  ColorSchemeId id;
  std::string_view list_caption;        // the colour list's frame
  std::span<const SchemeColor> colors;  // in list order
  // The sheet tinted for a colour without a sheet file of its own.
  std::string_view white_sheet;
  int palette_size;     // how many colours the engine has
  CodeReading reading;  // how a name written in the scheme reads back
  // How a caret glyph is written, for the people reading the data: a caret
  // stays a glyph when the byte after it is no code (the next glyph's own
  // caret, which every glyph written with its colour has).
  std::string_view literal_caret;
  // How the engines that draw the name read its codes; a text this program
  // writes with compact codes (compact_codes.h) reads alike under each.
  std::span<const CodeReading> drawn_by;

  // The colour list's row of an engine colour; 0 when the list lacks it.
  [[nodiscard]] int RowOf(int color) const;
  // Whether the scheme writes the colour: one of its list, or any "^xRGB"
  // colour where the engine reads them.
  [[nodiscard]] bool Has(int color) const;
  // The code written before a glyph of an engine colour: the list's code, or
  // "^xRGB" for a colour of the scheme's own choosing.
  [[nodiscard]] std::string CodeOf(int color) const;
  // The shortest code that selects the colour after a glyph: Quake III's
  // black is "^0" there, its caret glyph already drawn.
  [[nodiscard]] std::string ShortCodeOf(int color) const;
  // What the engine draws the colour in.
  [[nodiscard]] Rgb RgbOf(int color) const;
  // The colour "^" + `next` selects, or kNotACode.
  [[nodiscard]] int ColorOfCode(char next) const {
    return reading.grammar[static_cast<unsigned char>(next)];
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
[[nodiscard]] const CodeReading& Quake3EngineReading(ColorRule rule);
[[nodiscard]] inline const ColorScheme& Quake3Scheme() { return SchemeOf(ColorSchemeId::kQuake3); }

}  // namespace sigil
