// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "core/text/color_scheme.h"

namespace sigil {

// How a picked cell's code becomes a slot's code.
enum class CodeStyle {
  kUnset,    // the state before any mode is installed; a pick then reports an error
  kColored,  // the colour code, then the cell's code (Quake III)
  kPlain,    // the cell's code alone (every other mode)
};

// The game whose folder (recorded by the Configure dialog) QuickSave and the
// GameSpy command write into; its facts are its row of game_catalogue.h.
enum class GameFolder {
  kQuake3,          // the Quake III baseq3 folder
  kQuake,           // the Quake id1 folder
  kOpenArena,       // the OpenArena folder, holding baseoa
  kEnemyTerritory,  // a Wolfenstein: Enemy Territory profile folder
  kXonotic,         // the Xonotic user data folder
  kJediAcademy,     // OpenJK's base folder under the user's home
  kJediOutcast,     // jk2mv's base folder under the user's home
  kUrbanTerror,     // the Urban Terror home folder, holding q3ut4
  kWarfork,         // Warfork's home folder, holding basewf
};

// The bytes a mode's codes are: Windows-1252, or UTF-8 (DarkPlaces).
enum class TextEncoding { kCp1252, kUtf8 };

// How the name is written between the quotes of a console line.
enum class NameQuoting {
  kAsIs,
  // DarkPlaces (cmd.c): "$" doubled, so that no cvar is expanded; a
  // backslash before a double quote or a backslash.
  kDarkPlaces,
};

// How colour codes are written: one before every glyph, as picked,
// or only where the game needs one to show the same coloured glyphs.
enum class ColorCodes {
  kEveryGlyph,
  kCompact,
};

// The current mode's settings. The texts start empty; the table routines
// fill them.
struct ModeSettings {
  std::string color_code;  // a colour code of the scheme, such as "^7"
  CodeStyle code_style = CodeStyle::kUnset;
  std::string line_prefix;  // before the name in the command line and saved lines
  std::string line_suffix;  // after it
  GameFolder config_game = GameFolder::kQuake3;
  ColorCodes color_codes = ColorCodes::kEveryGlyph;  // used by the coloured code style only
  // The colours the coloured code style writes and reads.
  const ColorScheme* scheme = &Quake3Scheme();
  TextEncoding encoding = TextEncoding::kCp1252;
  NameQuoting quoting = NameQuoting::kAsIs;

  friend bool operator==(const ModeSettings&, const ModeSettings&) = default;
};

// Whether the mode writes compact colour codes: asked for, in the coloured
// code style.
[[nodiscard]] inline bool WritesCompactCodes(const ModeSettings& mode) {
  return mode.code_style == CodeStyle::kColored && mode.color_codes == ColorCodes::kCompact;
}

}  // namespace sigil
