// SPDX-License-Identifier: MIT
#pragma once

// The one cache of colour sheets, shared by the grid, the imported glyphs
// and the in-game row: for each scheme and colour, the sheet its glyphs are
// drawn from. A colour with a sheet file of its own (Quake III's, which users
// may redraw) is read from it; any other is the scheme's white sheet tinted
// with the colour the way the engine draws coloured text. Each is made when
// first asked for, so start-up reads nothing here.

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/name/char_sheet.h"
#include "core/text/color_scheme.h"
#include "platform/sheet_loader.h"

namespace sigil::app {

// The engine's text: each glyph is the font's texture drawn with the colour
// as its vertex colour, which the texture modulates, channel by channel
// (ioquake3 code/client/cl_scrn.c, SCR_DrawStringExt, and re.SetColor;
// code/renderergl1/tr_shader.c: a 2D picture's stage is rgbGen vertex over
// the texture; ET: Legacy likewise in src/client/cl_scrn.c and
// src/renderer/tr_cmds.c, RE_SetColor). texel * colour / 255, rounded.
[[nodiscard]] CharSheet TintSheet(const CharSheet& white, Rgb color);

class ColorSheets {
 public:
  ColorSheets(platform::SheetLoader& loader, std::string data_dir);

  // The sheet of the engine colour `color` of `scheme`; a colour the scheme
  // lacks is its list's first. An unreadable sheet draws black. A "^xRGB"
  // colour's sheet stays valid until kRgbSheets other such colours are asked for.
  const CharSheet& Of(const ColorScheme& scheme, int color);

  // More than a name and the in-game row show at once; 256 KiB each.
  static constexpr std::size_t kRgbSheets = 64;

  // A sheet file, relative to the data folder, read once; an unreadable one
  // draws black.
  const CharSheet& File(std::string_view relative);

 private:
  platform::SheetLoader& loader_;
  std::string data_dir_;
  // By scheme, then by engine colour.
  std::array<std::vector<std::optional<CharSheet>>, kColorSchemeCount> sheets_;
  // "^xRGB" colours, the oldest first: 4096 of them would not fit in memory.
  std::deque<std::pair<int, CharSheet>> rgb_sheets_;
  // The files read, by path relative to the data folder; few, so a list.
  std::vector<std::pair<std::string, CharSheet>> files_;
};

}  // namespace sigil::app
