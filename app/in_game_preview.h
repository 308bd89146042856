// SPDX-License-Identifier: MIT
#pragma once

// The in-game row's content: what the game makes of the name under
// construction, and the glyphs to draw that with, taken from the same sheets
// as the grid (Quake III's from the sheet of each glyph's colour).

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/char_sheet.h"
#include "core/game_rules.h"
#include "core/mode_settings.h"
#include "core/name_strip.h"
#include "platform/sheet_loader.h"

namespace sigil::app {

class InGamePreview {
 public:
  InGamePreview(platform::SheetLoader& sheets, std::string data_dir);

  // Applies the rules to the name as the mode writes it. `sheet` is the
  // mode's sheet, which draws every glyph of a game without colours.
  void Update(GameRules rules, const NameStrip& strip, const ModeSettings& mode,
              const CharSheet& sheet);

  [[nodiscard]] const GameView& view() const { return view_; }
  // One per shown glyph, in order.
  [[nodiscard]] const std::vector<Glyph>& glyphs() const { return glyphs_; }
  // The game changes or refuses the name.
  [[nodiscard]] bool warning() const {
    return view_.fate == NameFate::kChanged || view_.fate == NameFate::kRefused;
  }

 private:
  // The Quake III sheet of a colour index (0 black to 7 white), loaded when
  // first needed; an unreadable one draws black.
  const CharSheet& ColorSheet(int color);

  platform::SheetLoader& sheets_;
  std::string data_dir_;
  std::array<std::optional<CharSheet>, 8> color_sheets_;
  GameView view_;
  std::vector<Glyph> glyphs_;
};

}  // namespace sigil::app
