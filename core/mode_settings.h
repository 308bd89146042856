#pragma once

#include <string>

namespace sigil {

// How a picked cell's code becomes a slot's code.
enum class CodeStyle {
  kUnset,    // the state before any mode is installed; a pick then reports an error
  kColored,  // the colour code, then the cell's code (Quake III)
  kPlain,    // the cell's code alone (every other mode)
};

// How Quake III colour codes are written: one before every glyph, as picked,
// or only where the game needs one to show the same coloured glyphs.
enum class ColorCodes {
  kEveryGlyph,
  kCompact,
};

// The current mode's settings. Every field starts empty; the table routines
// fill them.
struct ModeSettings {
  std::string color_code;  // a Quake III colour code such as "^7"
  CodeStyle code_style = CodeStyle::kUnset;
  std::string line_prefix;  // before the name in the command line and saved lines
  std::string line_suffix;  // after it
  std::string config_key;   // settings key of the game folder: "q3config" or "q1config"
  ColorCodes color_codes = ColorCodes::kEveryGlyph;  // used by the coloured code style only

  friend bool operator==(const ModeSettings&, const ModeSettings&) = default;
};

inline constexpr const char* kQuake3ConfigKey = "q3config";
inline constexpr const char* kQuakeConfigKey = "q1config";

}  // namespace sigil
