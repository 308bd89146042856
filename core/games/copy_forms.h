// SPDX-License-Identifier: MIT
#pragma once

// The name in the forms players paste it into: plain Unicode text, HTML,
// forum BBCode and a Discord message, each from the glyphs the game shows and
// the colours it draws them in.
//
// A glyph becomes the Unicode character that looks like what the mode's font
// draws in its cell (tools/sheetgen draws the sheets): a text cell its
// character, a picture of the Quake fonts (blocks, dots, bar pieces, arrows;
// the engines' tables of console characters say which cell holds which) a
// block, dot, bar or arrow of Unicode, and a cell with no look-alike U+FFFD.

#include <optional>
#include <span>
#include <string>

#include "core/games/mode_catalogue.h"
#include "core/text/color_scheme.h"

namespace sigil {

[[nodiscard]] GlyphFace FaceOfMode(GameMode mode);

// The look-alike of the glyph in cell `byte` of the face, in UTF-8.
[[nodiscard]] std::string GlyphAsUnicode(GlyphFace face, unsigned char byte);

// One glyph as the game shows it: its cell and, in a game with colour codes,
// the colour it is drawn in.
struct DrawnGlyph {
  unsigned char byte = 0;
  std::optional<Rgb> color;
};

enum class CopyForm {
  kPlainText,  // the glyphs alone
  kHtml,       // a <span style="color:#rrggbb"> a colour run, the text escaped
  kBbCode,     // [color=#rrggbb]...[/color] a colour run
  kDiscord,    // a fenced "ansi" code block, a Discord colour a run
};

// The name in `form`. Runs are the longest stretches of one colour (in
// Discord's form, of one Discord colour); a space shows no colour, so it
// joins the run around it. Glyphs without a colour are written without
// markup (Discord's default colour).
[[nodiscard]] std::string NameAs(CopyForm form, std::span<const DrawnGlyph> glyphs, GlyphFace face);

// The SGR foreground code (30 to 37) of the colour of Discord's that looks
// nearest to `color`.
[[nodiscard]] int NearestDiscordColor(Rgb color);

}  // namespace sigil
