// SPDX-License-Identifier: MIT
#pragma once

// The in-game row's content: what the game makes of the name under
// construction, and the glyphs to draw that with, taken from the same sheets
// as the grid (a coloured glyph from the sheet of its colour).

#include <vector>

#include "app/color_sheets.h"
#include "core/games/game_rules.h"
#include "core/name/char_sheet.h"
#include "core/name/name_strip.h"
#include "core/text/mode_settings.h"

namespace sigil::app {

class InGamePreview {
 public:
  // With the window's cache, which the grid and the imports share.
  explicit InGamePreview(ColorSheets& sheets);

  // Applies the rules to the name as the mode writes it. `sheet` is the
  // mode's sheet, which draws every glyph of a game without colours.
  void Update(const GameRules* rules, const NameStrip& strip, const ModeSettings& mode,
              const CharSheet& sheet);

  [[nodiscard]] const GameView& view() const { return view_; }
  // One per shown glyph, in order.
  [[nodiscard]] const std::vector<Glyph>& glyphs() const { return glyphs_; }
  // The game changes or refuses the name.
  [[nodiscard]] bool warning() const {
    return view_.fate == NameFate::kChanged || view_.fate == NameFate::kRefused;
  }

 private:
  ColorSheets& color_sheets_;
  GameView view_;
  std::vector<Glyph> glyphs_;
};

}  // namespace sigil::app
