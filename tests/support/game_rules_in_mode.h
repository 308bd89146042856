// SPDX-License-Identifier: MIT
#pragma once

// Game rules applied as a mode applies them: with the colour scheme of the
// mode rows that point to them.

#include <string_view>

#include "core/games/game_rules.h"
#include "core/games/mode_catalogue.h"

namespace sigil {

// The scheme of the first mode row whose rules are `rules` (Quake III's when
// no row has them).
inline const ColorScheme& SchemeOfRules(const GameRules* rules) {
  for (const ModeEntry& mode : ModeCatalogue()) {
    if (rules != nullptr && mode.rules == rules) return SchemeOf(mode.scheme);
  }
  return Quake3Scheme();
}

inline GameView ApplyRules(const GameRules* rules, const NameBytes& name,
                           std::string_view line_suffix) {
  return ApplyGameRules(rules, name, line_suffix, SchemeOfRules(rules));
}

}  // namespace sigil
