// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace sigil {

// How a picked cell's code becomes a slot's code.
enum class CodeStyle {
  kUnset,    // the state before any mode is installed; a pick then reports an error
  kColored,  // the colour code, then the cell's code (Quake III)
  kPlain,    // the cell's code alone (every other mode)
};

// The game whose folder (recorded by the Configure dialog) QuickSave and the
// GameSpy command write into.
enum class GameFolder {
  kQuake3,  // the Quake III baseq3 folder
  kQuake,   // the Quake id1 folder
};

// The settings file's key for the game's folder.
[[nodiscard]] constexpr const char* SettingsKeyOf(GameFolder game) {
  return game == GameFolder::kQuake3 ? "q3config" : "q1config";
}

// How Quake III colour codes are written: one before every glyph, as picked,
// or only where the game needs one to show the same coloured glyphs.
enum class ColorCodes {
  kEveryGlyph,
  kCompact,
};

// The current mode's settings. The texts start empty; the table routines
// fill them.
struct ModeSettings {
  std::string color_code;  // a Quake III colour code such as "^7"
  CodeStyle code_style = CodeStyle::kUnset;
  std::string line_prefix;  // before the name in the command line and saved lines
  std::string line_suffix;  // after it
  GameFolder config_game = GameFolder::kQuake3;
  ColorCodes color_codes = ColorCodes::kEveryGlyph;  // used by the coloured code style only

  friend bool operator==(const ModeSettings&, const ModeSettings&) = default;
};

}  // namespace sigil
