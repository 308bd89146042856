// SPDX-License-Identifier: MIT
#pragma once

// The name rules of the Quake-family games people decorate names for today:
// OpenArena, Wolfenstein: Enemy Territory (ET: Legacy) and Quake Live (minqlx).

#include "core/game_rules.h"

namespace sigil {

// `rules` is kOpenArena, kEnemyTerritory or kQuakeLive; `name` is not empty.
[[nodiscard]] GameView ApplyTodaysRules(GameRules rules, const NameBytes& name);

// The most bytes a name may have, as written, for the game `rules` (one of
// the three above) to keep it whole.
[[nodiscard]] int TodaysNameLimit(GameRules rules);

}  // namespace sigil
