// SPDX-License-Identifier: MIT
#pragma once

// The games QuickSave, Configure and the GameSpy command know, as data: where
// each one's folder is recorded, the config file under it that the game runs,
// and its GameSpy game if it has one.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/games/gamespy_entry.h"
#include "core/text/mode_settings.h"

namespace sigil {

inline constexpr std::size_t kGameCount = 9;

struct GameEntry {
  GameFolder game;
  std::string_view settings_key;    // the settings file's key for its folder
  std::string_view folder_caption;  // Configure's frame for the folder
  std::string_view browse_title;    // the folder browser's title
  // The config file QuickSave adds the name line to, under the folder; its
  // parts are joined with the system's separator.
  std::span<const std::string_view> config_file;
  // The game runs that file at start; otherwise QuickSave says it must be
  // run by hand.
  bool runs_config;
  std::optional<GameSpyGame> gamespy;
  // Configure writes the key even when the folder is empty (the keys every
  // settings file has had); another game's key only once it has a folder.
  bool key_always_written;
};

// Every game, in Configure's order.
[[nodiscard]] std::span<const GameEntry> GameCatalogue();
[[nodiscard]] const GameEntry& GameOf(GameFolder game);

// The settings file's key for the game's folder.
[[nodiscard]] inline const char* SettingsKeyOf(GameFolder game) {
  return GameOf(game).settings_key.data();  // each key is a literal
}

}  // namespace sigil
