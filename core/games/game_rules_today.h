// SPDX-License-Identifier: MIT
#pragma once

// The name rules of the Quake-family games people decorate names for today:
// OpenArena, Wolfenstein: Enemy Territory (ET: Legacy) and Quake Live (minqlx).

#include "core/games/game_rules.h"

namespace sigil {

// `rules` is kOpenArena, kEnemyTerritory or kQuakeLive; `name` is not empty.
[[nodiscard]] GameView ApplyTodaysRules(GameRules rules, const NameBytes& name);

// The most bytes a name may have, as written, for the game `rules` (one of
// the three above) to keep it whole.
[[nodiscard]] int TodaysNameLimit(GameRules rules);

// Xonotic's rules (game_rules_xonotic.cpp): DarkPlaces keeps 127 bytes, the
// server cuts the name to sv_name_maxlength shown characters and renames a
// name with nothing visible. `name` is not empty.
[[nodiscard]] GameView ApplyXonoticRules(const NameBytes& name);

// The Jedi Knight games' rules (game_rules_jedi.cpp): what OpenJK's and
// jk2mv's engines and the games' ClientCleanName keep of the name, drawn by
// the console. `name` is not empty.
[[nodiscard]] GameView ApplyJediAcademyRules(const NameBytes& name);
[[nodiscard]] GameView ApplyJediOutcastRules(const NameBytes& name);
// Both keep 35 bytes (MAX_NETNAME, 36, with the end).
inline constexpr int kJediNameLimit = 35;

}  // namespace sigil
