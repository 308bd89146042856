// SPDX-License-Identifier: MIT
#pragma once

// What a game makes of a name: the rules the engines apply between the
// console command that sets the name and the scoreboard that shows it, taken
// from the engines' own sources (cited where each rule is applied).
//
// Applying the rules is pure and allocation-light: it runs on every change to
// the name. Each engine family's steps are one file of rules/, read from the
// console line down to the scoreboard.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/formats/name_line_finder.h"
#include "core/name/compact_codes.h"
#include "core/text/color_scheme.h"

namespace sigil {

// One glyph the game shows: the byte it holds (the sheet cell drawn), its
// colour or kNoColor, and the slot it came from (0: a glyph the game put in
// itself, such as the letters of "UnnamedPlayer"). The colour is the engine's
// colour number in the mode's scheme (color_scheme.h): 0 to 7 for Quake III
// and Quake Live, 0 to 8 for OpenArena, 0 to 31 for Enemy Territory, 0 to 9
// or an "^xRGB" colour (kRgbColor + the digits) for Xonotic, 0 to 9 for Jedi
// Academy, 0 to 7 for Jedi Outcast, 0 to 9 for Warfork.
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

// A game's rules for a name, as one row: the mode row points to it (a mode
// with no row says "no game rules known").
//
// Adding a game: write its rules function in a file of rules/ (or beside its
// engine family's, reusing rules/steps.h), define its row there and declare
// it below; point the game's mode row at it. Its colours are its scheme's
// (color_scheme.h; a new code grammar goes there); the function reads them
// from the scheme it is given and keeps no table of its own.
struct GameRules {
  std::string_view game;  // the game, and the engine whose code the steps follow
  // The engine's steps, from the console line that sets the name to the
  // scoreboard, on a name that is not empty: `line_suffix` is what follows
  // the name on its line, `scheme` the mode's colours.
  GameView (*apply)(const NameBytes& name, std::string_view line_suffix, const ColorScheme& scheme);
  // The most bytes a name may have, as written, for the game to keep it whole.
  int name_bytes;
  // The most characters the game shows, where it counts them apart from the
  // bytes; 0 where it does not.
  int shown_characters;
  // What the game calls a player whose name it empties or will not take.
  std::span<const std::string_view> replacement_names;
  // The engine and game sources the steps follow, cited beside each step.
  std::span<const std::string_view> sources;
};

// The rows, each defined in its file of rules/.
extern const GameRules kQuake3Rules;          // ioquake3, and id's 1.32 game code
extern const GameRules kQuakeWorldRules;      // id's QuakeWorld client on today's mvdsv server
extern const GameRules kQuake2Rules;          // id's Quake II engine and game
extern const GameRules kNetQuakeRules;        // id's Quake (WinQuake) engine, as Hexen II's
extern const GameRules kOpenArenaRules;       // OpenArena's game code on the ioquake3 engine
extern const GameRules kEnemyTerritoryRules;  // Wolfenstein: Enemy Territory as ET: Legacy runs it
extern const GameRules kQuakeLiveRules;       // Quake Live with minqlx's !name command
extern const GameRules kXonoticRules;         // Xonotic's game code on the DarkPlaces engine
extern const GameRules kJediAcademyRules;     // Jedi Academy as OpenJK runs it
extern const GameRules kJediOutcastRules;     // Jedi Outcast's 1.04 game code as jk2mv runs it
extern const GameRules kUrbanTerrorRules;     // Urban Terror's engine; its game code is closed
extern const GameRules kWarforkRules;         // Warfork's engine and game code

// Applies a game's rules to a name as the program writes it: `name` is what
// stands between the quotes of the name command, `line_suffix` what follows
// the name on the same line (some engines read on past a stray quote), and
// `scheme` the mode's colours. No rules: "no game rules known".
[[nodiscard]] GameView ApplyGameRules(const GameRules* rules, const NameBytes& name,
                                      std::string_view line_suffix, const ColorScheme& scheme);

// The variable the game's console keeps the name in (see NameVariable).
[[nodiscard]] NameVariable NameVariableOf(const GameRules* rules);

}  // namespace sigil
