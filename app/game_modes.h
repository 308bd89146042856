#pragma once

// The Game/Mode menu: the eleven modes, as the menu lists them.

#include <array>
#include <string_view>

#include "core/game_rules.h"

namespace sigil::app {

enum class GameMode {
  kQuakeWorld,
  kQuakeWorldMod,
  kQuake2,
  kRivCtfVikingMod,
  kHexen2,
  kHexen2Mod,
  kIcq,
  kQuake3,
  kStarCraft,
  kJumpGate,
  kUnrealTournament,
};

struct ModeMenuItem {
  GameMode mode;
  std::string_view object_name;  // the menu item's objectName
  std::string_view caption;
  std::string_view submenu;  // objectName of the submenu holding it, or empty
};

// In menu order. Submenus: "LoadQuakeWorld" "QuakeWorld (Quake)", "LoadQ2"
// "Quake II", "LoadHexen2" "Hexen II"; a separator follows the last of them.
inline constexpr std::array<ModeMenuItem, 11> kModeMenu = {{
    {GameMode::kQuakeWorld, "QuakeWorld", "QuakeWorld", "LoadQuakeWorld"},
    {GameMode::kQuakeWorldMod, "QuakeWorldMOD", "QuakeWorld MOD", "LoadQuakeWorld"},
    {GameMode::kQuake2, "Quake2", "Quake2", "LoadQ2"},
    {GameMode::kRivCtfVikingMod, "RivCTFandVikingServerMOD", "RivCTF/Viking Server MOD", "LoadQ2"},
    {GameMode::kHexen2, "Hexen2", "Hexen II", "LoadHexen2"},
    {GameMode::kHexen2Mod, "Hexen2MOD", "Hexen II MOD", "LoadHexen2"},
    {GameMode::kIcq, "ICQ", "ICQ", ""},
    {GameMode::kQuake3, "Q3A", "Quake3: Arena/Q3Demo", ""},
    {GameMode::kStarCraft, "StarCraft", "StarCraft", ""},
    {GameMode::kJumpGate, "JumpGate", "JumpGate", ""},
    {GameMode::kUnrealTournament, "UnrealTournament", "Unreal Tournament", ""},
}};

// The game whose rules a mode's names meet. The MOD modes play on their
// engine's rules; the RivCTF/Viking mods decode their hexadecimal names in
// code nobody has published, and the other programs' sources are not known.
[[nodiscard]] constexpr GameRules RulesOf(GameMode mode) {
  switch (mode) {
    case GameMode::kQuakeWorld:
    case GameMode::kQuakeWorldMod:
      return GameRules::kQuakeWorld;
    case GameMode::kQuake2:
      return GameRules::kQuake2;
    case GameMode::kHexen2:
    case GameMode::kHexen2Mod:
      return GameRules::kNetQuake;
    case GameMode::kQuake3:
      return GameRules::kQuake3;
    default:
      return GameRules::kNone;
  }
}

struct ModeSubmenu {
  std::string_view object_name;
  std::string_view caption;
};
inline constexpr std::array<ModeSubmenu, 3> kModeSubmenus = {{
    {"LoadQuakeWorld", "QuakeWorld (Quake)"},
    {"LoadQ2", "Quake II"},
    {"LoadHexen2", "Hexen II"},
}};

}  // namespace sigil::app
