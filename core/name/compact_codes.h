// SPDX-License-Identifier: MIT
#pragma once

// Colour codes: how the games read them, and the shortest code text each
// shows as the same coloured glyphs.
//
// A game draws a name glyph by glyph; a caret and the character after it
// are a colour code instead of two glyphs. Engines disagree on which
// characters after a caret make a code (a scheme's `drawn_by`), so every text
// this program writes must read the same under each engine of its scheme.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/name/name_strip.h"

namespace sigil {

// ColorRule (color_scheme.h) names the two Quake III engines' readings:
// ioquake3's code/qcommon/q_shared.h (Q_IsColorString, "^[0-9a-zA-Z]"), a
// caret followed by a letter or a digit, and id's 1.32 code/game/q_shared.h
// (Q_IsColorString), a caret followed by any character but a caret or the end.

inline constexpr int kNoColor = -1;  // before the first colour code

[[nodiscard]] constexpr bool IsColorCode(std::string_view text, std::size_t at, ColorRule rule) {
  if (at + 1 >= text.size() || text[at] != '^' || text[at + 1] == '\0') return false;
  const auto next = static_cast<unsigned char>(text[at + 1]);
  if (rule == ColorRule::kOriginal) return next != '^';
  return (next >= '0' && next <= '9') || (next >= 'A' && next <= 'Z') ||
         (next >= 'a' && next <= 'z');
}

// ColorIndex in q_shared.h: ((c) - '0') & 7, so "^8" is black and "^a" red.
[[nodiscard]] constexpr int ColorIndexOf(char code_char) {
  return (static_cast<unsigned char>(code_char) - '0') & 7;
}

struct ColoredGlyph {
  unsigned char byte;
  int color;  // the engine's colour number, or kNoColor

  friend bool operator==(const ColoredGlyph&, const ColoredGlyph&) = default;
};

// The glyphs the game draws for `text`, each with the colour in force.
[[nodiscard]] std::vector<ColoredGlyph> ParseColoredGlyphs(std::string_view text,
                                                           const CodeReading& reading);
[[nodiscard]] inline std::vector<ColoredGlyph> ParseColoredGlyphs(std::string_view text,
                                                                  ColorRule rule) {
  return ParseColoredGlyphs(text, Quake3EngineReading(rule));
}

// Whether two glyph sequences look the same: the same bytes, and the same
// colour wherever the glyph is not a space (a space shows no colour), spaces
// at the end aside (they show nothing).
[[nodiscard]] bool LookTheSame(const std::vector<ColoredGlyph>& a,
                               const std::vector<ColoredGlyph>& b);

// A name as the game receives it: its bytes, and for each byte the slot (1 to
// 25) whose code it came from.
struct NameBytes {
  std::string bytes;
  std::vector<std::int8_t> slot_of;

  friend bool operator==(const NameBytes&, const NameBytes&) = default;
};

// The strip's raw source (its codes joined, trailing spaces removed) with
// the slot of every byte.
[[nodiscard]] NameBytes NameBytesOf(const NameStrip& strip);

// The name as the mode writes it: compacted in the coloured code style when
// the mode asks for compact colour codes, the slots' codes as they are otherwise.
[[nodiscard]] NameBytes WrittenNameBytes(const NameStrip& strip, const ModeSettings& mode);

// Whether the compact text writes a code before a glyph `byte` that follows
// a caret glyph: some engine of the scheme would read the caret and `byte`
// as a code. Never where a caret glyph is written as two carets (DarkPlaces).
[[nodiscard]] bool CodeAfterCaret(const ColorScheme& scheme, unsigned char byte);

// The shortest code text that every engine of `scheme` reads as the same
// coloured glyphs as `name`: a colour code only where the colour changes,
// none before spaces, none of the spaces at the end, and one after every
// caret glyph whose next glyph would otherwise make a code with it. When the
// engines already read `name`
// differently it comes back unchanged. Never longer than `name`.
[[nodiscard]] NameBytes CompactColorCodes(const NameBytes& name, const ColorScheme& scheme);

}  // namespace sigil
