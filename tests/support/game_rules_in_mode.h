// SPDX-License-Identifier: MIT
#pragma once

// Game rules applied as a mode applies them: with the colour scheme of the
// mode rows that point to them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// A name given slot by slot: every byte of the k-th string comes from slot k.
inline NameBytes Slots(const std::vector<std::string>& slots) {
  NameBytes name;
  std::int8_t slot = 0;
  for (const std::string& code : slots) {
    ++slot;
    name.bytes += code;
    name.slot_of.insert(name.slot_of.end(), code.size(), slot);
  }
  return name;
}

// What the game shows, as text: each glyph's byte, with "^" and the digit of
// its colour wherever the colour changes (for games that number colours by
// digit).
inline std::string ShownByDigit(const GameView& view) {
  std::string text;
  int color = kNoColor;
  for (const ShownGlyph& glyph : view.shown()) {
    if (glyph.color != color) {
      text += '^';
      text += static_cast<char>('0' + glyph.color);
      color = glyph.color;
    }
    text += static_cast<char>(glyph.byte);
  }
  return text;
}

}  // namespace sigil
