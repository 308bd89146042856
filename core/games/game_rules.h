// SPDX-License-Identifier: MIT
#pragma once

// What a game makes of a name: the rules the engines apply between the
// console command that sets the name and the scoreboard that shows it, taken
// from the engines' own sources (cited where each rule is applied).
//
// Applying the rules is pure and allocation-light: it runs on every change to
// the name.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/name/compact_codes.h"

namespace sigil {

enum class GameRules {
  kNone,            // no engine source known: JumpGate, ICQ, StarCraft, Unreal Tournament, mods
  kQuake3,          // ioquake3
  kQuakeWorld,      // id's QuakeWorld client on today's mvdsv server
  kQuake2,          // id's Quake II engine and game
  kNetQuake,        // id's Quake (WinQuake) engine, which Hexen II is built on
  kOpenArena,       // OpenArena's own game code on the ioquake3 engine
  kEnemyTerritory,  // Wolfenstein: Enemy Territory as ET: Legacy runs it
  kQuakeLive,       // Quake Live with minqlx's !name command
  kXonotic,         // Xonotic's game code on the DarkPlaces engine
  kJediAcademy,     // Jedi Academy as OpenJK runs it
  kJediOutcast,     // Jedi Outcast as jk2mv runs it
};

// One glyph the game shows: the byte it holds (the sheet cell drawn), its
// colour or kNoColor, and the slot it came from (0: a glyph the game put in
// itself, such as the letters of "UnnamedPlayer"). The colour is an index
// into the game's own colour table, numbered as the engine numbers it (see
// EngineColors): 0 to 7 for Quake III and Quake Live, 0 to 8 for OpenArena,
// 0 to 31 for Enemy Territory, 0 to 9 or an "^xRGB" colour (kRgbColor + the
// digits) for Xonotic.
struct ShownGlyph {
  unsigned char byte = 0;
  int color = kNoColor;
  std::int8_t slot = 0;

  friend bool operator==(const ShownGlyph&, const ShownGlyph&) = default;
};

enum class NameFate {
  kNoRules,  // nothing known about the game
  kKept,     // the game shows the name as written
  kChanged,  // the game cuts, drops or alters part of it
  kRefused,  // the game will not take it; the player goes by another name
};

inline constexpr int kMaxShownGlyphs = 64;

struct GameView {
  NameFate fate = NameFate::kNoRules;
  std::string verdict;  // one short line for the window
  std::array<ShownGlyph, kMaxShownGlyphs> glyphs{};
  int glyph_count = 0;

  [[nodiscard]] std::span<const ShownGlyph> shown() const {
    return {glyphs.data(), static_cast<std::size_t>(glyph_count)};
  }
};

// One colour of a game's own table. `index` is the engine's index (what
// ShownGlyph.color holds), `code` the byte after a caret that selects it, and
// red, green and blue what the engine draws, from its float table times 255.
struct EngineColor {
  std::int8_t index;
  char code;
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

// The colour table of a game with colour codes, in index order; empty for
// games without them.
[[nodiscard]] std::span<const EngineColor> EngineColors(GameRules rules);

// The most bytes a name may have, as written, for the game to keep it whole:
// for the games with colour codes (those EngineColors knows); 0 for others.
[[nodiscard]] int ColorNameLimit(GameRules rules);

// Applies a game's rules to a name as the program writes it: `name` is what
// stands between the quotes of the name command, `line_suffix` what follows
// the name on the same line (some engines read on past a stray quote).
[[nodiscard]] GameView ApplyGameRules(GameRules rules, const NameBytes& name,
                                      std::string_view line_suffix);

}  // namespace sigil
