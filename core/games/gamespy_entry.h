// SPDX-License-Identifier: MIT
#pragma once

// What the GameSpy command records for GameSpy 3D: a profile key under
// HKEY_CURRENT_USER naming a script file, and that file's name.
//
// The answers come from input boxes and are used as typed, but never in a
// way that reaches past the profile's own key or out of the game folder:
// such answers are refused here, before anything is written.

#include <optional>
#include <string>
#include <string_view>

#include "core/text/mode_settings.h"

namespace sigil {

inline constexpr const char* kGameSpyProfilesKey = "Software\\GameSpy\\GameSpy 3D\\Profiles";
inline constexpr const char* kCustomCfgValueName = "Custom CFG";

enum class GameSpyGame { kQuake3, kQuakeWorld };

// The GameSpy 3D game whose profile records the script of the game's folder.
[[nodiscard]] GameSpyGame GameSpyGameOf(GameFolder game);

// Profiles\<profile>\Quake3 (or \QuakeWorld), in Windows-1252. A backslash in
// the profile nests keys. Nothing when the profile is empty, has an empty
// level, a control character or a character Windows-1252 lacks.
[[nodiscard]] std::optional<std::string> GameSpyProfileKey(GameSpyGame game,
                                                           std::string_view profile_utf8);

struct GameSpyScript {
  std::string value_data;  // "SGC-" + answer + ".cfg" in Windows-1252: the registry value
  std::string file_name;   // the same name in UTF-8, for the file system
};

// Nothing when the answer is empty, holds a path separator or "..", a
// character no Windows file name may hold (< > : " | ? * or a control
// character), a character Windows-1252 lacks, or makes a name too long.
[[nodiscard]] std::optional<GameSpyScript> GameSpyScriptFor(std::string_view answer_utf8);

}  // namespace sigil
