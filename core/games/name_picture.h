// SPDX-License-Identifier: MIT
#pragma once

// The picture of a name as the game draws it: its glyphs from the game's
// sheets in the colours the game draws (the in-game row's glyphs), enlarged
// by a whole factor with no smoothing, on a transparent background or the
// console's black, with the game's text shadow where the game draws one.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/games/game_rules.h"
#include "core/name/char_sheet.h"
#include "core/name/export_canvas.h"

namespace sigil {

enum class PictureBackground { kTransparent, kConsoleBlack };

inline constexpr int kMinPictureScale = 1;
inline constexpr int kMaxPictureScale = 4;

struct PictureOptions {
  int scale = 2;
  PictureBackground background = PictureBackground::kConsoleBlack;
  bool shadow = true;  // the game's shadow, where it draws one

  friend bool operator==(const PictureOptions&, const PictureOptions&) = default;
};

// The options as one settings value, such as "2 black shadow" or
// "4 transparent noshadow"; what is not exactly such a text reads as nothing.
[[nodiscard]] std::string PictureOptionsText(const PictureOptions& options);
[[nodiscard]] std::optional<PictureOptions> ParsePictureOptions(std::string_view text);

// How far down and right the game draws a name's black shadow, in sheet
// pixels (16 to a glyph); 0 where it draws none.
[[nodiscard]] int TextShadowOffset(const GameRules* rules);

// The picture: glyph i's cell at x = 16 * scale * i, each sheet pixel a
// scale x scale square. The sheets are opaque, drawn over black: a black
// pixel of a glyph is where the font leaves the background showing. With a
// shadow offset, the picture grows by it right and down, and every pixel a
// glyph shows (not black) first casts a black one `shadow_offset` pixels
// down and right, under the glyphs, as the engines draw the shadow string
// before the coloured one. No glyphs: an empty canvas.
[[nodiscard]] Canvas RenderNamePicture(std::span<const Glyph> glyphs, const PictureOptions& options,
                                       int shadow_offset);

}  // namespace sigil
