// SPDX-License-Identifier: MIT
#pragma once

// Where the settings file lives. Every reader and writer of the settings asks
// here, so they all agree.
//
// A program run from its build folder or from an unpacked archive keeps
// sgc.ini beside itself, as on Windows, so the folder can be moved or deleted
// as a whole. An installed program keeps it in the user's configuration
// folder: $XDG_CONFIG_HOME/sigilcraft/sgc.ini, or ~/.config/sigilcraft/sgc.ini
// when that variable is unset or not an absolute path.
//
// The program counts as installed when either
// - its folder is named "bin" and has "../share/sigilcraft" beside it (the
//   installed layout; this also keeps root, who may write anywhere, from
//   putting a settings file into /usr/bin), or
// - the user cannot write its folder.

#include <functional>
#include <string>

namespace sigil::platform {

struct SettingsPlaceFacts {
  std::string program_folder;   // the folder of the running executable
  std::string xdg_config_home;  // $XDG_CONFIG_HOME, may be empty
  std::string home;             // the user's home folder
  std::function<bool(const std::string&)> is_folder;
  std::function<bool(const std::string&)> can_write_folder;
};

[[nodiscard]] bool LooksInstalled(const SettingsPlaceFacts& facts);

// The settings file's full path for these facts.
[[nodiscard]] std::string ChooseSettingsFile(const SettingsPlaceFacts& facts);

// The facts of this process (its executable, its environment, its user).
[[nodiscard]] SettingsPlaceFacts CurrentSettingsPlaceFacts();

// The settings file of this run.
[[nodiscard]] std::string SettingsFilePath();

}  // namespace sigil::platform
