// SPDX-License-Identifier: MIT
#pragma once

// A design: a name kept as a small text file (".sigil") that the program
// writes and reads back exactly, and that another tool can write by hand.
// docs/design-format.md describes the text for those tools; in short:
//
//   sigilcraft-design 1
//   mode Q3A
//   compact no
//   effect gradient glyph fit 2 ff0000 0000ff ffff00 00ff00
//   slot 1 83 1
//   slot 2 -
//   ...
//   end
//
// The first line names the format and its version; then one key and its
// value a line, in any order; "end" closes the file, so a cut file is told
// apart from a whole one. Blank lines and lines starting with "#" are skipped.
//
// The reader takes any bytes: it either gives a design whose every field is
// one the program can install (a mode of the catalogue, cells 0 to 255,
// colours of the mode's scheme) or says what is wrong and on which line.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/games/mode_catalogue.h"
#include "core/name/effect_setting.h"
#include "core/name/name_decoder.h"
#include "core/name/name_strip.h"
#include "core/text/mode_settings.h"

namespace sigil {

inline constexpr int kDesignVersion = 1;
inline constexpr std::string_view kDesignMagic = "sigilcraft-design";
inline constexpr std::string_view kDesignExtension = ".sigil";
// No design comes near this: 25 short slot lines, a mode, an effect and a
// sheet's path. A larger file is refused before it is read.
inline constexpr std::size_t kMaxDesignBytes = 64 * 1024;

struct Design {
  GameMode mode = GameMode::kQuake3;
  // The picture the mode's glyphs come from, for the modes that ask for one
  // (the MOD modes); empty for every other mode.
  std::string sheet;
  // Slot k is glyphs[k - 1]: a blank (kBlankCell) or a cell and, in the
  // coloured modes, its colour (kNoGlyphColor in the others).
  std::array<DecodedGlyph, kSlotCount> glyphs{};
  ColorCodes codes = ColorCodes::kEveryGlyph;
  std::optional<EffectChoice> effect;  // the colour effect last chosen, if kept

  Design() { glyphs.fill(DecodedGlyph{}); }
  friend bool operator==(const Design&, const Design&) = default;
};

// What is wrong with a design's text, and where.
struct DesignError {
  std::int64_t line = 0;  // 1 for the first line; 0 for the file as a whole
  std::string reason;     // a clause, without a full stop

  // "line 4: ..." or the reason alone.
  [[nodiscard]] std::string Message() const;
  friend bool operator==(const DesignError&, const DesignError&) = default;
};

using DesignRead = std::variant<Design, DesignError>;

// Whether the mode's cells carry a colour each (the coloured code style).
[[nodiscard]] bool ModeHasColors(GameMode mode);
// The identifier a design names the mode by (its menu item's objectName), and
// the mode of one.
[[nodiscard]] std::string_view ModeKey(GameMode mode);
[[nodiscard]] std::optional<GameMode> ModeOfKey(std::string_view key);
// Whether the mode takes its glyphs from a picture the user chose.
[[nodiscard]] bool ModeHasCustomSheet(GameMode mode);

// The design's text. Every design the reader gives writes to a text that reads
// back the same.
[[nodiscard]] std::string DesignText(const Design& design);
[[nodiscard]] DesignRead ReadDesign(std::string_view text);

// The slots of a strip as a design holds them: each glyph's cell and the
// colour its code selects in `mode`; a slot without a glyph is a blank.
[[nodiscard]] std::array<DecodedGlyph, kSlotCount> DesignSlotsOf(const NameStrip& strip,
                                                                 const CharTable& table,
                                                                 const ModeSettings& mode);

}  // namespace sigil
