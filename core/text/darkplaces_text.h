// SPDX-License-Identifier: MIT
#pragma once

// Names as DarkPlaces and Xonotic handle them, with utf8_enable on (Xonotic's
// default): how the engine draws a name's text (glyphs and colours), which
// character each cell of the Quake console font is, its colour palette, how a
// name is written into a config line so that `exec` gives back its bytes, and
// what the engine and Xonotic's server make of the name a player sends.
//
// Every rule follows the engine's or the game's own code, cited beside it:
// DarkPlaces' gl_draw.c, utf8lib.c, common.c, cmd.c, cl_cmd.c, cl_parse.c,
// sv_ccmds.c, prvm_cmds.c, and Xonotic's qcsrc/server/client.qc,
// qcsrc/server/command/cmd.qc, qcsrc/common/util.qc and qcsrc/lib/string.qh.
// A name is a byte string as the engine holds it (a C string: it ends at its
// first NUL byte).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/color_scheme.h"

namespace sigil::darkplaces {

// ---------------------------------------------------------------- colours

// A text colour as DrawQ_String_Scale keeps it (gl_draw.c): a palette index
// (string_colors[], selected by ^0 to ^9) or a 12-bit RGB (^xRGB, 4 bits a
// channel, red in the high bits).
struct TextColor {
  enum class Kind : std::uint8_t { kPalette, kRgb };
  Kind kind = Kind::kPalette;
  std::uint16_t value = 7;  // 0-9, or 0x000-0xFFF

  [[nodiscard]] static constexpr TextColor Palette(int index) {
    return {Kind::kPalette, static_cast<std::uint16_t>(index)};
  }
  [[nodiscard]] static constexpr TextColor Rgb12(int rgb) {
    return {Kind::kRgb, static_cast<std::uint16_t>(rgb & 0xFFF)};
  }
  friend bool operator==(const TextColor&, const TextColor&) = default;
};

// STRING_COLOR_DEFAULT (draw.h): every string starts white.
inline constexpr TextColor kDefaultColor = TextColor::Palette(7);

// One palette colour: string_colors[] (gl_draw.c) as floats, and the 8-bit
// colour the graphics card makes of them (the floats go to OpenGL as vertex
// colours, which it converts to 8 bits by rounding to nearest).
struct PaletteColor {
  std::string_view code;  // "^0" to "^9"
  float red, green, blue, alpha;
  Rgb rgb;              // as drawn, over no background
  std::uint8_t alpha8;  // 255, or 128 for ^8 (half transparent white)
};

// ^0 to ^9: Quake III's first eight (^4 pure blue, as in the engine of
// Xonotic 0.8.6; color_scheme.cpp says which build), then [515]'s BX_COLOREDTEXT half-transparent
// white ^8 and half-bright ^9. r_textcontrast 1 and r_textbrightness 0 (their defaults, gl_draw.c)
// leave them as they are (DrawQ_GetTextColor).
extern const std::array<PaletteColor, 10> kPalette;

// The colour's RGBA as DrawQ_GetTextColor hands it to the card, in 8 bits:
// a palette entry as kPalette gives it, an ^xRGB colour each digit times 17
// (digit / 15) with full alpha.
struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};
[[nodiscard]] Rgba DrawnRgba(TextColor color);

// The ^xRGB that looks nearest to an 8-bit colour (NearestRgbColor, compared
// in OKLab; DrawQ_GetTextColor draws a digit d as d / 15), and its code text,
// "^x" and three upper-case hexadecimal digits.
struct RgbCode {
  TextColor color;
  std::array<char, 5> text;
  [[nodiscard]] std::string_view view() const { return {text.data(), text.size()}; }
};
[[nodiscard]] RgbCode NearestRgbCode(Rgb rgb);

// The shortest code that selects `color` as drawn: the palette code when one
// draws the same RGBA (^xF00 draws as ^1), else ^xRGB.
[[nodiscard]] std::string ShortestCode(TextColor color);

// ------------------------------------------------------------ drawing text

// A glyph DrawQ_String_Scale draws: the code point u8_getnchar reads and the
// colour in force. Spaces are glyphs too (they take room, show no colour).
struct DrawnGlyph {
  char32_t code_point = 0;
  TextColor color = kDefaultColor;
  friend bool operator==(const DrawnGlyph&, const DrawnGlyph&) = default;
};

// The glyphs of `text` in the order drawn. Which font draws a code point is
// not decided here: U+E000 to U+E0FF come from the conchars sheet (see
// ConcharsCellOf), the rest from the game's font.
[[nodiscard]] std::vector<DrawnGlyph> ParseDrawnGlyphs(std::string_view text);

// UTF-8 bytes of a code point as u8_fromchar (utf8lib.c) writes them with
// utf8_enable on: 1 to 4 bytes, nothing for 0 or above U+10FFFF.
[[nodiscard]] std::string EncodeUtf8(char32_t code_point);

enum class CodeEmission {
  kEveryGlyph,  // each glyph but a space after its colour's code
  kCompact,     // a code only where the drawn colour changes
};

// Text that draws `glyphs`: the glyphs' UTF-8, a caret glyph written "^^",
// and colour codes (the shortest for each colour). A glyph's colour counts
// only where it shows: a space takes the colour in force, so no code goes
// before a space. The first shown glyph always gets a code, because a name is
// often drawn after other text whose colour would otherwise run into it.
// Code points must be 1 to U+10FFFE (what u8_getnchar can read back).
[[nodiscard]] std::string ComposeText(const std::vector<DrawnGlyph>& glyphs, CodeEmission emission);

