// SPDX-License-Identifier: MIT
#pragma once

// Edit > Colour effect: the slots an effect colours, its preview as the game
// will take it (the colours fitted to the game's byte limit, the bytes as
// written, the in-game verdict, the glyphs hard to read) and its applying as
// one undo step. The dialog only shows what these work out.

#include <optional>
#include <utility>
#include <vector>

#include "app/main_controller.h"
#include "core/games/game_rules.h"
#include "core/name/color_effects.h"
#include "core/name/effect_setting.h"
#include "core/text/mode_settings.h"

namespace sigil::app {

// The settings key of the dialog's last choice (core/name/effect_setting.h).
inline constexpr const char* kColorEffectKey = "effect";
inline constexpr const char* kColorEffectNotSaved = "The colour effect's choices were not saved.";

// The slots an effect colours: the selection, or without one the whole name
// (slot 1 to the last slot holding anything).
struct EffectRange {
  int first_slot = 1;
  // Each slot's glyph as the game shows it; a space for a slot that shows no
  // colour (a blank slot or a space).
  std::vector<unsigned char> glyphs;
};
[[nodiscard]] EffectRange EffectRangeOf(const MainController& controller,
                                        std::optional<std::pair<int, int>> selection);

struct EffectPreview {
  EffectRange range;
  std::vector<int> colors;                     // one engine colour per slot, from range.first_slot
  ColorCodes codes = ColorCodes::kEveryGlyph;  // how the name is written with them
  // Compact colour codes were off and `codes` is compact: the name fits only
  // with them, or they keep it nearer the effect.
  bool compact_needed = false;
  // Whether it fits without them too, and its colour steps then.
  bool fits_without_compact = false;
  int steps_without_compact = 0;
  int bytes = 0;  // the name as written, the slots outside the effect included
  int limit = 0;  // the game's; 0 when it has none
  bool fits = false;
  // With the fit on: not even one colour over the whole name fits.
  bool too_long_in_one_colour = false;
  // With the fit on: the colours differ from the nearest ones to fit.
  bool reduced = false;
  int steps = 0;          // colour steps (runs of one colour) over the glyphs
  int nearest_steps = 0;  // those of the effect as designed, with no limit
  int hard_to_read = 0;   // glyphs that show a colour hard to read on the dark console
  GameView game;          // the in-game verdict of the name as written
};

// Whether the preview may switch the codes to compact ones.
enum class CodesChoice {
  kCompactWhenNeeded,  // when only compact codes make the name fit
  kAsGiven,            // the user chose the codes
};

// The effect over `range` in the controller's mode, written with `codes`.
[[nodiscard]] EffectPreview PreviewEffect(const MainController& controller,
                                          const EffectRange& range, const EffectChoice& choice,
                                          ColorCodes codes,
                                          CodesChoice choose = CodesChoice::kCompactWhenNeeded);

// The dialog's answer: the choice, and the colour codes to write the name with.
struct EffectAnswer {
  EffectChoice choice;
  ColorCodes codes = ColorCodes::kEveryGlyph;
};

// The one line under the preview that says how the name stands.
[[nodiscard]] std::string EffectSizeLine(const EffectPreview& preview);
// Why compact colour codes were checked; empty when they were not.
[[nodiscard]] std::string CompactCodesLine(const EffectPreview& preview);

}  // namespace sigil::app