// Whether two glyph sequences look the same: the same code points, and the
// same drawn colour wherever the glyph is not a space.
[[nodiscard]] bool LookTheSame(const std::vector<DrawnGlyph>& a, const std::vector<DrawnGlyph>& b);

// --------------------------------------------------------------- conchars

inline constexpr char32_t kConcharsBase = 0xE000;

// The character DarkPlaces draws from conchars cell `cell` (0-255) with
// utf8_enable on: printable ASCII (32-126) as itself, every other cell as
// U+E000 + cell, the private-use code point DrawQ_String_Scale maps back to
// the cell (u8_quake2utf8map in utf8lib.c names the same mapping).
[[nodiscard]] char32_t ConcharsCodePoint(int cell);
[[nodiscard]] std::string ConcharsUtf8(int cell);
// The inverse, for import: the cell a code point is drawn from, printable
// ASCII or U+E000 to U+E0FF; nothing for any other code point.
[[nodiscard]] std::optional<int> ConcharsCellOf(char32_t code_point);

// ----------------------------------------------------------- config lines

// The name's bytes as one quoted console argument, quotes included, written
// as the engine writes cvars into config.cfg (Cvar_WriteVariables with
// Cmd_QuoteString(..., "\"\\$")): `"` as \", `\` as \\, `$` as $$. Nothing
// when the bytes hold NUL, CR or LF, which no console line can carry.
[[nodiscard]] std::optional<std::string> QuoteConsoleArgument(std::string_view bytes);

// `seta _cl_name "…"`: the line QuickSave writes (no line end).
[[nodiscard]] std::optional<std::string> NameCvarLine(std::string_view name);

// The inverse: the bytes a quoted console argument (its text from the opening
// quote to the end of the line) gives when the engine runs the line:
// Cmd_PreprocessString's $ expansion (cmd.c; no cvar is assumed to exist, so
// `$name` stays as written, as the engine leaves an unknown cvar), then
// COM_ParseToken_Console's quoted string (common.c). Nothing when the text
// does not start with a quote, holds NUL, CR or LF, has more after its
// closing quote, or uses ${name !} (the engine then runs nothing).
[[nodiscard]] std::optional<std::string> UnquoteConsoleArgument(std::string_view quoted);

// ------------------------------------------------- the engine's name rules

// MAX_SCOREBOARDNAME (qdefs.h): the server keeps a name in 128 bytes, so 127
// bytes and the terminator.
inline constexpr std::size_t kMaxScoreboardName = 128;
// sv_name_maxlength's default (xonotic-server.cfg).
inline constexpr int kXonoticNameMaxLength = 64;

// u8_COM_StringLengthNoColors (utf8lib.c), what QuakeC's strlennocol returns
// (VM_strlennocol, prvm_cmds.c): the UTF-8 characters of `text`, colour
// codes not counted. `valid` (optional) is false when the text ends with an
// unfinished colour code (a lone caret).
[[nodiscard]] std::size_t StringLengthNoColors(std::string_view text, bool* valid = nullptr);

// u8_strlen (utf8lib.c), QuakeC's strlen: UTF-8 characters, invalid bytes
// not counted.
[[nodiscard]] std::size_t Utf8Length(std::string_view text);

// VM_substring (prvm_cmds.c) for start, length >= 0: characters, not bytes.
[[nodiscard]] std::string_view Substring(std::string_view text, std::size_t start,
                                         std::size_t length);

// textLengthUpToLength(text, max_length, strlennocol) (qcsrc/common/util.qc):
// how many characters of `text` to keep so that at most `max_length` show.
[[nodiscard]] std::size_t TextLengthUpToLength(std::string_view text, int max_length);

// isInvisibleString (qcsrc/lib/string.qh) with utf8_enable on.
[[nodiscard]] bool IsInvisibleString(std::string_view text);

// What the server makes of the name a client holds in _cl_name.
struct ServerName {
  // Xonotic's SV_ParseClientCommand dropped the `name` command because it is
  // not valid UTF-8 (or the command carried no name, which SV_Name_f
  // ignores): the player keeps the name the server had ("unconnected" when
  // joining, sv_main.c). The fields below are then empty.
  bool refused = false;
  std::string engine_name;  // the engine's netname after SV_Name_f
  // netname after Xonotic's PlayerFrame, as the engine then sends it to
  // every client (at most 127 bytes again)
  std::string shown;
  bool byte_cut = false;     // SV_Name_f cut it to 127 bytes
  bool visible_cut = false;  // Xonotic cut it to max_length shown characters
  bool renamed = false;      // Xonotic renamed an invisible name
};

struct XonoticServer {
  int name_max_length = kXonoticNameMaxLength;  // sv_name_maxlength; 0: no limit
  int player_id = 1;                            // the number in "Player#<id>"
};

// The client sends `name "<_cl_name>"` (CL_SendPlayerInfo, cl_parse.c); the
// server's game code checks it (SV_ParseClientCommand, Xonotic's cmd.qc), the
// engine tokenizes it and keeps the name (SV_Name_f, sv_ccmds.c),
// Xonotic's PlayerFrame (client.qc) cuts and renames it, and the engine
// copies the result back into 128 bytes (SV_UpdateToReliableMessages,
// sv_send.c).
[[nodiscard]] ServerName ApplyXonoticNameRules(std::string_view cl_name,
                                               const XonoticServer& server = {});

}  // namespace sigil::darkplaces
